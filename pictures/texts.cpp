/*
 * Looks up the picture browser's words in two language files, its own and the public one, and
 * composes longer texts from them. The details of a picture and the names of slide choices both go
 * through the two lookup functions, so a change of language needs no change here. Both language
 * files must be loaded before a text is asked for.
 */
#include "pictures/texts.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub_resources.h"
#include "core/graphics/slide_types.h"
#include "core/util/file_name.h"
#include "platform/text/format.h"
#include "skeleton/program.h"

namespace qv::pictures {

std::u16string BrowserText(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

std::u16string PublicText(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

std::u16string PictureAttributeLines(std::u16string_view path, std::optional<SIZE> size)
{
    const std::u16string kind = CQV_FileName::GetExtFileName(path) + u" " + PublicText("FILE", "FILE");
    // Each line stands apart, as the file's own lines above do, so that the box ends as evenly as it starts.
    constexpr std::u16string_view kApart = u"\r\n\r\n";
    std::u16string text =
        std::u16string(kApart) + CQV_FileManage::GetCaptionedText(PublicText("FILE", "FILE_TYPE"), kind);
    // Without a size the line is left out altogether, rather than shown empty.
    if (size)
        text += std::u16string(kApart)
                + CQV_FileManage::GetCaptionedText(BrowserText("PICBRW", "PIC_SIZE"),
                                                   qv::Format(u"%d x %d", size->cx, size->cy));
    return text;
}

std::u16string SlideChoiceText(SlideChoice kind, DWORD value)
{
    // Random and none have separate constants for effects and for directions, so the kind has to
    // be known before the value can be compared.
    const bool effect = kind == SlideChoice::Effect;
    if (value == (effect ? DWORD{SLIDE_TYPE_RANDOM} : DWORD{SLIDE_DIR_RANDOM}))
        return PublicText("PUBLIC", "RANDOM");
    if (value == (effect ? DWORD{SLIDE_TYPE_NONE} : DWORD{SLIDE_DIR_NONE}))
        return PublicText("PUBLIC", "NONE");
    // The number itself is the key: an effect of 2 is looked up as "2" under SLIDE_TYPE, a
    // direction of 2 under SLIDE_DIRECTION.
    return PublicText(effect ? "SLIDE_TYPE" : "SLIDE_DIRECTION", qv::Format("%d", value));
}

} // namespace qv::pictures

#include "pictures/texts.h"

#include "apppub/pub/pub_resources.h"
#include "core/graphics/slide_types.h"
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

std::u16string SlideChoiceText(SlideChoice kind, DWORD value)
{
    const bool effect = kind == SlideChoice::Effect;
    if (value == (effect ? DWORD{SLIDE_TYPE_RANDOM} : DWORD{SLIDE_DIR_RANDOM}))
        return PublicText("PUBLIC", "RANDOM");
    if (value == (effect ? DWORD{SLIDE_TYPE_NONE} : DWORD{SLIDE_DIR_NONE}))
        return PublicText("PUBLIC", "NONE");
    return PublicText(effect ? "SLIDE_TYPE" : "SLIDE_DIRECTION", qv::Format("%d", value));
}

} // namespace qv::pictures

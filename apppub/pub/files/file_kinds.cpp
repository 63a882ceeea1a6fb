// What a file is, going by its extension.
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/menu_option.h"
#include "apppub/pub/pub.h"
#include "core/state/debug_mode.h"
#include "core/util/file_name.h"
#include "platform/text/case.h"

namespace {

// One row of the table below. The condition is a function asked at each lookup, not a stored
// value, so a change to g_AppConfig counts from the next lookup on.
struct Kind {
    FILE_TYPE type;
    FILE_TYPE_ICON icon;
    /// Each between spaces.
    std::u16string_view extensions;
    bool (*enabled)() = [] { return true; };
};

bool Debugging()
{
    return Core_DebugMode();
}
// Debug mode overrides the switch that turns books off.
bool Books()
{
    return !g_AppConfig.EBOOK.DSBL_EBOOK_FUNC || Debugging();
}
// Debug mode alone is not enough here: the flag must be set too, which EnterDebugMode does.
bool Office()
{
    return Books() && g_AppConfig.SUPPORT_MS_OFFICE_FILE;
}

/// The first row that fits holds.
const Kind kKinds[] = {
    {FILE_TYPE_VIDEO, FILE_ICON_VIDEO,
     u" rm rmvb avi asf mp4 mov m4v 3gp mkv flv f4v mpg mpeg m2ts mts ts tp trp vob dat "},
    {FILE_TYPE_VIDEO, FILE_ICON_VIDEO, u" wmv ", [] { return !g_AppConfig.VDOPLY.FORMAT_DSBL[kWindowsMediaFormat]; }},
    {FILE_TYPE_AUDIO, FILE_ICON_AUDIO, u" mp3 wav aac ogg flac ape m4a "},
    {FILE_TYPE_AUDIO, FILE_ICON_AUDIO, u" wma ", [] { return !g_AppConfig.ADOPLY.FORMAT_DSBL[kWindowsMediaFormat]; }},
    {FILE_TYPE_PICTURE, FILE_ICON_PICTURE, u" jpg jpeg bmp png gif ico tif tiff "},
    {FILE_TYPE_PICTURE, FILE_ICON_PICTURE, u" abm ", Debugging},
    {FILE_TYPE_TEXT, FILE_ICON_TEXT, u" txt lrc ini ", Books},
    {FILE_TYPE_TEXT, FILE_ICON_TEXT, u" qvf ", Debugging},
    {FILE_TYPE_TEXT, FILE_ICON_HTML, u" htm html xml fb2 ", Books},
    {FILE_TYPE_TEXT, FILE_ICON_EPUB, u" epub ", [] { return Books() && g_AppConfig.SUPPORT_EPUB_FILE; }},
    {FILE_TYPE_TEXT, FILE_ICON_PDF, u" pdf ", [] { return Books() && g_AppConfig.SUPPORT_PDF_FILE; }},
    {FILE_TYPE_TEXT, FILE_ICON_DOC, u" doc ", Office},
    {FILE_TYPE_TEXT, FILE_ICON_XLS, u" xls ", Office},
    {FILE_TYPE_TEXT, FILE_ICON_PPT, u" ppt ", Office},
    {FILE_TYPE_NOTEBOOK, FILE_ICON_NOTEBOOK, u" txt "},
    {FILE_TYPE_EXE, FILE_ICON_EXE, u" exe ", [] { return g_AppConfig.SUPPORT_EXE_FILE != 0; }},
    {FILE_TYPE_FLASH, FILE_ICON_FLASH, u" swf ", [] { return g_AppConfig.SUPPORT_FLASH_FILE != 0; }},
    {FILE_TYPE_DATA, FILE_ICON_NONE, u" qvf "},
};
// FILE_TYPE_ALL as a kind means that no row fitted. It equals no particular filter, so a filtered
// listing leaves such files out, while an unfiltered one keeps them.
const Kind kUnknown{FILE_TYPE_ALL, FILE_ICON_NONE};

// Looks the extension up as a whole word in lower case: "TS" becomes " ts ", which is not found
// inside " m2ts ". A row that is switched off is passed over and the search goes on, so without a
// filter "txt" is text while books are on and a notebook otherwise. With FILE_TYPE_NOTEBOOK as
// filter it is a notebook either way.
const Kind& Classify(std::u16string_view extension, FILE_TYPE filter)
{
    // A space inside could match across two neighbouring words, as "rm rmvb" would. An empty
    // extension needs no test: it becomes two spaces, which no row contains.
    if (extension.find(u' ') != extension.npos)
        return kUnknown;
    const std::u16string word = u' ' + qv::ToLower(extension) + u' ';
    for (const Kind& kind : kKinds) {
        if ((filter == FILE_TYPE_ALL || filter == kind.type) && kind.extensions.find(word) != word.npos
            && kind.enabled())
            return kind;
    }
    return kUnknown;
}

} // namespace

FILE_TYPE CQV_FileManage::CheckFileType(FILE_TYPE_ICON* icon, std::u16string_view extension, FILE_TYPE filter)
{
    const Kind& kind = Classify(extension, filter);
    if (icon)
        *icon = kind.icon;
    return kind.type;
}

FILE_TYPE CQV_FileManage::CheckFileTypeFromFile(FILE_TYPE_ICON* icon, std::u16string_view name, FILE_TYPE filter)
{
    return CheckFileType(icon, CQV_FileName::GetExtFileName(name), filter);
}

FILE_TYPE CQV_FileManage::CheckFileTypeFromPath(FILE_TYPE_ICON* icon, std::u16string_view path, FILE_TYPE filter)
{
    return CheckFileType(icon, CQV_FileName::GetExtFileNameFromPath(path), filter);
}

void CQV_FileManage::EnterDebugMode(WORD key)
{
    constexpr BYTE kEveryStorage = 15;
    // Until the detector reports debug mode, a key changes nothing. The settings below are only
    // switched on here; nothing in this method puts them back.
    if (!Core_DebugMode(key))
        return;
    g_AppConfig.SUPPORT_DISK_FORMAT = kEveryStorage;
    g_AppConfig.SUPPORT_EXE_FILE = g_AppConfig.SUPPORT_FLASH_FILE = true;
    g_AppConfig.SUPPORT_EPUB_FILE = g_AppConfig.SUPPORT_PDF_FILE = g_AppConfig.SUPPORT_MS_OFFICE_FILE = true;
    g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersRename] = true;
}

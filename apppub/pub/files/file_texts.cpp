// Paths, sizes, times and errors in the user's words.
#include "apppub/pub/files/file_manage.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/pub.h"
#include "core/frame/msg_box.h"
#include "core/state/debug_mode.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"

namespace {

constexpr int kUnitBits = 10;
constexpr std::uint64_t kUnit = 1 << kUnitBits;
/// Digits are grouped by three, and a size from four digits on is worth the detail.
constexpr std::uint64_t kThousand = 1000;

std::u16string WithThousands(std::uint64_t number)
{
    return number < kThousand ? qv::Format(u"%d", number)
                              : qv::Format(u"%s,%03d", WithThousands(number / kThousand), number % kThousand);
}

std::u16string_view WithoutSeparator(std::u16string_view dir)
{
    return dir.ends_with(u'\\') ? dir.substr(0, dir.size() - 1) : dir;
}

std::u16string FormatTime(FILETIME moment, FILE_TIME_FORMAT format)
{
    const SYSTEMTIME time = FileTimeToSystemTime(moment);
    std::u16string text = qv::Format(u"%04d-%02d-%02d", time.wYear, time.wMonth, time.wDay);
    if (format != FILE_TIME_DATE && format != FILE_TIME_SHORT_DATE)
        text += qv::Format(u" %02d:%02d:%02d", time.wHour, time.wMinute, time.wSecond);
    return format == FILE_TIME_SHORT_DATE || format == FILE_TIME_SHORT_DATE_TIME ? text.substr(2) : text;
}

} // namespace

std::u16string CQV_FileManage::ConvertFileSizeToString(std::uint64_t size, bool plain)
{
    constexpr std::u16string_view kUnits[] = {u"B", u"KB", u"MB", u"GB"};
    constexpr int kLargestUnit = std::size(kUnits) - 1;
    int unit = 0;
    while (unit < kLargestUnit && size >> kUnitBits * unit >= kUnit)
        ++unit;
    const std::uint64_t whole = size >> kUnitBits * unit;
    const bool detailed = !plain && g_AppConfig.FILMNG_FLAG[FILMNG_FLAG_EXACT_SIZES] && size >= kThousand;

    std::u16string text = qv::Format(u"%d", whole);
    if (unit > 0 && (detailed || unit < kLargestUnit || whole < kThousand))
        text += qv::Format(u".%02d", (size >> kUnitBits * (unit - 1)) % kUnit * 100 / kUnit);
    return detailed ? qv::Format(u"%s %s (%s B)", text, kUnits[unit], WithThousands(size))
                    : qv::Format(u"%s %s", text, kUnits[unit]);
}

std::u16string CQV_FileManage::GetFileSizeByID(int index, bool plain) const
{
    return Has(index) ? ConvertFileSizeToString(At(index).Size, plain) : u"";
}

std::u16string CQV_FileManage::GetCreationTimeByID(int index, FILE_TIME_FORMAT format) const
{
    return HasTimes(index) ? FormatTime(At(index).CreationTime, format) : u"";
}

std::u16string CQV_FileManage::ReplaceUserDriverName(std::u16string_view path)
{
    const std::pair<APP_DIR, std::u16string_view> names[] = {{NAND_FLASH_DIR, g_AppConfig.NAND_NAME},
                                                             {SD_CARD_DIR, g_AppConfig.SD_NAME},
                                                             {USB_DISK_DIR, g_AppConfig.UDSK_NAME}};
    const std::size_t start = path.starts_with(u'\\') ? 1 : 0;
    for (const auto& [root, name] : names) {
        const std::u16string volume = CQV_FileName::GetDriverNameFromPath(CQV_Pub::GetAppDir(root));
        if (name.empty() || !IsInside(path.substr(start), volume))
            continue;
        // The configuration has one name for all languages; a language may translate it.
        const std::u16string translated = g_pPubLangIni->ReadText("STORAGE_NAME", qv::ToUtf8(name));
        return std::u16string(path).replace(start, volume.size(), translated.empty() ? name : translated);
    }
    return std::u16string(path);
}

std::u16string CQV_FileManage::GetIconBarString(std::u16string_view dir, std::u16string_view defaultName)
{
    std::u16string text(dir);
    if (Core_DebugMode())
        return text;

    const std::u16string visible = CQV_Pub::GetAppDir(NAND_VISIBLE_DIR), flash = CQV_Pub::GetAppDir(NAND_FLASH_DIR);
    // The visible folder stands for the disk: "\NandFlash\User\Books\" is titled "\NandFlash\Books\".
    if (visible.size() > flash.size() && IsInside(dir, visible)) {
        const std::size_t rest = std::min(WithoutSeparator(visible).size() + 1, dir.size());
        text = flash + text.substr(rest);
    }
    text = ReplaceUserDriverName(text);
    if (!g_PubUI.COM.ICONBAR_SHOW_FILENAME)
        return text;

    if (text.ends_with(u'\\'))
        text.pop_back();
    const std::u16string name = CQV_FileName::GetFileNameFromPath(text);
    return name.empty() ? std::u16string(defaultName) : name;
}

std::u16string CQV_FileManage::GetFileAttributeString(std::u16string_view path, bool lineBreaks)
{
    const auto entry = qv::GetFileInfo(path);
    if (!qv::Succeeded(entry.has_value(), "CQV_FileManage::GetFileAttributeString: FindFirstFile(%s) failed!\r\n",
                       path))
        return {};

    std::u16string text;
    // With line breaks, a blank line follows the name and the size of a file.
    bool setApart = false;
    const auto addLine = [&](std::string_view label, const std::u16string& value, bool apart = false) {
        if (!text.empty())
            text += setApart ? u"\r\n\r\n" : u"\r\n";
        text += GetCaptionedText(g_pPubLangIni->ReadText("FILE", label), value);
        setApart = lineBreaks && apart;
    };
    addLine(entry->IsFolder() ? "FOLDER_NAME" : "FILE_NAME", ReplaceUserDriverName(path), true);
    if (entry->IsFolder() && IsRootDir(CQV_FileName::GetPrevDirFromDir(path))) {
        if (std::uint64_t total = 0, free = 0; GetDiskFreeSpace(path, &total, &free)) {
            addLine("TOTAL_SIZE", ConvertFileSizeToString(total, false));
            addLine("FREE_SIZE", ConvertFileSizeToString(free, false));
        }
        return text;
    }
    if (!entry->IsFolder())
        addLine("FILE_SIZE", ConvertFileSizeToString(entry->size, false), true);
    addLine("CREATION_TIME", FormatTime(entry->creationTime, FILE_TIME_DATE_TIME));
    return text;
}

std::u16string CQV_FileManage::GetCaptionedText(std::u16string_view label, std::u16string_view value)
{
    // Chinese takes a full-width colon.
    const std::u16string format = g_pPubLangIni->ReadText("FILE", "CAPTION_FORMAT");
    return qv::Format(format.empty() ? u"%s: %s" : std::u16string_view(format), label, value);
}

void CQV_FileManage::ShowFileAttributeMsgBox(const CQV_FileManage& list, int index)
{
    constexpr UINT kAttributeBoxStyle = MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO;
    if (list.Has(index))
        CQV_MsgBoxDlg::MessageBox(GetFileAttributeString(list.GetFullPathByID(index), true), kAttributeBoxStyle);
}

std::u16string CQV_FileManage::GetErrorMessage(FILMNG_ERROR_TYPE error)
{
    constexpr std::string_view kKeys[] = {"",
                                          "FILE_NAME_IS_EMPTY",
                                          "FILE_NAME_EXIST",
                                          "FILE_NOT_EXIST",
                                          "FOLDER_NAME_IS_EMPTY",
                                          "FOLDER_NAME_EXIST",
                                          "FOLDER_NOT_EXIST",
                                          "DISK_FULL",
                                          "",
                                          "OPERATE_FAILED"};
    const std::string_view key = kKeys[std::min(error, OPERATE_FAILED)];
    return key.empty() ? u"" : g_pPubLangIni->ReadText("MESSAGE", key);
}

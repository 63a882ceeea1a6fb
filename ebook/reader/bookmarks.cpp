/*
 * Reads and writes bookmarks in two stores: a bookmark file in each folder of books, handled
 * through CQV_EBookMark, and numbered slots in the reader's settings file, handled through
 * CQV_Ini. The folder functions split a book's full path into folder and name and pass the slot
 * on. The central ones keep a path and a record for each slot in two sections, and may carry the
 * page number inside the stored path. None of them asks UsesCentralStore, so the caller has to
 * choose the store.
 */
#include "ebook/reader/bookmarks.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/ini/ini.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/texts.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <set>

namespace {

// A slot's number is its key in both sections, which is what ties a path to its record.
constexpr std::string_view kNames = "BOOKMARK_NAME";
constexpr std::string_view kRecords = "BOOKMARK_DATA";

std::u16string MarkFileOf(std::u16string_view dir)
{
    return std::u16string(dir).append(CQV_EBookMark::kFileName);
}

std::u16string SettingsPath()
{
    return CQV_Pub::GetAppPath(SYS_SET_DIR, EBOOK_SETTING::kFileName);
}

/// Where a stored path has its page number; nowhere for a file in the root.
std::optional<std::size_t> PagePrefixAt(std::u16string_view path)
{
    const std::size_t separator = path.rfind(CQV_FileName::kSeparator);
    if (!g_AppConfig.EBOOK.BOOKMARK_FLAG[EBOOK_BOOKMARK_PAGE_IN_NAME] || separator == 0 || separator == path.npos)
        return std::nullopt;
    return separator + 1;
}

std::u16string WithoutPagePrefix(std::u16string path)
{
    if (const auto start = PagePrefixAt(path)) {
        // The first underscore ends the number, so 12_my_book.txt comes back as my_book.txt. A
        // name that starts with an underscore has no number before it and stays whole.
        const std::size_t underscore = path.find(u'_', *start);
        if (underscore != path.npos && underscore != *start)
            path.erase(*start, underscore + 1 - *start);
    }
    return path;
}

} // namespace

bool EBook_CreateBookMark(std::u16string_view dir)
{
    const std::u16string path = MarkFileOf(dir);
    // An empty store, written at once: a bookmark is saved into a file that exists.
    CQV_Ini store(CQV_EBookMark::kBrackets);
    if (!store.Create(path) || !store.Save()) {
        qv::Log("EBook_CreateBookMark()Can't create %s!\r\n", path);
        return false;
    }
    CQV_FileManage::SetAttribution(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return true;
}

namespace qv::ebook {

bool UsesCentralStore()
{
    return g_AppConfig.EBOOK.BOOKMARK_FLAG[EBOOK_BOOKMARK_CENTRAL] != 0;
}

int BookmarkSlotCount()
{
    return g_AppConfig.EBOOK.BOOKMARK_FLAG[EBOOK_BOOKMARK_SLOTS];
}

std::u16string BookmarkTitle(int number)
{
    if (number == 0)
        return ReaderText("POP_MENU", "AUTO_BOOK_MARK");
    return Format(u"%s%d", ReaderText("POP_MENU", "BOOK_MARK"), number);
}

std::optional<EBOOK_MARK_RECORD> ReadFolderMark(std::u16string_view book, int slot)
{
    CQV_EBookMark mark;
    if (!mark.ReadBookMark(CQV_FileName::GetDirFromPath(book), CQV_FileName::GetFileNameFromPath(book), slot))
        return std::nullopt;
    return mark.GetBookMark();
}

bool SaveFolderMark(std::u16string_view book, int slot, const EBOOK_MARK_RECORD& record)
{
    const std::u16string dir = CQV_FileName::GetDirFromPath(book), name = CQV_FileName::GetFileNameFromPath(book);
    CQV_EBookMark mark;
    mark.SetBookMark(record);
    // The file is made only after a first save has failed, and the save is then tried once more.
    // Creating it up front would put an empty store over existing bookmarks.
    return mark.SaveBookMark(dir, name, slot) || (EBook_CreateBookMark(dir) && mark.SaveBookMark(dir, name, slot));
}

void CleanFolderMarks(std::u16string_view dir)
{
    CQV_Ini marks(CQV_EBookMark::kBrackets);
    if (!CQV_EBookMark::IsNeedClean(dir) || !marks.Open(MarkFileOf(dir)))
        return;

    std::set<std::string> present;
    // Names go through SectionName and lower case, so that they compare with the store's index
    // names and a difference in case costs no book its bookmarks.
    for (const FileInfo& file : FindFiles(std::u16string(dir) + u"*.*"))
        present.insert(ToLower(CQV_EBookMark::SectionName(file.name)));
    // The bookmark file itself is among them, unless the folder could not be read.
    if (present.empty())
        return;
    for (const std::string& book : marks.GetIndexNames()) {
        if (!present.contains(ToLower(book)))
            marks.DeleteIndex(book);
    }
    marks.Save();
}

std::vector<CentralMark> ListCentralMarks()
{
    std::vector<CentralMark> marks;
    CQV_Ini ini;
    if (!ini.Open(SettingsPath()))
        return marks;
    // Slots above the present count are not listed, though their entries stay in the file.
    for (int slot = 1; slot <= BookmarkSlotCount(); ++slot) {
        const std::string key = std::to_string(slot);
        const std::u16string stored = ini.Section(kNames).Optional().Text(key, CP_GBK);
        if (stored.empty())
            continue;
        // Zeroed first, so that words the read does not fill are still defined.
        EBOOK_MARK_RECORD::Words words{};
        ini.ReadNumArray(kRecords, key, words);
        // The title keeps the page number and the path loses it: a stored name 12_novel.txt is
        // shown as such, while the book to open is novel.txt.
        marks.push_back({slot, CQV_FileName::GetFileNameFromPath(stored), WithoutPagePrefix(stored),
                         EBOOK_MARK_RECORD::FromWords(words)});
    }
    return marks;
}

bool SaveCentralMark(std::u16string_view book, int slot, DWORD page, const EBOOK_MARK_RECORD& mark)
{
    const std::u16string path = SettingsPath();
    CQV_Ini ini;
    // If the settings file does not open, saving the current settings should produce it, and it is
    // then opened a second time.
    if (!ini.Open(path) && !(EBook_SaveAppSetting(g_EBookSet) && ini.Open(path))) {
        Log("---ASSERT---Can't open %s to save bookmark!\r\n", path);
        return false;
    }

    std::u16string stored(book);
    // With page 12, novel.txt is stored as 12_novel.txt, the form that WithoutPagePrefix undoes.
    if (const auto start = PagePrefixAt(stored))
        stored.insert(*start, Format(u"%d_", page));
    const std::string key = std::to_string(slot);
    // Save comes last and is skipped when either write fails, so a half-written slot is not saved
    // from here.
    return ini.WriteText(kNames, key, stored, CP_GBK) && ini.WriteNumArray(kRecords, key, mark.ToWords()) && ini.Save();
}

} // namespace qv::ebook

/*
 * Keeps reading positions in an ini file, with a section for each book and an entry for each slot
 * that holds the record's eight words. Saving, reading and the cleaning test each open the store
 * anew, so between calls an object holds only its one record.
 */
#include "ebook/lib/ebook_mark.h"

#include "core/ini/ini.h"
#include "core/state/core_param.h"
#include "platform/text/code_page.h"

namespace {

constexpr int kMostBooksWithoutCleaning = 3;

bool OpenStore(CQV_Ini& store, std::u16string_view dir)
{
    return store.Open(std::u16string(dir).append(CQV_EBookMark::kFileName));
}

std::optional<EBOOK_MARK_RECORD> ReadSlot(const CQV_Ini& store, std::string_view section, int slot)
{
    EBOOK_MARK_RECORD::Words words{};
    // An entry with fewer than eight words counts as no position at all.
    if (store.Section(section).Optional().Read(std::to_string(slot), words) < words.size())
        return std::nullopt;
    return EBOOK_MARK_RECORD::FromWords(words);
}

} // namespace

std::string CQV_EBookMark::SectionName(std::u16string_view book)
{
    return WideCharToMultiByte(Core_GetDefCodePage(), book).substr(0, MAX_PATH - 1);
}

bool CQV_EBookMark::IsError(bool checkLength) const
{
    const EBOOK_MARK_RECORD& r = m_record;
    // The block must not start after its page: a block at 5000 with a page at 4096 is an error.
    return r.blockAddress > r.address || r.blockLine > r.address || (checkLength && r.address >= r.textSize)
           || r.address == 0 || r.line == 0;
}

bool CQV_EBookMark::SaveBookMark(std::u16string_view dir, std::u16string_view book, int slot) const
{
    CQV_Ini store(kBrackets);
    if (!OpenStore(store, dir))
        return false;

    // Opening a book and leaving it unread does not wear the flash.
    const std::string section = SectionName(book);
    const auto stored = ReadSlot(store, section, slot);
    if (stored && stored->line == 0 && m_record.line == 0 && stored->index == m_record.index)
        return true;

    return store.WriteNumArray(section, std::to_string(slot), m_record.ToWords()) && store.Save();
}

bool CQV_EBookMark::ReadBookMark(std::u16string_view dir, std::u16string_view book, int slot, bool remove)
{
    CQV_Ini store(kBrackets);
    const std::string section = SectionName(book);
    const auto stored = OpenStore(store, dir) ? ReadSlot(store, section, slot) : std::nullopt;
    m_record = stored.value_or(EBOOK_MARK_RECORD{});
    if (stored && remove && store.DeleteIndex(section))
        store.Save();
    // Tells whether the slot was found, whatever became of the deletion.
    return stored.has_value();
}

bool CQV_EBookMark::IsNeedClean(std::u16string_view dir)
{
    CQV_Ini store(kBrackets);
    return OpenStore(store, dir) && store.GetIndexNum() > kMostBooksWithoutCleaning;
}

#include "reference/browser/reference_book.h"

#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <charconv>

namespace qv::reference {
namespace {

std::string_view Column(const SqlRow& row, std::string_view name)
{
    const auto found = std::ranges::find(row, name, &SqlColumn::name);
    return found == row.end() ? std::string_view{} : found->value;
}

std::optional<DWORD> Key(const SqlRow& row, std::string_view name)
{
    const std::string_view text = Column(row, name);
    DWORD value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

/// The key as a decimal conversion gives it: 0 when the column holds none.
DWORD KeyValue(const SqlRow& row, std::string_view name)
{
    return Key(row, name).value_or(0);
}

bool InRange(const SqlRow& row, const BookSchema::CheckedKeys& keys)
{
    return std::ranges::all_of(keys, [&](const BookSchema::CheckedKey& key) {
        if (key.column.empty())
            return true;
        const DWORD value = KeyValue(row, key.column);
        return value != 0 && (key.highest == 0 || value <= key.highest);
    });
}

/// Says why a row is left out: with the book's own text where it has one.
void LogRejected(std::string_view text, const SqlRow& row, const BookSchema::CheckedKeys& keys,
                 std::u16string_view statement)
{
    if (text.empty()) {
        Log("ReferenceBook: a row of %s lacks its keys or its name, and is left out\r\n", statement);
        return;
    }
    const auto value = [&](const BookSchema::CheckedKey& key) {
        return key.column.empty() ? 0u : KeyValue(row, key.column);
    };
    Log(text, value(keys[0]), value(keys[1]), value(keys[2]));
}

/// Cuts a multibyte text at a whole character, within `longest` bytes.
std::string_view Cut(std::string_view bytes, std::size_t longest)
{
    if (bytes.size() <= longest)
        return bytes;
    std::size_t end = 0;
    while (end < longest) {
        // A lead byte of the double-byte code page takes its trail byte with it.
        const std::size_t step = static_cast<unsigned char>(bytes[end]) >= 0x81 ? 2 : 1;
        if (end + step > longest)
            break;
        end += step;
    }
    return bytes.substr(0, end);
}

/// A statement with its key in place of the parameter, for the log.
void LogStatement(std::u16string_view statement, DWORD key)
{
    if (statement.ends_with(u'?'))
        statement.remove_suffix(1);
    Log("SQL command: %s%d\r\n", statement, key);
}

/// Names the table of a statement that failed.
void LogFailure(std::u16string_view statement)
{
    constexpr std::u16string_view kFrom = u"FROM ";
    std::size_t from = statement.rfind(kFrom);
    if (from == statement.npos)
        from = statement.rfind(u"from ");
    std::u16string_view table = from == statement.npos ? statement : statement.substr(from + kFrom.size());
    table = table.substr(0, table.find(u' '));
    Log("ERROR: DB.Execute(%s) failed!\r\n", table);
}

void SortByKey(std::vector<BookItem>& items)
{
    std::ranges::stable_sort(items, {}, &BookItem::key);
    // Of two rows with the same key, the later one holds.
    std::vector<BookItem> unique;
    for (BookItem& item : items) {
        if (!unique.empty() && unique.back().key == item.key)
            unique.back() = std::move(item);
        else
            unique.push_back(std::move(item));
    }
    items = std::move(unique);
}

} // namespace

std::u16string ReferenceBook::Name(std::string_view bytes, std::size_t longest) const
{
    std::string_view name = Cut(bytes, longest);
    if (m_schema.trimNames)
        while (!name.empty() && (name.back() == '\r' || name.back() == '\n'))
            name.remove_suffix(1);
    return MultiByteToWideChar(Core_GetDefCodePage(), name);
}

bool ReferenceBook::LoadLevel(CSmartDB& db, const BookSchema::Level& level, std::vector<BookItem>& into,
                              const qv::SqlParameters& parameters) const
{
    into.clear();
    const auto hidden = [&](DWORD key) {
        return &level == &m_schema.categories
               && std::ranges::find(m_schema.hiddenCategories, key) != m_schema.hiddenCategories.end();
    };
    const auto onRow = [&](const SqlRow& row) {
        if (Stopped())
            return false;
        const auto key = Key(row, level.key);
        const auto parent = level.parent.empty() ? std::optional<DWORD>(0) : Key(row, level.parent);
        const auto link = level.link.empty() ? key : Key(row, level.link);
        const std::string_view name = Column(row, level.name);
        if (!key || !parent || !link || name.empty() || !InRange(row, level.checked)) {
            LogRejected(level.rejected, row, level.checked, level.statement);
            return true;
        }
        if (hidden(*key))
            return true;
        if (&level == &m_schema.categories && m_schema.mostCategories != 0 && into.size() >= m_schema.mostCategories)
            return true;
        BookItem item{*key, *parent, *link, Name(name, level.longestName)};
        if (!level.count.empty()) {
            const std::string_view count = Column(row, level.count);
            DWORD value = 0;
            if (std::from_chars(count.data(), count.data() + count.size(), value).ec == std::errc{})
                item.count = value;
        }
        into.push_back(std::move(item));
        return true;
    };
    const UINT result = db.Execute(level.statement, onRow, parameters);
    // Entries read by category keep the database's order.
    if (parameters.empty() && !(&level == &m_schema.categories && m_schema.categoriesAsStored))
        SortByKey(into);
    if (result != CSmartDB::kOk) {
        LogFailure(level.statement);
        return false;
    }
    if (!level.loaded.empty() && !into.empty())
        Log(level.loaded, std::ranges::max(into, {}, &BookItem::key).key);
    return true;
}

bool ReferenceBook::Load(CSmartDB& db)
{
    return LoadLevel(db, m_schema.categories, m_categories)
           && (!HasMembers() || LoadLevel(db, m_schema.members, m_members))
           && (m_schema.entriesByCategory || LoadLevel(db, m_schema.entries, m_entries));
}

std::optional<std::vector<BookItem>> ReferenceBook::ReadEntries(CSmartDB& db, const BookItem& category) const
{
    std::vector<BookItem> entries;
    LogStatement(m_schema.entries.statement, category.key);
    if (!LoadLevel(db, m_schema.entries, entries, {static_cast<std::int64_t>(category.key)}))
        return std::nullopt;
    // Rows beyond the count are not listed; a count beyond the rows lists those there are.
    if (category.count && entries.size() > *category.count)
        entries.resize(*category.count);
    Log("ShowList SetTotalNumber = %d \r\n", entries.size());
    return entries;
}

const BookItem* ReferenceBook::Category(DWORD key) const
{
    const auto found = std::ranges::find(m_categories, key, &BookItem::key);
    return found != m_categories.end() ? &*found : nullptr;
}

std::vector<const BookItem*> ReferenceBook::MembersOf(DWORD category) const
{
    std::vector<const BookItem*> members;
    for (const BookItem& member : m_members)
        if (member.parent == category)
            members.push_back(&member);
    return members;
}

std::vector<const BookItem*> ReferenceBook::EntriesOf(const BookItem& member) const
{
    std::vector<const BookItem*> entries;
    for (const BookItem& entry : m_entries)
        if (entry.parent == member.link)
            entries.push_back(&entry);
    return entries;
}

EntryText ReferenceBook::Text(CSmartDB& db, DWORD entry) const
{
    std::optional<std::string> text;
    LogStatement(m_schema.textStatement, entry);
    const UINT result =
        db.Execute(m_schema.textStatement,
                   [&](const SqlRow& row) {
                       if (text)
                           return true;
                       const BookSchema::Level& entries = m_schema.entries;
                       if (!Key(row, entries.key) || Column(row, entries.name).empty()
                           || Column(row, m_schema.textColumn).empty() || !InRange(row, entries.checked)) {
                           LogRejected(m_schema.textRejected, row, entries.checked, m_schema.textStatement);
                           return true;
                       }
                       // The text and its note share the room of one buffer.
                       std::string bytes(Cut(Column(row, m_schema.textColumn), m_schema.longestText));
                       if (!m_schema.noteColumn.empty())
                           bytes += "\r\n" + std::string(Column(row, m_schema.noteColumn));
                       text = std::string(Cut(bytes, m_schema.longestText));
                       return true;
                   },
                   {static_cast<std::int64_t>(entry)});
    if (result != CSmartDB::kOk) {
        LogFailure(m_schema.textStatement);
        return {.failed = true};
    }
    if (!text)
        return {};
    std::u16string wide = MultiByteToWideChar(Core_GetDefCodePage(), *text);
    // With its terminating zero.
    const std::size_t length = wide.size() + 1;
    Log("MultiBytelen = %d  WideCharlen= %d \r\n", text->size(), length);
    if (length >= kTextRoom) {
        Log("Error ShowText Length = %d \r\n", length);
        return {};
    }
    return {.text = std::move(wide)};
}

} // namespace qv::reference

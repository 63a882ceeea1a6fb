// Any bytes as the database of the poems, the travel guide and the encyclopedia: each book reads what
// it can, and every list and text that it then offers can be opened.
#include "apppub/database/smart_db.h"
#include "platform/storage/file.h"
#include "reference/browser/reference_book.h"
#include "reference/cyclopaedia/articles.h"
#include "reference/poetry/poems.h"
#include "reference/travel/sights.h"

#include <cstdlib>

namespace {

using namespace qv::reference;

constexpr std::u16string_view kDatabase = u"\\NandFlash\\fuzz.db";
/// Enough of each list to reach every kind of row, without reading a large book whole for every input.
constexpr std::size_t kMostOpened = 3;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Items>
auto First(const Items& items)
{
    return std::span(items).first(std::min(items.size(), kMostOpened));
}

void Open(ReferenceBook& book, CSmartDB& db, const BookItem& member)
{
    const auto entries = book.EntriesOf(member);
    for (const BookItem* entry : First(entries)) {
        Require(entry->parent == member.link);
        book.Text(db, entry->key);
    }
}

void Read(const BookSchema& schema, CSmartDB& db)
{
    ReferenceBook book(schema);
    book.Load(db);
    for (const BookItem& category : First(book.Categories())) {
        Require(book.Category(category.key) != nullptr);
        if (schema.entriesByCategory) {
            if (const auto entries = book.ReadEntries(db, category)) {
                Require(!category.count || entries->size() <= *category.count);
                for (const BookItem& entry : First(*entries))
                    book.Text(db, entry.key);
            }
        } else if (book.HasMembers()) {
            const auto members = book.MembersOf(category.key);
            for (const BookItem* member : First(members))
                Open(book, db, *member);
        } else {
            Open(book, db, category);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Require(qv::ReplaceFile(kDatabase, std::span(data, size)));
    CSmartDB db;
    Require(db.InitInstance());
    if (!db.Connect(kDatabase))
        return 0;
    for (const BookSchema* schema : {&kPoemSchema, &kTravelSchema, &kArticleSchema})
        Read(*schema, db);
    return 0;
}

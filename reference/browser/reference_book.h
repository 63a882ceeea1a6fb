// A reference database of up to three levels: categories (eras, provinces, topics), their members (poets,
// cities) and the members' entries (poems, sights, articles). The list levels are read into memory once;
// a book may instead read a category's entries when the category is opened. The text of one entry is read
// from the database when it is shown.
#pragma once

#include "apppub/database/smart_db.h"

#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::reference {

/// Where a book keeps its levels. Columns are found by name; their order does not matter.
struct BookSchema {
    /// A key that a row must carry, from 1 up to `highest`; 0 bounds it only from below.
    struct CheckedKey {
        std::string_view column;
        DWORD highest = 0;
    };
    /// Up to three keys, in the order that a rejection's text gives their values.
    using CheckedKeys = std::array<CheckedKey, 3>;

    struct Level {
        std::u16string_view statement;
        std::string_view key;
        /// The key of the level above; empty for the categories.
        std::string_view parent = {};
        /// The key by which the entries point at a member, where it is not the member's own key.
        std::string_view link = {};
        std::string_view name;
        /// In bytes of the database's code page.
        std::size_t longestName = 0;
        /// Of the categories: how many entries a category lists, at most. Empty for all.
        std::string_view count = {};
        /// Keys checked besides those above, which must be there and not 0.
        CheckedKeys checked = {};
        /// Logged for a row that is left out, with the values of the checked keys; empty for a plain line.
        std::string_view rejected = {};
        /// Logged once the level has been read whole, with its highest key; empty for none.
        std::string_view loaded = {};
    };

    Level categories;
    /// A book without members (no statement) lists each category's entries at once.
    Level members;
    Level entries;
    /// The entries' statement takes a category's key, and is run when the category is opened.
    bool entriesByCategory = false;
    /// Categories that the database holds but that are never shown.
    std::span<const DWORD> hiddenCategories = {};
    /// How many categories are kept, in the database's order; 0 for all.
    std::size_t mostCategories = 0;
    /// Whether the categories are listed in the database's order rather than by key.
    bool categoriesAsStored = false;
    /// One entry, with its key as the only parameter.
    std::u16string_view textStatement;
    std::string_view textColumn;
    /// Shown after the text, on a line of its own; empty for none.
    std::string_view noteColumn = {};
    /// Logged for an entry's row that lacks its text or name, or whose keys of the entries' `checked` are
    /// out of range.
    std::string_view textRejected = {};
    /// Whether a name's trailing line ends are dropped.
    bool trimNames = false;
    /// In bytes: how much of a text, with its note, is read; the rest is cut off.
    std::size_t longestText = 102399;
};

/// An entry's text as the database gave it.
struct EntryText {
    /// Nothing when the database has none, or it is longer than the text view holds.
    std::optional<std::u16string> text;
    /// The statement failed: the storage could not give the entry.
    bool failed = false;
};

struct BookItem {
    DWORD key = 0;
    DWORD parent = 0;
    /// For members, the key that their entries carry.
    DWORD link = 0;
    std::u16string name;
    /// For categories with a count column, how many entries they list.
    std::optional<DWORD> count = {};
};

class ReferenceBook {
public:
    explicit ReferenceBook(const BookSchema& schema) : m_schema(schema) {}

    /// A statement that is reading rows ends, as failed, once the flag is set.
    void StopWhen(const std::atomic<bool>& flag) { m_stop = &flag; }

    /// Reads every level. False when a statement failed; what was read so far stays.
    bool Load(CSmartDB& db);

    bool HasMembers() const { return !m_schema.members.statement.empty(); }
    const std::vector<BookItem>& Categories() const { return m_categories; }
    /// In key order.
    std::vector<const BookItem*> MembersOf(DWORD category) const;
    /// Of a member, or in a book without members, of a category.
    std::vector<const BookItem*> EntriesOf(const BookItem& member) const;
    /// In a book that reads entries by category: the category's entries in the database's order, as many as
    /// it counts. Nothing when the statement failed.
    std::optional<std::vector<BookItem>> ReadEntries(CSmartDB& db, const BookItem& category) const;
    const BookItem* Category(DWORD key) const;

    /// Characters that the text view holds, a terminating zero included: a longer text is not shown.
    static constexpr std::size_t kTextRoom = 51200;

    /// The entry's text with its note.
    EntryText Text(CSmartDB& db, DWORD entry) const;

private:
    bool LoadLevel(CSmartDB& db, const BookSchema::Level& level, std::vector<BookItem>& into,
                   const qv::SqlParameters& parameters = {}) const;
    std::u16string Name(std::string_view bytes, std::size_t longest) const;

    bool Stopped() const { return m_stop && m_stop->load(); }

    const BookSchema& m_schema;
    const std::atomic<bool>* m_stop = nullptr;
    std::vector<BookItem> m_categories;
    std::vector<BookItem> m_members;
    std::vector<BookItem> m_entries;
};

} // namespace qv::reference

// Where the sections and values of an INI text lie, and the edits that depend on that.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

/// Refers to the text that it was built from, which must outlive it.
class IniIndex {
public:
    struct Brackets {
        char open = '[';
        char close = ']';
    };

    IniIndex() = default;
    IniIndex(std::string_view text, Brackets brackets);

    std::size_t SectionCount() const { return m_sections.size(); }
    std::string_view SectionName(std::size_t position) const { return m_sections[position].name; }
    std::optional<std::size_t> FindSection(std::string_view name) const;
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    /// The text with the key set; nothing for names that could not be read back.
    std::optional<std::string> WithValue(std::string_view section, std::string_view key, std::string_view value) const;
    /// The text without any section of that name; nothing when there is none.
    std::optional<std::string> WithoutSection(std::string_view section) const;

private:
    struct Entry {
        /// From the end of the key to the end of the line.
        std::string_view assignment;
        std::string_view value;
    };
    struct Section {
        std::string_view name;
        std::size_t begin = 0;
        /// Behind the line of the last key, or of the header.
        std::size_t keysEnd = 0;
    };
    /// A key of a section, by the section's position. One map holds the keys of every section, so that a
    /// file of many small sections does not cost a map for each.
    struct EntryKey {
        std::size_t section;
        std::string_view key;
        friend bool operator==(const EntryKey&, const EntryKey&) = default;
    };
    struct EntryKeyHash {
        std::size_t operator()(const EntryKey& key) const;
    };

    void AddLine(std::string_view line, std::size_t begin, std::size_t end);
    bool CanBeKey(std::string_view key) const;
    const Entry* FindEntry(std::size_t section, std::string_view key) const;

    std::string_view m_text;
    Brackets m_brackets;
    std::vector<Section> m_sections;
    std::unordered_map<std::string_view, std::size_t> m_positions;
    std::unordered_map<EntryKey, Entry, EntryKeyHash> m_entries;
};

} // namespace qv

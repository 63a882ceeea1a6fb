// The last words looked up, oldest first, with the one that is current.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::dict {

class WordHistory {
public:
    static constexpr std::size_t kMostWords = 10;

    /// A word that is held becomes current; a new one is added, after the oldest has gone if need be.
    void LookedUp(const std::u16string& word);
    /// Each gives the word that is current afterwards; nothing for an empty history.
    std::optional<std::u16string> Previous();
    std::optional<std::u16string> Next();
    /// Whether Previous or Next would give another word than the one that is current.
    bool HasPrevious() const { return !m_words.empty() && (!m_current || *m_current > 0); }
    bool HasNext() const { return !m_words.empty() && (!m_current || *m_current + 1 < m_words.size()); }
    /// Nothing for an index that holds no word.
    std::optional<std::u16string> Pick(std::size_t index);
    void ClearCurrent() { m_current.reset(); }
    void Clear() { *this = {}; }

    const std::vector<std::u16string>& Words() const { return m_words; }
    std::optional<std::size_t> Current() const { return m_current; }

private:
    std::vector<std::u16string> m_words;
    std::optional<std::size_t> m_current;
};

} // namespace qv::dict

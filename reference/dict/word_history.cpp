/*
 * Holds the words in the order they were added and the current one as an optional index, which
 * stepping moves and stops at either end.
 */
#include "reference/dict/word_history.h"

#include <algorithm>

namespace qv::dict {

void WordHistory::LookedUp(const std::u16string& word)
{
    if (const auto held = std::ranges::find(m_words, word); held != m_words.end()) {
        // A repeated word keeps its place, so the order is that of first lookup.
        m_current = static_cast<std::size_t>(held - m_words.begin());
        return;
    }
    if (m_words.size() == kMostWords)
        m_words.erase(m_words.begin());
    m_words.push_back(word);
    m_current = m_words.size() - 1;
}

std::optional<std::u16string> WordHistory::Previous()
{
    if (m_words.empty())
        return std::nullopt;
    // With no current word this starts at the newest; index 0 stays put, as the unsigned index
    // would wrap below it.
    m_current = !m_current ? m_words.size() - 1 : (*m_current > 0 ? *m_current - 1 : 0);
    return m_words[*m_current];
}

std::optional<std::u16string> WordHistory::Next()
{
    if (m_words.empty())
        return std::nullopt;
    m_current = !m_current ? 0 : std::min(*m_current + 1, m_words.size() - 1);
    return m_words[*m_current];
}

std::optional<std::u16string> WordHistory::Pick(std::size_t index)
{
    if (index >= m_words.size())
        return std::nullopt;
    m_current = index;
    return m_words[index];
}

} // namespace qv::dict

/*
 * Edits a number digit by digit, in one of two modes chosen by whether a lowest text is set. With
 * a range, the text keeps the length of its limits and the cursor hops between the places where
 * they differ; without one, digits come and go at the end and the cursor plays no part. Ranged
 * edits index the text with the cursor, which SetText puts on the first editable place whenever a
 * range or text is set.
 */
#include "core/controls/number_field.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::size_t kNowhere = std::u16string::npos;

bool IsDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

} // namespace

bool NumberField::SetRange(std::u16string_view range)
{
    // "00:0029:59" splits into "00:00" and "29:59". A range of odd length fails below, as its
    // halves differ in length; an empty one passes and switches to plain entry.
    const std::u16string_view lowest = range.substr(0, range.size() / 2);
    const std::u16string_view highest = range.substr(range.size() / 2);
    const auto agree = [](char16_t low, char16_t high) {
        return low == high || (IsDigit(low) && IsDigit(high) && low < high);
    };
    if (!std::ranges::equal(lowest, highest, agree) || (!range.empty() && lowest == highest))
        return false;
    m_lowest = lowest;
    m_highest = highest;
    SetText(std::u16string(m_text));
    return true;
}

void NumberField::SetText(std::u16string_view text)
{
    Correct(text);
    m_selected = !HasRange();
    SetCursor(0);
}

void NumberField::Correct(std::u16string_view text)
{
    // The lowest text supplies the separators and any place the given text leaves open: with
    // "00:0029:59", "7" becomes "20:00", its 7 clamped to 2. Without a range this starts empty.
    std::u16string shaped = m_lowest;
    if (HasRange()) {
        for (std::size_t place = 0; place < std::min(text.size(), shaped.size()); ++place) {
            if (IsDigit(text[place]))
                shaped[place] = std::clamp(text[place], m_lowest[place], m_highest[place]);
        }
    } else {
        for (const char16_t character : text) {
            if (IsDigit(character) && shaped.size() < m_maxLength)
                shaped += character;
        }
    }
    m_text = std::move(shaped);
}

std::size_t NumberField::Neighbour(std::size_t place, int direction) const
{
    // Going below 0 wraps round to beyond the end.
    for (place += direction; place < m_lowest.size(); place += direction) {
        if (IsEditable(place))
            return place;
    }
    return kNowhere;
}

bool NumberField::SetCursor(std::size_t place)
{
    if (!HasRange())
        return false;
    // The search starts one place early so that it can find `place` itself; for 0 the subtraction
    // wraps and the added 1 brings it back.
    const std::size_t next = place < m_lowest.size() ? Neighbour(place - 1, 1) : kNowhere;
    m_cursor = next != kNowhere ? next : Neighbour(m_lowest.size(), -1);
    return true;
}

bool NumberField::IsAtLastDigit() const
{
    return !HasRange() || Neighbour(m_cursor, 1) == kNowhere;
}

bool NumberField::IsLeadingZero(std::size_t place) const
{
    const std::size_t point = m_text.find(u'.');
    // The digit just before the point never counts, so "000.5" is written "0.5".
    return HasRange() && point != std::u16string::npos && place + 1 < point
           && std::all_of(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(place) + 1,
                          [](char16_t c) { return c == u'0'; });
}

std::u16string NumberField::Written() const
{
    std::size_t first = 0;
    while (IsLeadingZero(first))
        ++first;
    return m_text.substr(first);
}

bool NumberField::Accepts(int digit) const
{
    if (HasRange())
        return u'0' + digit >= m_lowest[m_cursor] && u'0' + digit <= m_highest[m_cursor];
    // A full number still accepts a digit that will replace it.
    return m_selected || m_text == u"0" || m_text.size() < m_maxLength;
}

void NumberField::Type(int digit)
{
    if (!Accepts(digit))
        return;
    const auto character = static_cast<char16_t>(u'0' + digit);
    if (HasRange()) {
        m_text[m_cursor] = character;
        if (!IsAtLastDigit())
            MoveCursor(1);
        return;
    }
    if (m_selected || m_text == u"0")
        m_text.clear();
    m_selected = false;
    m_text += character;
}

void NumberField::Backspace()
{
    if (HasRange()) {
        // The digit under the cursor goes first, for the cursor stays on the last one once it is typed.
        const std::size_t before = Neighbour(m_cursor, -1);
        // After "12:34" the first call gives "12:30" and leaves the cursor there; the next steps
        // back and gives "12:00".
        if (before != kNowhere && !(IsAtLastDigit() && m_text[m_cursor] != m_lowest[m_cursor]))
            m_cursor = before;
        m_text[m_cursor] = m_lowest[m_cursor];
        return;
    }
    m_selected = false;
    if (m_text.size() > 1)
        m_text.pop_back();
    else
        m_text = u"0";
}

void NumberField::MoveCursor(int direction)
{
    if (HasRange()) {
        const std::size_t next = Neighbour(m_cursor, direction);
        // With no neighbour left it wraps: forwards from npos, which plus 1 is 0, or backwards
        // from the end.
        m_cursor = next != kNowhere ? next : Neighbour(direction > 0 ? kNowhere : m_lowest.size(), direction);
    } else if (direction > 0) {
        // Deselecting first makes the zero extend the number, not replace it.
        m_selected = false;
        Type(0);
    } else {
        Backspace();
    }
}

void NumberField::Count(int direction, bool carry, int least)
{
    if (!HasRange()) {
        CountWhole(direction, least);
        return;
    }
    const std::u16string& end = direction > 0 ? m_highest : m_lowest;
    const std::u16string& start = direction > 0 ? m_lowest : m_highest;
    // Carrying goes on only while a digit wraps: up from the end of "09:59" gives "10:00", and
    // "29:59" returns to "00:00".
    for (std::size_t place = m_cursor; place != kNowhere; place = carry ? Neighbour(place, -1) : kNowhere) {
        if (m_text[place] != end[place]) {
            m_text[place] = static_cast<char16_t>(m_text[place] + direction);
            return;
        }
        m_text[place] = start[place];
    }
}

void NumberField::CountWhole(int direction, int least)
{
    constexpr std::size_t kMostDigits = 18;
    // Eighteen digits fit in a long long, even after counting.
    if (m_text.size() > kMostDigits)
        return;
    long long value = 0;
    for (const char16_t character : m_text)
        value = value * 10 + (character - u'0');
    const std::string counted = std::to_string(std::max<long long>(value + direction, least));
    // A result that is too long is dropped: with two digits allowed, 99 stays 99.
    if (counted.size() <= m_maxLength)
        m_text.assign(counted.begin(), counted.end());
    m_selected = false;
}

} // namespace qv

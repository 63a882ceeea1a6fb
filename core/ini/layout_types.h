// The records that layout files spell as a row of numbers.
#pragma once

#include "platform/types.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>

/// "cx, cy"
using QV_SIZE = SIZE;

/// "x, y"
using QV_POS = POINT;

/// "x, y, width, height"
struct QV_RECT {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;

    constexpr RECT ToRect() const { return RECT::At(x, y, cx, cy); }
    constexpr POINT Pos() const { return {x, y}; }
    constexpr SIZE Size() const { return {cx, cy}; }
    constexpr bool IsEmpty() const { return cx <= 0 || cy <= 0; }

    friend constexpr bool operator==(const QV_RECT&, const QV_RECT&) = default;
};

/// A grid of equal keys: "x, y, key width, key height, column pitch, row pitch, columns, rows".
struct QV_MATRIX {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    WORD columnPitch = 0;
    WORD rowPitch = 0;
    WORD columns = 0;
    WORD rows = 0;

    constexpr RECT Cell(int column, int row) const
    {
        return RECT::At(x + column * columnPitch, y + row * rowPitch, cx, cy);
    }

    friend constexpr bool operator==(const QV_MATRIX&, const QV_MATRIX&) = default;
};

/// A text style: "red, green, blue, font size index".
struct QV_TXT_PARAM {
    COLORREF color = 0;
    BYTE fontSize = 0;

    friend constexpr bool operator==(QV_TXT_PARAM, QV_TXT_PARAM) = default;
};

namespace qv {

/// The element of a counted list that says how many values follow it, and the first of those values.
inline constexpr std::size_t kListCount = 0;
inline constexpr std::size_t kFirstListValue = 1;

/// The values of a counted list: an array whose element 0 says how many follow it.
template <typename Array>
constexpr auto ListValues(Array& list)
{
    const auto count = std::clamp<std::int64_t>(list[0], 0, std::ssize(list) - 1);
    return std::span(std::data(list) + 1, static_cast<std::size_t>(count));
}

} // namespace qv

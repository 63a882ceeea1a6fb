// The simulator's listings of the controls in sight and of the focus marks, read for the tests that walk
// every program's screens.
#pragma once

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace qv::listing {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Holds(const Box& other) const
    {
        return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
    }
    bool Meets(const Box& other) const
    {
        return std::max(left, other.left) < std::min(right, other.right)
               && std::max(top, other.top) < std::min(bottom, other.bottom);
    }
    int Area() const { return (right - left) * (bottom - top); }
    bool operator==(const Box&) const = default;
    std::string Text() const
    {
        return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + ","
               + std::to_string(bottom);
    }
};

inline Box BoxOf(const std::string& text)
{
    Box box;
    std::sscanf(text.c_str(), "%d,%d,%d,%d", &box.left, &box.top, &box.right, &box.bottom);
    return box;
}

inline std::vector<std::vector<std::string>> Lines(const std::string& listing)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream text(listing);
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        lines.push_back(std::move(fields));
    }
    return lines;
}

/// A line of `qvsim controls`.
struct Placed {
    std::string window; ///< The program and the window's title.
    Box windowBox;      ///< On the screen.
    std::string id, container, kind;
    Box box; ///< In the window.
};

inline std::vector<Placed> Parse(const std::string& listing)
{
    std::vector<Placed> placed;
    for (const auto& fields : Lines(listing)) {
        if (fields.size() == 7)
            placed.push_back(
                {fields[0] + " " + fields[1], BoxOf(fields[2]), fields[3], fields[4], fields[5], BoxOf(fields[6])});
    }
    return placed;
}

/// A line of `qvsim focus`.
struct Mark {
    std::string window; ///< The program and the window's title.
    std::string kind;
    Box box; ///< In the window.
    bool operator==(const Mark&) const = default;
};

inline std::vector<Mark> ParseMarks(const std::string& listing)
{
    std::vector<Mark> marks;
    for (const auto& fields : Lines(listing)) {
        if (fields.size() == 4)
            marks.push_back({fields[0] + " " + fields[1], fields[2], BoxOf(fields[3])});
    }
    return marks;
}

} // namespace qv::listing

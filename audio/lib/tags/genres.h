// The numbered genres of ID3.
#pragma once

#include <array>
#include <string>
#include <string_view>

using GenreNames = std::array<std::u16string_view, 148>;

/// As the tag parsers name them.
extern const GenreNames g_Id3GenreNames;
/// As the music library files them; a few are spelt differently.
extern const GenreNames g_Id3GenreLongNames;

/// "Other" for an unknown number.
std::u16string_view GenreName(unsigned number);

/// Turns "(17)" into "Rock ", "(RX)" into "Remix ", "(CR)" into "Cover " and "((" into "(".
std::u16string TagTranslateGenre(std::u16string_view text);

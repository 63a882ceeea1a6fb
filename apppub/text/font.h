// The widths of a font's characters, kept at hand for breaking lines.
#pragma once

#include "platform/types.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CQV_Font {
public:
    /// Measures the font that is selected in `dc`. It must stay selected while rare characters are asked for.
    bool SetHDC(HDC dc);
    bool IsValid() const { return m_dc != nullptr; }
    /// Characters that count as wide as a Chinese one, because a full-width blank is shown for them.
    void SetReplaceInfo(std::u16string_view characters) { m_replaced = characters; }

    int GetCharHeight() const { return m_height; }
    /// Without `measure`, a rare character is taken to be as wide as a Chinese one.
    int GetCharWidth(char32_t character, bool measure = true) const
    {
        return IsAscii(character) ? m_ascii[character] : GetNonAsciiWidth(character, measure);
    }
    int GetStrWidth(std::u16string_view text) const;
    /// Of the text up to its first line end.
    int CalWStrWidth(std::u16string_view text, bool measure = true) const;
    /// How much of the text, up to its first line end, fits the width.
    std::size_t CalWStrNumberByWidth(std::u16string_view text, int width) const;

    /// The first `maxLines` lines of the text, as parts of it. Words stay whole; line ends count as blanks.
    std::vector<std::u16string_view> CarveToMultiLines(std::u16string_view text, int width, std::size_t maxLines) const;
    /// The height of 1 to 10 lines in a font size.
    static int CalcuMultiLineHeight(HDC dc, BYTE fontSize, UINT lines);

    /// Draws the language's frequent characters once, in idle time, so that their glyphs are ready when a
    /// book needs them. Does nothing for the size of the last call; a null window forgets that size.
    static void PrintHighFreqCharToMem(HWND window, BYTE fontSize = 0);
    static void PausePrintHighFreqChar(bool pause);
    static void StopPrintHighFreqChar();

    static constexpr bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static constexpr bool IsNumber(char32_t c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    static constexpr bool IsAscii(char32_t c) { return c < 0x80; }
    static constexpr bool IsWestLanguage(char32_t c) { return c < 0x2000; }

private:
    int GetNonAsciiWidth(char32_t character, bool measure) const;
    int Measure(char32_t character) const;

    HDC m_dc = nullptr;
    int m_height = 0;
    int m_chineseWidth = 0;
    std::array<WORD, 0x80> m_ascii{};
    std::unordered_map<char32_t, int> m_common;
    std::u16string m_replaced;
};

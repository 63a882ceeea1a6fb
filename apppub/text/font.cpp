/*
 * Measures a font's ASCII, common and Chinese widths once in SetHDC and answers from those tables,
 * so breaking lines seldom needs the device context. The functions that add up or cut text all go
 * through GetCharWidth.
 */
#include "apppub/text/font.h"

#include "apppub/pub/pub.h"
#include "apppub/text/line_breaker.h"
#include "core/graphics/gdi_obj.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace {

constexpr char32_t kSampleChinese = U'汉';
constexpr char32_t kIdeographicSpace = 0x3000;

bool IsChinese(char32_t character)
{
    // Includes the full-width blank, which lies outside the ideograph range.
    return (character >= 0x4E00 && character <= 0x9FA5) || character == kIdeographicSpace;
}

std::u16string_view FirstLine(std::u16string_view text)
{
    return text.substr(0, text.find_first_of(u"\r\n"));
}

} // namespace

bool CQV_Font::SetHDC(HDC dc)
{
    if (!dc)
        return false;
    m_dc = dc;
    // Control characters get the width of a space.
    for (char32_t character = 0; character < m_ascii.size(); ++character)
        m_ascii[character] = static_cast<WORD>(Measure(std::max(character, U' ')));
    m_chineseWidth = Measure(kSampleChinese);
    m_height = GetTextExtent(dc, u"汉").cy;
    // These widths belong to the previously selected font.
    m_common.clear();
    for (const char16_t character : std::u16string_view(g_PubUI.TEXT_DISP.COMMON_STR_LIST))
        m_common[character] = Measure(character);
    return true;
}

int CQV_Font::Measure(char32_t character) const
{
    std::u16string text;
    qv::AppendCharacter(text, character);
    return GetStrWidth(text);
}

int CQV_Font::GetNonAsciiWidth(char32_t character, bool measure) const
{
    // Comes before the common table, so a replaced character gets the blank's width even if it was
    // measured as itself.
    if (IsChinese(character) || std::ranges::find(m_replaced, character) != m_replaced.end())
        return m_chineseWidth;
    if (const auto common = m_common.find(character); common != m_common.end())
        return common->second;
    // Without `measure` a long text costs no calls to the device context, at the price of an
    // estimate.
    return measure ? Measure(character) : m_chineseWidth;
}

int CQV_Font::GetStrWidth(std::u16string_view text) const
{
    return m_dc ? GetTextExtent(m_dc, text).cx : 0;
}

int CQV_Font::CalWStrWidth(std::u16string_view text, bool measure) const
{
    int width = 0;
    for (text = FirstLine(text); !text.empty();)
        width += GetCharWidth(qv::TakeCharacter(text), measure);
    return width;
}

std::size_t CQV_Font::CalWStrNumberByWidth(std::u16string_view text, int width) const
{
    text = FirstLine(text);
    for (std::u16string_view rest = text; !rest.empty();) {
        // Taken before the character is removed, so a cut never splits a surrogate pair. With
        // width 25 and characters of 10, what is left runs 15, 5, -5, and the result is 2.
        const std::size_t fitting = text.size() - rest.size();
        if ((width -= GetCharWidth(qv::TakeCharacter(rest))) < 0)
            return fitting;
    }
    return text.size();
}

std::vector<std::u16string_view> CQV_Font::CarveToMultiLines(std::u16string_view text, int width,
                                                             std::size_t maxLines) const
{
    const qv::text::TextSource source(text);
    auto [characters, addresses] = *source.Read(0, source.End());
    // One blank for each line end, so characters and addresses stay in step.
    std::ranges::replace_if(characters, qv::text::IsLineEnd, U' ');
    const auto widthOf = [this](char32_t character) { return GetCharWidth(character, false); };

    std::vector<std::u16string_view> lines;
    for (std::size_t start = 0, end = 0; start < characters.size() && lines.size() < maxLines; start = end) {
        end += qv::text::GetOneLineNumber(std::u32string_view(characters).substr(start), true, width, widthOf);
        // Addresses turn character positions back into places in `text`. The lines are views of
        // it, so the caller must keep it alive.
        lines.push_back(text.substr(addresses[start], addresses[end] - addresses[start]));
    }
    return lines;
}

int CQV_Font::CalcuMultiLineHeight(HDC dc, BYTE fontSize, UINT lines)
{
    constexpr UINT kMostLines = 10;
    if (!dc)
        return 0;
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(fontSize));
    // The count is brought into range: 0 gives one line's height, 25 gives ten.
    return GetTextExtent(dc, u"汉").cy * static_cast<int>(std::clamp<UINT>(lines, 1, kMostLines));
}

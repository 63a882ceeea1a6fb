#include "platform/graphics/text.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/text_layout.h"
#include "platform/graphics/vectorised.h"

#include <algorithm>

using namespace qv::platform;

namespace {

std::u16string_view UpToNul(std::u16string_view text)
{
    return text.substr(0, text.find(u'\0'));
}

/// Mixing colour values rather than light makes bright strokes on a dark ground look thinner than
/// they are. Raising their partly covered pixels evens that out.
QV_VECTORISED void CompensateWeight(Coverage& coverage, COLORREF color)
{
    const auto brightness = static_cast<WORD>((GetRValue(color) + 2 * GetGValue(color) + GetBValue(color)) / 4);
    const RECT& bounds = coverage.Bounds();
    for (BYTE& covered : std::span(coverage.At(bounds.left, bounds.top), std::size_t(bounds.Width()) * bounds.Height()))
        covered += static_cast<BYTE>(
            static_cast<WORD>(DWORD{static_cast<WORD>(covered * (255 - covered))} * brightness >> 16) >> 1);
}

void DrawLine(HDC dc, const Typeface& typeface, const TextLine& line, const RECT& clip)
{
    // Accents and tails may reach beyond the line's cell.
    RECT reach = line.cell.Inflated(typeface.Em() / 2, typeface.Em() / 4);
    // Pixels that are left over after a row's last whole vector cost more than all of its vectors.
    constexpr int kVectorPixels = 32;
    reach.right += -reach.Width() & (kVectorPixels - 1);
    Coverage coverage(Canvas(dc).Writable(reach.Intersection(clip)));
    if (coverage.Bounds().IsEmpty())
        return;
    // Between the two canvases, so that the screen is not locked while a font file is read.
    typeface.Render(line.text, line.cell.TopLeft(), coverage);

    Canvas canvas(dc);
    if (!canvas)
        return;
    const DeviceContext& context = canvas.Context();
    if (context.backMode == OPAQUE)
        canvas.Fill(line.cell.Intersection(clip), context.backColor);
    CompensateWeight(coverage, context.textColor);
    canvas.Tint(coverage, context.textColor);
}

int Measure(HDC dc, std::u16string_view text, RECT& rect, UINT format)
{
    const std::optional<DeviceContext> context = ReadContext(dc);
    if (!context)
        return 0;
    RECT all = RECT::At(rect.TopLeft(), {});
    for (const TextLine& line :
         LayOutText(Typeface(context->font->description), text, rect, format & (DT_WORDBREAK | DT_SINGLELINE))) {
        all.right = std::max(all.right, line.cell.right);
        all.bottom = line.cell.bottom;
    }
    rect = all;
    return rect.Height();
}

int Draw(HDC dc, std::u16string_view text, const RECT& rect, UINT format)
{
    const std::optional<DeviceContext> context = ReadContext(dc);
    if (!context)
        return 0;
    const Typeface typeface(context->font->description);
    const std::vector<TextLine> lines = LayOutText(typeface, text, rect, format);
    for (const TextLine& line : lines)
        DrawLine(dc, typeface, line, format & DT_NOCLIP ? kEverywhere : rect);
    // What is drawn on a hidden or covered window has not been drawn at all.
    if (!Canvas(dc).Writable(kEverywhere).IsEmpty())
        qv::RecordDrawnText(text);
    return static_cast<int>(lines.size()) * typeface.LineHeight();
}

} // namespace

int DrawText(HDC dc, std::u16string_view text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    return format & DT_CALCRECT ? Measure(dc, UpToNul(text), *rect, format) : Draw(dc, UpToNul(text), *rect, format);
}

int DrawText(HDC dc, std::u16string_view text, const RECT& rect, UINT format)
{
    RECT copy = rect;
    return DrawText(dc, text, &copy, format);
}

SIZE GetTextExtent(HDC dc, std::u16string_view text)
{
    const std::optional<DeviceContext> context = ReadContext(dc);
    return context ? qv::MeasureText(context->font->description, text) : SIZE{};
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return ExchangeInContext(dc, &DeviceContext::textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return ExchangeInContext(dc, &DeviceContext::backColor, color);
}

BackgroundMode SetBkMode(HDC dc, BackgroundMode mode)
{
    return ExchangeInContext(dc, &DeviceContext::backMode, mode);
}

SIZE qv::MeasureText(const LOGFONT& font, std::u16string_view text)
{
    const Typeface typeface(font);
    return {typeface.Width(UpToNul(text)), typeface.LineHeight()};
}

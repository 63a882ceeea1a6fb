// A text display's editing, its cursor, and selecting by touch.
#include "apppub/pub/pub.h"
#include "apppub/text/text_disp_impl.h"
#include "platform/text/unicode.h"

namespace {

/// The index one character on or back. A CR LF and a surrogate pair count as one character.
std::size_t Step(std::u16string_view text, std::size_t index, int direction)
{
    // At either end the index comes back unchanged, which DelectAWChar takes to mean that there is
    // nothing to delete.
    if (index == (direction < 0 ? 0 : text.size()))
        return index;
    index += direction;
    // In "a\r\nb", a step on from 1 reaches 2, between CR and LF, and goes on to 3; a step back
    // from 3 ends at 1.
    const bool splits = index > 0 && index < text.size()
                        && (text.substr(index - 1, 2) == u"\r\n"
                            || (qv::IsHighSurrogate(text[index - 1]) && qv::IsLowSurrogate(text[index])));
    return splits ? index + direction : index;
}

} // namespace

bool CQV_TextDisp::EditorInit(std::u16string& text, std::size_t maxLength)
{
    if (!IsValid() || !m->IsEditor() || maxLength == 0)
        return false;
    StopAutoDraging();
    // Only a pointer is kept, so the owner's string must outlive the editing. The display shows a
    // copy, which is why each edit is followed by AttachText.
    m->edited = &text;
    m->maxLength = maxLength;
    m->cursorIndex = text.size();
    m->top = 0;
    AttachText(text);
    UpdateCursor(/*keepVisible=*/true, /*redraw=*/false);
    return true;
}

// The maximum is the size of a buffer that keeps room for its terminator.
bool CQV_TextDisp::IsFullText(std::u16string_view more) const
{
    // With a maximum of 10, the text can grow to 9 characters. Without an editor everything counts
    // as full, which also makes InsertText refuse.
    return !m->edited || m->edited->size() + more.size() >= m->maxLength;
}

std::size_t CQV_TextDisp::GetCursorIndex() const
{
    // The owner may have shortened the text itself, so the stored index is held to its present
    // length.
    return m->edited ? std::min(m->cursorIndex, m->edited->size()) : 0;
}

bool CQV_TextDisp::InsertText(std::u16string_view text)
{
    if (IsFullText(text))
        return false;
    StopAutoDraging();
    const std::size_t index = GetCursorIndex();
    m->edited->insert(index, text);
    m->cursorIndex = index + text.size();
    AttachText(*m->edited);
    return true;
}

bool CQV_TextDisp::DelectAWChar(bool backspace)
{
    if (!m->edited)
        return false;
    StopAutoDraging();
    const std::size_t index = GetCursorIndex(), other = Step(*m->edited, index, backspace ? -1 : 1);
    if (other == index)
        return false;
    // Taking the smaller and the larger index serves both directions. Backspace at 3 in "a\r\nb"
    // gets 1 from Step, erases two characters and leaves the cursor at 1.
    m->cursorIndex = std::min(index, other);
    m->edited->erase(m->cursorIndex, std::max(index, other) - m->cursorIndex);
    AttachText(*m->edited);
    return true;
}

void CQV_TextDisp::UpdateCursor(bool keepVisible, bool redraw)
{
    if (!m->edited)
        return;
    StopAutoDraging();
    m->CalculateXAndLine();
    if (keepVisible && m->IsSingleLine()) {
        // Shifts just far enough to bring the cursor to the right edge: at x 250 in a column 200
        // wide the shift is 50. It is 0 while the text before the cursor fits.
        m->singleLineShift = std::max(m->cursorX - m->LineRect(0, 0).Width(), 0);
    } else if (keepVisible) {
        const int lineTop = m->cursorLine * m->metrics.lineHeight;
        const int highest = lineTop + m->metrics.lineHeight - m->metrics.PageHeight();
        m->top = m->Pages().Clamp(std::clamp<int>(m->top, highest, lineTop));
    }
    if (redraw)
        Update();
    else
        m->PlaceCursor();
}

// Where a line wraps, one index is both its end and the next one's start. It counts as the end, unless the
// cursor has been put on the next line.
void CQV_TextDisp::Impl::CalculateXAndLine()
{
    const std::u16string_view text = *edited;
    const auto index = static_cast<DWORD>(cursorIndex = owner.GetCursorIndex());
    if (IsSingleLine() || index == 0)
        cursorLine = 0;
    else if (cursorLine >= Pages().lines || decoder.GetAbsAddr(cursorLine) != index)
        cursorLine = static_cast<int>(decoder.LayOutTo(index - 1)) + (qv::text::IsLineEnd(text[index - 1]) ? 1 : 0);
    // Held to the index so that the length taken below cannot go under zero.
    const DWORD start = std::min(decoder.GetAbsAddr(cursorLine), index);
    cursorX = font.CalWStrWidth(text.substr(start, index - start));
}

void CQV_TextDisp::Impl::PlaceCursor()
{
    const int y = LineRect(cursorLine, top).top + metrics.lineGap / 2 - advanced.wVMargin;
    cursor.SetParam(cursorX - singleLineShift, y, g_PubUI.CURSOR.WIDTH, font.GetCharHeight());
}

void CQV_TextDisp::Impl::MoveCursorTo(int line, int x)
{
    // `cursorLine` is set before UpdateCursor because CalculateXAndLine uses it to choose between
    // a wrapped line's end and the next line's start.
    cursorLine = std::clamp(line, 0, std::max(Pages().lines - 1, 0));
    cursorIndex = decoder.GetAbsAddr(cursorLine) + font.CalWStrNumberByWidth(LineText(cursorLine), x);
    owner.UpdateCursor();
}

bool CQV_TextDisp::Impl::MoveCursorBy(int direction)
{
    if (!edited)
        return false;
    // Only the index moves here; UpdateCursor works out the line and x from it. At either end the
    // result is still true.
    cursorIndex = Step(*edited, owner.GetCursorIndex(), direction);
    owner.UpdateCursor();
    return true;
}

bool CQV_TextDisp::Impl::MoveCursorByLine(int direction)
{
    MoveCursorTo(cursorLine + direction, cursorX);
    return edited != nullptr;
}

int CQV_TextDisp::Impl::LineAtY(int y) const
{
    const RECT area = LineArea();
    return std::max(std::clamp<int>(y, area.top, area.bottom - 1) - area.top + top, 0) / metrics.lineHeight;
}

void CQV_TextDisp::Impl::UpdateCursorByPoint(POINT point)
{
    MoveCursorTo(LineAtY(point.y), point.x - advanced.wHMargin + singleLineShift);
}

void CQV_TextDisp::OpenCursor()
{
    // The cursor is also placed while a drawing holds this mutex, so opening, closing and flashing
    // wait for it.
    const Impl::Lock lock(m->mutex);
    m->cursor.Open();
}

void CQV_TextDisp::CloseCursor()
{
    const Impl::Lock lock(m->mutex);
    m->cursor.Close();
}

void CQV_TextDisp::FlashCursor()
{
    const Impl::Lock lock(m->mutex);
    m->cursor.FlashCursor();
}

void CQV_TextDisp::Impl::ForEachSelected(const std::function<void(std::u16string_view, const RECT&)>& mark) const
{
    POINT from = selectionStart, to = selectionEnd;
    // Ordered by line and then by x, so a stroke drawn upwards or to the left selects the same
    // text as one drawn the other way.
    if (std::pair(LineAtY(to.y), to.x) < std::pair(LineAtY(from.y), from.x))
        std::swap(from, to);
    const int first = LineAtY(from.y), last = LineAtY(to.y);
    for (int line = first; line <= last; ++line) {
        // Measured on the text as drawn, without a dropped leading blank, so that the marks lie on
        // the characters seen. The first and last lines are cut at the points; those between are
        // taken whole.
        const std::u16string text = ShownText(line);
        const auto indexAt = [&](POINT point) { return font.CalWStrNumberByWidth(text, point.x - advanced.wHMargin); };
        const std::size_t begin = line == first ? indexAt(from) : 0, end = line == last ? indexAt(to) : text.size();
        if (begin == end)
            continue;
        RECT rect = LineRect(line, top);
        rect.right = rect.left + font.CalWStrWidth(text.substr(0, end));
        rect.left += font.CalWStrWidth(text.substr(0, begin));
        mark(text.substr(begin, end - begin), rect.Intersection(LineArea()));
    }
}

void CQV_TextDisp::Impl::ReverseText()
{
    // The page is drawn afresh first, because reversing colours over an earlier selection would
    // turn its marks back.
    Compose();
    ForEachSelected([this](std::u16string_view, const RECT& rect) { backBuffer.ReverseColor(rect); });
    Present(LineArea());
}

std::u16string CQV_TextDisp::GetReversedText() const
{
    const Impl::Lock lock(m->mutex);
    std::u16string selected;
    m->ForEachSelected([&selected](std::u16string_view text, const RECT&) { selected += text; });
    return selected;
}

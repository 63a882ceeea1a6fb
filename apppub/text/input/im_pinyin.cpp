/*
 * Collects typed letters, shows the matching candidates page by page, and posts the one that is
 * tapped. SearchDisplayInfo and Offer both put in new candidates, go back to the first page and
 * redraw. m_source remembers where the candidates came from, so that associated or external ones
 * can be withdrawn without touching the others. SetParam must come before Init, which takes the
 * bitmap and page sizes from it, and again after UnInit, which clears it.
 */
#include "apppub/text/input/im_pinyin.h"

#include "apppub/text/input/keypad_pictures.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/messages.h"
#include "platform/text/unicode.h"
#include "platform/window/message.h"

#include <utility>

bool CQV_ImPinYin::Init(HWND window, UINT message)
{
    auto table = qv::LoadPYInputMethod();
    if (!table || !CreateBkgndHDC(window))
        return false;
    // Nothing is stored before the table and both bitmaps are there; m_window is what makes the
    // bar valid.
    m_table = std::move(*table);
    m_window = window;
    m_message = message;

    const HDC dc = m_DispHDC.GetHdc();
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(m_param.candidateText.fontSize));
    // One sample character sets the width of all cells. If it is 20 wide and the gap is 2, a cell
    // is 24, and an area of 200 holds 8. The lower limit of 1 keeps the divisions by the cell
    // width valid.
    m_cellWidth = std::max(1, GetTextExtent(dc, u"汉").cx + 2 * m_param.candidateGap);
    m_pageSize = std::max(1, m_param.candidates.Width() / m_cellWidth);

    // Pinyin works without them.
    m_LianXiang.Load();
    ClearInputInfo();
    return true;
}

bool CQV_ImPinYin::CreateBkgndHDC(HWND window)
{
    const auto [width, height] = m_param.bar.Size();
    return m_BkgndHDC.Create(window, width, height, "CQV_ImPinYin::CreateBkgndHDC: m_BkgndHDC")
           && m_DispHDC.Create(window, width, height, "CQV_ImPinYin::CreateBkgndHDC: m_DispHDC")
           && qv::LoadKeypadPicture(m_BkgndHDC, INPUT_METHOD_PINYIN);
}

bool CQV_ImPinYin::HandleMessage(std::u16string& key)
{
    if (!IsValid() || key.empty())
        return false;

    const WCHAR first = key.front();
    if (first >= u'a' && first <= u'z') {
        // Letters beyond the longest syllable are dropped, and the editor does not get them
        // either.
        if (m_letters.size() < qv::PinyinTable::kLongestSyllable) {
            m_letters += static_cast<char>(first);
            SearchDisplayInfo();
        }
        return false;
    }
    // Deletes typed letters first; the key reaches the editor only when there are none left.
    if (first == KEYPAD_BACKSPACE || first == KEYPAD_DELETE) {
        if (!m_letters.empty()) {
            m_letters.pop_back();
            SearchDisplayInfo();
            return false;
        }
        ClearLianXiangWord();
    } else if (first == u' ') {
        // The editor gets the full-width space instead, and letters not yet turned into a
        // character are discarded.
        key = u"\u3000";
        Offer(Source::Letters, {});
    }
    return true;
}

bool CQV_ImPinYin::PreTranslateMessage(const MSG& msg)
{
    return IsValid() && msg.message == WM_LBUTTONUP
           && HandleTouchMessage(PointFromLParam(msg.lParam) - m_param.bar.TopLeft());
}

bool CQV_ImPinYin::HandleTouchMessage(POINT point)
{
    if (m_param.candidates.Contains(point))
        return Choose((point.x - m_param.candidates.left) / m_cellWidth);

    const bool forward = m_param.nextButton.Contains(point);
    if (!forward && !m_param.previousButton.Contains(point))
        return false;
    UpdateTextPage(forward);
    return true;
}

bool CQV_ImPinYin::Choose(std::size_t cell)
{
    // Catches cells after the last candidate and the strip too narrow for a cell: at 200 / 24, x =
    // 195 gives cell 8, while a full page ends at 7.
    if (cell >= GetDisplayStr().size())
        return false;
    // Copied, since Offer clears the candidates that GetDisplayStr looks into.
    const WCHAR chosen = GetDisplayStr()[cell];
    if (m_message != 0)
        PostMessage(m_window, m_message, CTL_NOTIFY_CHANGED, chosen);
    Offer(Source::Associated, m_LianXiang.FindWord(chosen));
    return true;
}

void CQV_ImPinYin::UpdateTextPage(bool forward)
{
    // With 20 candidates and 8 to a page, the starts are 0, 8 and 16; going on from 16 is refused
    // because 24 >= 20. The start stays a multiple of the page size, so going back cannot pass
    // zero.
    if (forward ? m_pageStart + m_pageSize >= m_candidates.size() : m_pageStart == 0)
        return;
    m_pageStart = forward ? m_pageStart + m_pageSize : m_pageStart - m_pageSize;
    Update();
}

void CQV_ImPinYin::SearchDisplayInfo()
{
    m_source = Source::Letters;
    m_candidates = m_table.Candidates(m_letters);
    m_pageStart = 0;
    Update();
}

void CQV_ImPinYin::Offer(Source source, std::u16string_view candidates)
{
    // This empties m_candidates before the new ones are copied, so the argument must not be a view
    // into it, such as GetDisplayStr returns.
    ClearInputInfo();
    m_source = source;
    m_candidates = candidates;
    Update();
}

void CQV_ImPinYin::AttachExternData(std::u16string_view characters)
{
    // An empty text leaves typed letters and associated words alone.
    if (!characters.empty())
        Offer(Source::External, characters);
    else if (m_source == Source::External)
        Offer(Source::Letters, {});
}

void CQV_ImPinYin::ClearInputInfo()
{
    m_source = Source::Letters;
    m_letters.clear();
    m_candidates.clear();
    m_pageStart = 0;
}

void CQV_ImPinYin::ClearLianXiangWord()
{
    if (m_source == Source::Associated)
        Offer(Source::Letters, {});
}

std::u16string_view CQV_ImPinYin::GetDisplayStr() const
{
    return std::u16string_view(m_candidates).substr(m_pageStart, m_pageSize);
}

void CQV_ImPinYin::Update(HDC dc)
{
    if (!IsValid())
        return;
    const RECT& bar = m_param.bar;
    const HDC composed = m_DispHDC.GetHdc();
    // Wipes the previous text; the bar is put together here and reaches the window in one copy.
    m_DispHDC.BitBlt(0, 0, bar.Width(), bar.Height(), m_BkgndHDC);
    UpdatePY(composed);
    UpdateText(composed);
    BitBlt(dc ? dc : qv::WindowDC(m_window).Get(), bar.left, bar.top, bar.Width(), bar.Height(), composed, 0, 0);
}

void CQV_ImPinYin::UpdatePY(HDC dc) const
{
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(m_param.letterText.fontSize));
    SetTextColor(dc, m_param.letterText.color);
    DrawText(dc, qv::FromUtf8(m_letters), m_param.letters, DT_SINGLELINE | DT_VCENTER);
}

void CQV_ImPinYin::UpdateText(HDC dc) const
{
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(m_param.candidateText.fontSize));
    SetTextColor(dc, m_param.candidateText.color);
    RECT cell = RECT::At(m_param.candidates.TopLeft(), {m_cellWidth, m_param.candidates.Height()});
    for (const WCHAR& candidate : GetDisplayStr()) {
        DrawText(dc, {&candidate, 1}, std::as_const(cell), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        cell = cell.Offset(POINT{m_cellWidth, 0});
    }
}

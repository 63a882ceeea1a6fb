// The bar across the top of the pinyin keypad: the letters typed so far, and a page of candidates.
// A candidate that is tapped is posted to the window, with CTL_NOTIFY_CHANGED and the character in
// lParam, and the bar goes on to offer the characters that commonly follow it.
#pragma once

#include "apppub/text/input/im_lianxiang.h"
#include "apppub/text/input/pinyin_table.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/ini/layout_types.h"

struct MSG;

struct PY_PARAM {
    /// In the window. The other rectangles are relative to it.
    RECT bar;
    RECT candidates;
    RECT letters;
    RECT previousButton;
    RECT nextButton;
    QV_TXT_PARAM candidateText;
    QV_TXT_PARAM letterText;
    /// On each side of a candidate.
    int candidateGap = 0;
};

class CQV_ImPinYin {
public:
    void SetParam(const PY_PARAM& param) { m_param = param; }
    [[nodiscard]] bool Init(HWND window, UINT message);
    void UnInit() { *this = {}; }
    bool IsValid() const { return m_window != 0; }

    /// Offers the text of a key. True when it is for the editor, which may then find it changed.
    bool HandleMessage(std::u16string& key);
    /// Takes a pen-up on a candidate or a page button.
    bool PreTranslateMessage(const MSG& msg);

    /// Offers the caller's characters, until an empty text takes them away or one is chosen.
    void AttachExternData(std::u16string_view characters);
    /// Does not draw.
    void ClearInputInfo();
    void ClearLianXiangWord();

    /// A null context means the window's.
    void Update(HDC dc = nullptr);
    /// The candidates that show now.
    std::u16string_view GetDisplayStr() const;

private:
    enum class Source { Letters, Associated, External };

    [[nodiscard]] bool CreateBkgndHDC(HWND window);
    bool HandleTouchMessage(POINT point);
    bool Choose(std::size_t cell);
    void UpdateTextPage(bool forward);
    void SearchDisplayInfo();
    /// Replaces the letters and the candidates, and draws.
    void Offer(Source source, std::u16string_view candidates);
    void UpdatePY(HDC dc) const;
    void UpdateText(HDC dc) const;

    PY_PARAM m_param;
    HWND m_window = 0;
    UINT m_message = 0;
    qv::PinyinTable m_table;
    CQV_ImLianXiang m_LianXiang;
    CQV_DDrawHDC m_BkgndHDC;
    CQV_DDrawHDC m_DispHDC;
    int m_cellWidth = 0;
    std::size_t m_pageSize = 0;

    Source m_source = Source::Letters;
    std::string m_letters;
    std::u16string m_candidates;
    std::size_t m_pageStart = 0;
};

// The menu style with a row of icons that swell around the focus and follow a sliding finger.
// A chosen icon plays the select animation's strip or, without one, bounces.
#pragma once

#include "core/lists/styles/bar_menu.h"
#include "core/lists/styles/zoom_row.h"

struct ZOOMBAR_FLAGS {
    bool KeysRestoreFocus = false; ///< else a key focuses the middle item of a row at rest
    bool ShowAllTexts = false;
    bool OneTapChooses = false;
    bool StripSpansIcons = false; ///< else the bar strip is as wide as BkgndRect
};

/// All but `Rect` is relative to the bar.
struct ZOOMBAR_PARAM {
    HDC hBkgndDC = nullptr;
    RECT Rect{};
    SIZE BkgndRect{};    ///< of the background image, centred on the bar's bottom
    int uTxtBkgndCX = 0; ///< without a text box a text is as wide as its icon
    int uTxtBkgndCY = 0;
    int uIconBotMargin = 0;
    int uIconBotMargin2 = 0; ///< lifts an icon that is drawn alone
    int wSideMargin = 0;     ///< kept free of icons at both ends
    int wIconGap = 0;
    RECT DirRect{};           ///< of the left arrow; the right one mirrors it
    int wBarBkgndXMargin = 0; ///< how far a spanning strip reaches beyond the icons
    int wTxtBkgndTop = 0;
    int wTxtTop = 0;
    int wSelAniTop = 0;
    ZOOMBAR_FLAGS Flags{};
};

struct ZOOMBAR_RES {
    HMODULE hModule = nullptr;
    MAINMENU_FRAMES Frames{};
    UINT uBkgndResID = 0;
    UINT uTxtBkgndResID = 0;
    UINT uDirResID = 0; ///< the left and the right arrow, side by side
    const BitmapData* pBarBkgnd = nullptr;
};

class CQV_ZoomBar final : public qv::BarMenu {
public:
    CQV_ZoomBar();
    ~CQV_ZoomBar() override;

    [[nodiscard]] bool Create(HWND parent, const ZOOMBAR_PARAM& param, const ZOOMBAR_RES& res);
    bool SetItemList(std::span<const WORD> icons);
    void SetTextFontSize(int normal, int focused);
    /// Brings the row to rest: step by step on the screen, or at once without drawing.
    void Unfocus(bool animate);

    /// Takes the first.
    void SetTextColor(COLORREF normal, COLORREF, COLORREF) override;
    void SetSysDefColor() override;
    bool MoveItemID(int from, int to, bool focus) override;
    /// Draws the icon on black, which an overlay shows as nothing.
    void UpdateItemToHDC(HDC dc, int index, int x, int y) override;
    int GetItemIdByPos(POINT point, RECT* itemRect, bool strict) const override;
    int GetPressedItem(RECT* itemRect) const override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_ZOOMBAR; }

private:
    void PaintBackground(HDC dc) override;
    void Paint(HDC dc) override;
    bool HandleKey(WPARAM key) override;
    bool HandleTouch(UINT message, POINT point) override;
    void SetFocus(int index) override { SetZoom(index, 0); }
    bool CanAnimate() const override { return true; }
    void PlaySelectAniInThread() override;

    qv::ZoomRow RowOf(qv::FrameSizes sizes) const;
    qv::IconPlaces CalculateIconRect() const;
    qv::ZoomRow::Hit HitTest(POINT point, bool strict) const;
    void SetZoom(int index, int lean);
    int ZoomStep() const;
    void ShowZoomStep();
    void Focus(int index);
    bool Press(POINT point);
    bool Slide(POINT point);
    void DrawBarStrip(HDC dc, int left, int right) const;
    void DrawCaption(HDC dc, const qv::IconPlace& place) const;
    void DrawArrows(HDC dc) const;
    /// The rectangles of the two arrows, empty while an arrow is hidden.
    std::pair<RECT, RECT> ArrowRects() const;

    ZOOMBAR_PARAM m_param;
    ZOOMBAR_RES m_res;
    QV_TXT_PARAM m_normalText;
    QV_TXT_PARAM m_focusedText;
    bool m_usesFocusedText;
    std::vector<int> m_zoom; ///< each item's frame
    int m_lastFocus = -1;
    bool m_zooming = false;

    POINT m_lastTouch;
    bool m_withinTolerance = true;
    bool m_tapped = false;
    int m_pressed = -1;          ///< the icon that the pen went down on, while it is down
    bool m_arrowPressed = false; ///< the pen went down on an arrow, which has already stepped
};

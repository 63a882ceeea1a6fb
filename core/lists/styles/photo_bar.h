// The menu style that looks like a film strip: the focused item is always in the middle slot, and
// moving the focus scrolls the strip. A chosen icon bounces.
#pragma once

#include "core/lists/styles/bar_menu.h"
#include "core/lists/styles/photo_strip.h"

/// All but `Rect` is relative to the control.
struct PHOTOBAR_PARAM {
    HDC hBkgndDC = nullptr;
    RECT Rect{};
    RECT BarRect{};    ///< the icons stand on its bottom and bounce up to its top
    RECT FocIndRect{}; ///< of the dots
    int uFocIndIconCX = 0;
    int uFocIndIconCY = 0;
    int uTxtBkgndCX = 0; ///< without a text box there is no text
    int uTxtBkgndCY = 0;
    int wTxtBkgndTop = 0;
    int wTxtTop = 0;
    bool bDisplayBkgnd = false; ///< whether pBarBkgnd is drawn
};

struct PHOTOBAR_RES {
    HMODULE hModule = nullptr;
    MAINMENU_FRAMES Frames{};
    UINT uBkgndResID = 0;
    UINT uTxtBkgndResID = 0;
    UINT uFocIndResID = 0; ///< the focused item's dot and any other, side by side
    const BitmapData* pBarBkgnd = nullptr;
};

class CQV_PhotoBar final : public qv::BarMenu {
public:
    CQV_PhotoBar();
    ~CQV_PhotoBar() override;

    [[nodiscard]] bool Create(HWND parent, const PHOTOBAR_PARAM& param, const PHOTOBAR_RES& res);
    /// `slotFrames` has the frame of each visible slot; there cannot be more slots than items.
    bool SetItemList(std::span<const WORD> icons, std::span<const WORD> slotFrames);
    void SetTextFontSize(int size);

    /// Takes the first.
    void SetTextColor(COLORREF text, COLORREF, COLORREF) override;
    void SetSysDefColor() override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_PHOTOBAR; }

private:
    void PaintBackground(HDC dc) override;
    void Paint(HDC dc) override;
    bool HandleKey(WPARAM key) override;
    bool HandleTouch(UINT message, POINT point) override;
    void SetFocus(int index) override;
    bool CanAnimate() const override { return true; }
    void PlaySelectAniInThread() override { ShowBounce(); }

    qv::PhotoStrip StripOf(qv::FrameSizes sizes) const;
    qv::IconPlaces Places() const;
    void MoveFocus(int distance);

    PHOTOBAR_PARAM m_param;
    PHOTOBAR_RES m_res;
    QV_TXT_PARAM m_text;
    std::vector<WORD> m_slotFrames;
    std::optional<qv::PhotoStrip::Move> m_move;
    bool m_travelling = false; ///< the text is hidden until the focus has arrived
    bool m_tapped = false;
};

// The menu style whose icons circle on an ellipse. It turns by itself, on its owner's timer, and rests
// for a while after a key or a touch; or, with auto roll off, it rests until a key or a swipe turns it.
// An icon is chosen by a second tap or by dragging it to the centre.
#pragma once

#include "core/lists/styles/bar_menu.h"
#include "core/lists/styles/wheel_ring.h"
#include "core/util/countdown.h"

#include <optional>

struct WHEEL_PARAM {
    HDC hBkgndDC = nullptr;
    RECT Rect{};
    int uTxtBkgndCX = 0; ///< of the text box in the centre
    int uTxtBkgndCY = 0;
    SIZE BkgndRect{}; ///< of the wheel's own background image, which is centred
};

struct WHEEL_RES {
    HMODULE hModule = nullptr;
    MAINMENU_FRAMES Frames{};
    UINT uBkgndResID = 0;
    UINT uTxtBkgndResID = 0;
    UINT uTxtBkgndSelResID = 0; ///< while an icon is held over the centre
};

class CQV_Wheel final : public qv::BarMenu {
public:
    CQV_Wheel();
    ~CQV_Wheel() override;

    [[nodiscard]] bool Create(HWND parent, const WHEEL_PARAM& param, const WHEEL_RES& res);
    /// One slot angle for each icon. `keyDirection` is the way the focus goes on the up and left keys.
    bool SetItemList(std::span<const WORD> icons, std::span<const WORD> angles,
                     WHEEL_DIRECTION keyDirection = WHEEL_TO_NEXT_SLOT, int frontAngle = WHEEL_FRONT_AT_BOTTOM);
    void SetTextFontSize(int normal, int selected);
    /// How many ticks a full turn takes.
    void SetRollRoundFrameNum(int frames);
    void SetRollDirection(WHEEL_DIRECTION direction);
    /// Leaves a dragged icon drawn on its slot too.
    void DisableHideSelectedIcon(bool disable = true) { m_hideDisabled = disable; }
    /// Before Create: the wheel then rests, naming the icon in front, and a swipe turns it by one slot.
    void DisableAutoRoll(bool disable = true) { m_autoRollDisabled = disable; }
    /// The owner's 100 ms tick.
    bool ShowNextFrame();

    void SetTextColor(COLORREF normal, COLORREF selected, COLORREF) override;
    void SetSysDefColor() override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_WHEEL; }

private:
    enum class Touch { None, Pressed, Dragging, OverCentre };

    void SetFocus(int index) override;
    void PaintBackground(HDC dc) override;
    void Paint(HDC dc) override;
    bool HandleKey(WPARAM key) override;
    bool HandleTouch(UINT message, POINT point) override;
    void PlaySelectAniInThread() override;

    qv::IconPlaces CalculateIconRect() const;
    bool IsDragging() const { return m_touch == Touch::Dragging || m_touch == Touch::OverCentre; }
    void DisplayText(HDC dc) const;
    void Press(POINT point);
    void MoveIcon(POINT point);
    bool Release(POINT point);
    /// The key whose arrow stands at the end of the name box that both points touch, if they touch one.
    std::optional<WPARAM> NameBoxEndAt(POINT press, POINT release) const;

    WHEEL_PARAM m_param;
    WHEEL_RES m_res;
    QV_TXT_PARAM m_normalText;
    QV_TXT_PARAM m_selectedText;
    bool m_hideDisabled = false;
    bool m_autoRollDisabled = false;
    qv::WheelRing m_ring;
    WHEEL_DIRECTION m_keyDirection = WHEEL_TO_NEXT_SLOT;
    qv::Countdown m_countdown; ///< until the wheel turns again

    Touch m_touch = Touch::None;
    std::optional<POINT> m_pressPoint;
    qv::IconPlace m_held; ///< the pressed icon, where the finger has it
    POINT m_grabOffset;
    bool m_tappedFocused = false;
};

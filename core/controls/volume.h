// The volume control: a panel with a mute button and a bar. It sets the system's volume itself and
// posts CTL_NOTIFY_CHANGED with it (bit 15: muted). The OK key posts CTL_NOTIFY_CLICK.
#pragma once

#include "core/controls/slider.h"

#include <array>

enum VOLUME_TYPE : UINT {
    VOLUME_HORIZONTAL = 0x0,
    VOLUME_VERTICAL = 0x1,
    /// Nothing to see: it only serves the volume keys.
    VOLUME_NO_UI = 0x2,
    VOLUME_LAYOUT_MASK = 0xF,
    /// Minus and plus buttons at the ends of the bar.
    VOLUME_BUTTONS = 0x10,
    /// Only the mute button shows until it is touched or a volume key is used; see HideVolumeBar.
    VOLUME_FOLDING = 0x100,
    VOLUME_NO_MUTE = 0x1000,
    VOLUME_NO_MUTE_MASK = 0xF000,
};

/// The type that a layout's VOLUME_STYLE or DEF_STYLE asks for: [0] gives the bits below VOLUME_BUTTONS,
/// [1] counts from VOLUME_BUTTONS up.
constexpr UINT VolumeTypeOf(const std::array<BYTE, 2>& style)
{
    return style[0] | style[1] * static_cast<UINT>(VOLUME_BUTTONS);
}

struct VOLUME_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    UINT type = VOLUME_HORIZONTAL; ///< VOLUME_TYPE bits
    POINT position;
    UINT volume = 0;
    UINT maxVolume = 0;
};

/// Pictures in place of the default ones.
struct VOLUME_ADVPM {
    GUI_IMAGE panel; ///< from the bar's module
    PRGBAR_ADVPM bar;
};

class CQV_Volume : public qv::Slider {
public:
    static constexpr UINT kMuted = 0x8000;

    [[nodiscard]] bool Create(HWND parent, const VOLUME_PARAM& param, const VOLUME_ADVPM* advanced = nullptr);

    /// Takes note of a volume that was set elsewhere.
    void SetVolume(UINT volume, bool redraw = false);
    UINT GetVolume() const { return m_step | (m_muted ? kMuted : 0); }
    bool IsMute() const { return m_muted; }
    /// 0 stereo, 1 left, 2 right. Setting it applies it.
    void SetBalance(UINT balance);
    UINT GetBalance() const { return m_balance; }

    /// Serves the volume, mute and balance keys; a held key takes the repeat step. A hidden control
    /// comes up as a suppressible one (drawn at once with `redraw`), and unless `allowWhileHidden` is set
    /// that is all this key does.
    bool HandleVolumeKey(WPARAM key, bool keyDown, bool redraw = true, bool allowWhileHidden = false);
    /// A key message as a volume bar that is up takes it, with the up and down keys of a device without
    /// left and right keys serving as the volume keys; false for any other message.
    bool HandleKeyMessage(const MSG& msg);
    /// Folds or unfolds the bar of a VOLUME_FOLDING control.
    bool HideVolumeBar(bool hide, bool redraw = false);
    /// Marks the control as a passing pop-up, which its owner hides again. While it shows, the pop-up holds
    /// the keys, and its thumb wears the focused look as the one focus mark of its window: the owner takes the
    /// marks of its other controls away meanwhile, and puts the bar away at OK (CTL_NOTIFY_CLICK) and exit.
    void SetAsSuppressible(bool suppressible = true) { m_suppressible = suppressible; }
    bool IsSuppressible() const { return m_suppressible; }
    bool CheckBkSizeByMode() const { return IsValid() && CheckVolumeBkSize(m_type); }

    /// Whether the layout gives the type a size.
    static bool CheckVolumeBkSize(UINT type);
    /// Completes `rect` from its left and top, and gives the places of the bar and the mute button.
    static void GetVolumeRect(UINT type, RECT& rect, RECT* bar = nullptr, RECT* mute = nullptr);
    /// Volume up or down for the keys that KEY_TRANS.VOLUME_KEY_FLAG names, else no key.
    static UINT PreTranslateVolumeKey(WPARAM key);
    /// On a device without left and right keys, key 0 is volume down and key 1 volume up.
    static UINT PreTranslateVolumeKeyIfNoLeftRight(WPARAM key);

    bool Hide(bool hide, bool redraw = false) override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_VOLUME; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool DrawsFocusMark() const override;
    Zone ZoneAt(POINT point) const override;
    void OnTouch(Zone zone, const MSG& msg) override;
    bool OnKey(const MSG& msg) override;
    void Nudge(int direction) override;
    void Changed() override;
    void Released(bool dragged) override;

private:
    bool HasUi() const { return !m_rect.IsEmpty(); }
    RECT MuteRect() const;
    void FollowSystemVolume();
    void StepVolume(int steps);
    void ToggleMute();
    void Apply();

    UINT m_type = VOLUME_HORIZONTAL;
    GUI_IMAGE m_panel;
    UINT m_balance = 0;
    bool m_muted = false;
    bool m_folded = false;
    bool m_suppressible = false;
};

// A bar with the positions 0 to its total: a slider, a switch or a plain display of progress.
// See step_control.h and slider.h for the rest of its interface and its notifications.
#pragma once

#include "core/controls/slider.h"

enum PRGBAR_STYLE : UINT {
    /// Step 0 is at the bottom, and the title below it.
    PRGBAR_VERTICAL = 0x1,
    /// A row of a settings page: it has room for a title and lights up with the focus.
    PRGBAR_TITLED = 0x10,
    /// Minus and plus buttons at the ends.
    PRGBAR_BUTTONS = 0x100,
    /// Only dragging the thumb moves it, as a slide-to-unlock bar needs.
    PRGBAR_THUMB_ONLY = 0x200,
};

struct PRGBAR_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    UINT style = 0; ///< PRGBAR_STYLE bits
    /// The room for the title: its width, or under a vertical bar its height.
    int barBegin = 0;
};

class CQV_ProgBar : public qv::Slider {
public:
    [[nodiscard]] bool Create(HWND parent, const PRGBAR_PARAM& param, const PRGBAR_ADVPM* advanced = nullptr);
    static bool SafeNewPPrgBar(std::unique_ptr<CQV_ProgBar>& slot, HWND parent, const PRGBAR_PARAM& param,
                               const PRGBAR_ADVPM* advanced = nullptr, UINT message = 0);
    void SetResource(HMODULE module, GUI_IMAGE track, GUI_IMAGE thumb);

    void SetTotalStep(DWORD total);
    DWORD GetTotalStep() const { return m_total; }
    /// Neither draws nor notifies. A step beyond the total is refused.
    bool SetCurStep(DWORD step);
    /// Move as the user would, as far as the range allows. False when nothing moved.
    bool AddStep(DWORD steps = 1, bool notify = true) { return MoveBy(steps, notify); }
    bool SubStep(DWORD steps = 1, bool notify = true) { return MoveBy(-static_cast<long long>(steps), notify); }

    /// Puts step 0 at the other end.
    void ReverseStep(bool reverse = true) { m_reversed = reverse; }
    /// Any move throws the thumb to the first or the last step, and a tap only clicks.
    void SetAsSwitchStyle(bool isSwitch = true) { m_isSwitch = isSwitch; }
    /// The pixels a touch must travel before it drags.
    void SetBarMinimumMove(int pixels) { m_minimumMove = pixels; }

    /// A text on the track: from `x` on, or with 0 centred.
    void SetText(std::u16string_view text) { m_text = text; }
    void SetTextXBegin(int x) { m_textBegin = x; }
    void SetTextFontSize(int size) { m_fontSize = size; }
    /// The thumb wipes the text away as it passes over it, as a slide-to-unlock hint does.
    void SetTextWipedByThumb(bool wiped = true) { m_textWiped = wiped; }

    CONTROL_TYPE GetControlType() const override { return CONTROL_PROGBAR; }

protected:
    void Paint(HDC dc, const RECT& at) override;

private:
    UINT m_style = 0;
    RECT m_titleRect;
    std::u16string m_text;
    int m_textBegin = 0;
    bool m_textWiped = false;
    std::optional<int> m_fontSize;
};

// The loudspeaker button, which asks its window for the volume pop-up.
#pragma once

#include "core/controls/button.h"

struct VOLUME_BTN_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    /// The lParam of the WM_PUB_POP_PUB_DLG that a click posts.
    UINT dialogId = 303;
    /// Among buttons that stand on plates it stands on one too, grown to its rectangle, and the plate shows the
    /// focus; otherwise the loudspeaker stands bare and lights up when focused.
    bool plated = false;
};

class CQV_VolumeBtn : public CQV_Button {
public:
    bool Create(HWND parent, const VOLUME_BTN_PARAM& param);
    /// Shows the level beside the loudspeaker, or the mute picture when bit 15 is set.
    void UpdateVolumeText(UINT volume, bool redraw = false);

    CONTROL_TYPE GetControlType() const override { return CONTROL_VOLUME_BTN; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    void Click() override;

private:
    UINT m_dialogId = 0;
    bool m_plated = false;
    std::optional<UINT> m_volume;
};

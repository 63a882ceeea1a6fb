// The volume bar that pops up over any screen. It is modeless: the program's own loop goes on, and its
// owner gets WM_PUB_VOLUME_CHANGED at every change. The whole system shows at most one.
#pragma once

#include "apppub/dialogs/dismiss.h"
#include "apppub/frame/dialog.h"
#include "core/controls/volume.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/countdown.h"

class CQV_VolumeDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_VolumeDlg";

    /// In the skin's place and style. True when it has opened one.
    static bool Volume(HWND owner);
    /// `type` is made of VOLUME_TYPE bits.
    static bool Volume(HWND owner, int x, int y, UINT type);
    static void CloseVolume();

    CQV_VolumeDlg(POINT position, UINT type);

private:
    RECT Placement() const override;
    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool CreateBkgndHDC();
    [[nodiscard]] bool InitVolume();
    void Draw(HDC dc) override { m_Volume.Update(dc); }
    bool HandleMessage(MSG& msg) override;
    void RestartIdle();
    void OnTimer(UINT id) override;
    void OnVolumeMsg(WPARAM code);
    void OnCloseWnd(LPARAM lParam) override;

    POINT m_position;
    UINT m_type;
    CQV_MemHDC m_bkgndDC;
    CQV_Volume m_Volume;
    qv::OutsideTap m_outsideTap;
    /// How long the bar stays without a user's touch or key; 0 is for ever.
    DWORD m_longestIdleMs = 0;
    qv::Countdown m_idle;
};

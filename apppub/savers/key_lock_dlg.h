// The key lock that opens by a slider or, where the layout has none, by a button.
#pragma once

#include "apppub/savers/key_lock.h"
#include "core/controls/prog_bar.h"

class CQV_KeyLockDlg : public qv::KeyLockDialog {
public:
    /// IDOK once it is unlocked, or kAlreadyOpen. `withScreenSaver` opens the saver on top at once.
    static int KeyLock(HWND owner, bool withScreenSaver);

    CQV_KeyLockDlg(HWND owner, bool withScreenSaver);

private:
    RECT Placement() const override;
    void DrawBackground() override;
    void InitGesture() override;
    void DrawGesture(HDC dc) override;
    bool HandleTouch(MSG& msg) override;
    void CancelGesture() override;
    void StepGesture() override;

    [[nodiscard]] bool InitUnlockProg();
    [[nodiscard]] bool InitUnlockButton();
    bool HandleSliderTouch(MSG& msg);
    void OnSliderNotify(WPARAM code);
    void MoveSlider(DWORD step);

    CQV_ProgBar m_slider;
    CQV_Button m_button;
    bool m_slidingBack = false;
};

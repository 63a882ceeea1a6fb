// The shell of a screen saver: it animates on a timer until any key or tap ends it.
#pragma once

#include "apppub/savers/cover_dialog.h"

namespace qv {

class SaverDialog : public CoverDialog {
protected:
    SaverDialog(std::string_view name, std::u16string_view title, WORD slideId, HWND parent);

    /// Sets up what moves and calls StartAnimation. Where it fails, the saver stays a still picture.
    virtual void InitContent() = 0;
    virtual void NextFrame() = 0;

    void StartAnimation(DWORD periodMs);

    [[nodiscard]] bool InitControls() override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    void OnPopPubDlg(WPARAM param, LPARAM dialogId) override;

private:
    void OnKeyLockRequest();
    void LockKeysAfterwards() const;

    bool m_keyLockPending = false;
    bool m_alarmOnTop = false;
};

} // namespace qv

// The key lock that opens when its handle is dragged along an arc.
#pragma once

#include "apppub/savers/arch_track.h"
#include "apppub/savers/key_lock.h"

class CQV_KeyLockArchDlg : public qv::KeyLockDialog {
public:
    /// IDOK once it is unlocked, or kAlreadyOpen. `withScreenSaver` opens the saver on top at once.
    static int KeyLock(HWND owner, bool withScreenSaver);

    CQV_KeyLockArchDlg(HWND owner, bool withScreenSaver);

private:
    enum class State { Free, Returning, Open };

    void DrawBackground() override;
    void InitGesture() override;
    void DrawGesture(HDC dc) override;
    bool HandleTouch(MSG& msg) override;
    void CancelGesture() override;
    void StepGesture() override;

    void Drag(POINT finger);
    void MoveHandle(POINT to);
    void Open();

    // All in the window's coordinates.
    RECT m_archRect;
    qv::ArchTrack m_track;
    POINT m_handle;
    State m_state = State::Free;
    bool m_dragging = false;
};

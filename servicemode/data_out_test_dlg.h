// The speaker and earphone tests: the system's alarm tone plays while the tester listens.
#pragma once

#include "platform/engines/playback/ntdv.h"
#include "servicemode/em_template.h"

class CQV_EMDataOutTestDlg final : public qv::engmode::TestDialog {
public:
    CQV_EMDataOutTestDlg(BYTE item, bool automatic, HWND parent);

private:
    void StartTest() override;
    void StopTest() override;
    void PlayTone();

    NTDV_FILEINFO m_playInfo{};
};

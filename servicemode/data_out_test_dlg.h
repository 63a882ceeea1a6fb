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
    bool HasSummary() const override { return true; }
    std::u16string Seen() const override;
    /// Whether the tone started.
    bool PlayTone();

    NTDV_FILEINFO m_playInfo{};
    /// What the last run did: the key of its line under "Seen".
    std::string_view m_seen;
};

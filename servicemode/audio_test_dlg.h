// The radio's reception and transmission tests, which scan the band and play or send on the chosen
// station, and the recording test, which records a few seconds from the microphone and plays them back.
#pragma once

#include "apppub/pub/hardware/fm_api.h"
#include "apppub/recording/record_api.h"
#include "core/lists/list_ctrl.h"
#include "core/util/countdown.h"
#include "platform/engines/playback/ntdv.h"
#include "platform/kernel/clock.h"
#include "servicemode/em_template.h"

#include <vector>

namespace qv::engmode {

/// A stage of the recording test, timed by a timer of one second: it ends at the tick that completes its
/// seconds, the recording's fifth and the playback's sixth.
class TimedStage {
public:
    static constexpr WORD kRecordSeconds = 5;
    static constexpr WORD kPlaySeconds = 6;

    void Start(WORD seconds) { m_left.Start(seconds * kMsPerSecond); }
    /// A second of the timer; true at the one that ends the stage.
    bool Tick() { return m_left.Tick(kMsPerSecond); }

private:
    Countdown m_left;
};

} // namespace qv::engmode

class CQV_EMAudioTestDlg final : public qv::engmode::TestDialog {
public:
    /// The most stations that one scan lists.
    static constexpr std::size_t kMostStations = 100;

    CQV_EMAudioTestDlg(BYTE item, bool automatic, HWND parent);
    ~CQV_EMAudioTestDlg() override;

    /// "CH00   87.50MHz": the row of a station, numbered from 0, at a frequency in units of 10 kHz.
    static std::u16string StationText(std::size_t number, DWORD frequency);

private:
    bool IsRadioTest() const;

    [[nodiscard]] bool InitTest() override;
    void StartTest() override;
    void StopTest() override;
    void DrawTest(HDC dc) override;
    bool HandleAfterButtons(MSG& msg) override;
    bool HasSummary() const override { return true; }
    std::u16string Seen() const override;
    /// The radio tests keep their station list on the left of the page.
    RECT SummaryPanel() const override;
    void OnTimer(UINT id) override;

    [[nodiscard]] bool InitTheFMDevice();
    void TuneFocusedStation();
    void StartRecordTest();
    void StartPlayRecordFile();
    void EndPlayRecordFile();
    std::u16string RecordingPath() const;

    CQV_FmAPI m_FmAPI;
    CQV_RecordAPI m_recorder;
    CQV_ListCtrl m_channels;
    std::vector<DWORD> m_frequencies;
    NTDV_FILEINFO m_playInfo{};
    /// What the microphone gave in the last run, and whether its playback started.
    std::size_t m_recordedBytes = 0;
    bool m_playedBack = false;
    /// What stopped the last radio run before a station could be tuned: the key of its line, or empty.
    std::string_view m_radioFault;
    /// How long the recording, and then its playback, goes on.
    qv::engmode::TimedStage m_stage;
};

/*
 * Tests the FM radio and the recorder for several test items with one class, where IsRadioTest
 * chooses the path. The radio path opens the tuner, scans for stations into m_channels and
 * m_frequencies, and tunes the focused one. The other path records to a file for one timed stage
 * and plays that file for a second, with OnTimer moving from stage to stage. Seen puts the state
 * that these leave behind into words. StopTest releases the devices, and StartTest opens them
 * again for another run.
 */
#include "servicemode/audio_test_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_api.h"
#include "apppub/pub/files/file_manage.h"
#include "core/state/top_bar.h"
#include "platform/kernel/clock.h"
#include "platform/sound/wave_in.h"
#include "servicemode/engmode_ui.h"

using qv::Format;
using qv::Log;
using qv::ScopedFont;
using qv::ScopedPen;
using qv::WindowDC;

using namespace qv::engmode;

namespace {

constexpr UINT kRecordTimer = 100;
constexpr UINT kPlayTimer = 101;
/// From one station to where the next search begins: 100 kHz.
constexpr DWORD kSearchStep = 10;
// Frequencies count in steps of 10 kHz, so 8750 stands for 87.50 MHz.
constexpr DWORD kPerMegahertz = 100;
constexpr UINT kNoticeBox = MSGBOX_CLOSE_SOON;
constexpr std::u16string_view kRecordingFile = u"RecTest.wav";

} // namespace

CQV_EMAudioTestDlg::CQV_EMAudioTestDlg(BYTE item, bool automatic, HWND parent)
    : TestDialog("CQV_EMAudioTestDlg", item, automatic, parent)
{
    On(WM_EMTEST_FM_LIST, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_CHANGED)
            TuneFocusedStation();
    });
    // The sum of the bytes is what Seen goes by: zero means that nothing was recorded.
    On(WM_EMTEST_REC_DATA, [this](WPARAM bytes, LPARAM index) {
        m_recordedBytes += bytes;
        m_recorder.WriteAudioFile(bytes, index);
    });
}

CQV_EMAudioTestDlg::~CQV_EMAudioTestDlg()
{
    // Both calls run whichever item was tested, so they may come after StopTest has already
    // released the device.
    m_recorder.UnInit();
    m_FmAPI.Close();
}

std::u16string CQV_EMAudioTestDlg::StationText(std::size_t number, DWORD frequency)
{
    // Station 3 at 9805 reads "CH03   98.05MHz"; without the padding to two digits, the fraction
    // would read as 98.5.
    return Format(u"CH%02d   %d.%02dMHz", number, frequency / kPerMegahertz, frequency % kPerMegahertz);
}

bool CQV_EMAudioTestDlg::IsRadioTest() const
{
    return Item() == ENGMODE_ITEM_FM_RECEIVE || Item() == ENGMODE_ITEM_FM_TRANSMIT;
}

std::u16string CQV_EMAudioTestDlg::RecordingPath() const
{
    return CQV_Pub::GetAppPath(NAND_FLASH_DIR, kRecordingFile);
}

bool CQV_EMAudioTestDlg::InitTest()
{
    if (!IsRadioTest()) {
        // The recorder logs its failure; the test then records nothing, which is what it shows.
        (void)m_recorder.Init(m_hWnd, g_AppConfig.ADOREC.FRAME_DURATION, WM_EMTEST_REC_DATA, 0);
        return true;
    }
    if (!qv::Succeeded(m_channels.Create(m_hWnd, {.hBkgndDC = m_EmTemplate.Background().GetHdc(),
                                                  .Mode = LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_OFF,
                                                  .Rect = g_EngModeUI.FM_LIST_RECT}),
                       "CQV_EMAudioTestDlg::OnInitDialog:InitFMList return FALSE!\r\n"))
        return false;
    m_channels.AttachMessage(WM_EMTEST_FM_LIST);
    m_channels.DisableInertia();
    return true;
}

bool CQV_EMAudioTestDlg::InitTheFMDevice()
{
    if (!qv::Succeeded(m_FmAPI.Open(), "CQV_EMAudioTestDlg::InitTheFMDevice: m_FmAPI.Open() return FALSE!\r\n")) {
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "OPEN_FM_FAILED", kNoticeBox);
        return false;
    }
    const auto& radio = g_AppConfig.FMPLY;
    const auto [start, end] = radio.REGION_FREQ_RANGE.front();
    // A range whose ends are equal is valid and still gets one scan.
    if (end < start) {
        Log("CQV_EMAudioTestDlg::InitTheFMDevice: Frequency set invalid\r\n");
        return false;
    }
    // The list and the frequencies are emptied together, because a row's index is also the index
    // of its frequency.
    m_channels.RemoveAllItems();
    m_frequencies.clear();
    // After a station at 8750 the next scan begins at 8760. The search also ends once it passes
    // the end of the range or has kMostStations entries.
    for (DWORD from = start; from <= end && m_frequencies.size() < kMostStations;) {
        // A scan that fails, finds nothing or finds behind where it began ends the search.
        DWORD found = 0;
        if (!m_FmAPI.ScanOne(from, end, radio.SEARCH_FLAG[SEARCH_FLAG_TUNER_A], radio.SEARCH_FLAG[SEARCH_FLAG_TUNER_B],
                             found)
            || found == 0 || found < from)
            break;
        // The number is taken before the frequency is added, so the first station is CH00 and
        // matches row 0.
        m_channels.AddItem(StationText(m_frequencies.size(), found));
        m_frequencies.push_back(found);
        from = found + kSearchStep;
    }
    if (!m_frequencies.empty())
        m_channels.SetFocItem(0);
    m_channels.Update();
    // A band without stations still counts as success; Seen then reports that none was found.
    return true;
}

void CQV_EMAudioTestDlg::TuneFocusedStation()
{
    // A focus beyond the known stations is refused too, and the cast turns a negative id into a
    // huge number that fails the same test.
    if (!m_channels.HasFocItem() || static_cast<std::size_t>(m_channels.GetFocItemID()) >= m_frequencies.size()) {
        Log("CQV_EMAudioTestDlg: no station is chosen\r\n");
        return;
    }
    const DWORD frequency = m_frequencies[m_channels.GetFocItemID()];
    if (Item() == ENGMODE_ITEM_FM_RECEIVE) {
        qv::Succeeded(m_FmAPI.PlayReceive(frequency), "CQV_EMAudioTestDlg: PlayReceive(%d) failed\r\n", frequency);
    } else {
        CQV_FmAPI::PlayTransfer(frequency);
    }
    // Seen names the focused station's frequency, so the question is drawn again after tuning.
    RedrawQuestion();
}

RECT CQV_EMAudioTestDlg::SummaryPanel() const
{
    return IsRadioTest() ? SummaryBeside(g_EngModeUI.FM_LIST_RECT) : SummaryPage();
}

void CQV_EMAudioTestDlg::StartTest()
{
    switch (Item()) {
    case ENGMODE_ITEM_FM_RECEIVE:
        // Seen looks at the fault before the stations, so one left from an earlier run would hide
        // a good result.
        m_radioFault = {};
        if (CQV_TopBar::GetValue(TOPBAR_EARPHONE) == 0) {
            Log("CQV_EMDataOutTestDlg::EarphoneTest Earphone is not inserted!\r\n");
            m_radioFault = "RADIO_SEEN_NO_EARPHONE";
            CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "INSERT_EARPHONE", kNoticeBox);
        } else if (InitTheFMDevice()) {
            TuneFocusedStation();
        } else {
            m_radioFault = "RADIO_SEEN_FAILED";
        }
        // The buttons appear after a failure as well, so the test can still be answered.
        ShowButtons();
        return;
    case ENGMODE_ITEM_FM_TRANSMIT:
        Log("CQV_EMAudioTestDlg::FMSendTest()\r\n");
        m_radioFault = {};
        if (InitTheFMDevice())
            TuneFocusedStation();
        else
            m_radioFault = "RADIO_SEEN_FAILED";
        ShowButtons();
        return;
    default:
        StartRecordTest();
    }
}

void CQV_EMAudioTestDlg::StartRecordTest()
{
    // The stop of the last run has released the recorder. It logs its failure; the test then records nothing.
    if (!m_recorder.IsValid())
        (void)m_recorder.Init(m_hWnd, g_AppConfig.ADOREC.FRAME_DURATION, WM_EMTEST_REC_DATA, 0);
    WriteMessage(m_hWnd, g_EngModeUI.MESSAGE_RECT, Text("ENG_MODE", "IN_RECORD"));
    // The count must be zero before StartRec, since the data messages add to it from then on.
    m_recordedBytes = 0;
    m_playedBack = false;
    m_stage.Start(TimedStage::kRecordSeconds);
    SetTimer(kRecordTimer, qv::kMsPerSecond);
    m_recorder.StartRec(REC_FILE_WAV, RecordingPath(), WAVE_IN_MICROPHONE);
}

void CQV_EMAudioTestDlg::StartPlayRecordFile()
{
    WriteMessage(m_hWnd, g_EngModeUI.MESSAGE_RECT, Text("ENG_MODE", "PLAY_RECORD"));
    // The length of this stage comes from kPlaySeconds and not from the end of the recording.
    m_stage.Start(TimedStage::kPlaySeconds);
    SetTimer(kPlayTimer, qv::kMsPerSecond);
    m_playInfo = {};
    // This records only that PlayFromFile returned no error, not that anything was heard.
    m_playedBack = CQV_AudioAPI::PlayFromFile(m_hWnd, 0, RecordingPath(), m_playInfo) == MEDIA_ERROR_NONE;
}

std::u16string CQV_EMAudioTestDlg::Seen() const
{
    if (IsRadioTest()) {
        if (!m_radioFault.empty())
            return Text("ENG_MODE", m_radioFault);
        if (m_frequencies.empty())
            return Text("ENG_MODE", "RADIO_SEEN_NONE");
        const auto focused = static_cast<std::size_t>(m_channels.HasFocItem() ? m_channels.GetFocItemID() : 0);
        // The index is held within the list: with 5 stations, a focus of 7 is read as 4. The check
        // for an empty list above keeps size() - 1 from wrapping round.
        const DWORD frequency = m_frequencies[std::min(focused, m_frequencies.size() - 1)];
        return qv::FormatList(
            Text("ENG_MODE", Item() == ENGMODE_ITEM_FM_RECEIVE ? "RADIO_SEEN_HEARD" : "RADIO_SEEN_SENT"),
            {static_cast<int>(m_frequencies.size()), static_cast<int>(frequency / kPerMegahertz),
             static_cast<int>(frequency % kPerMegahertz)});
    }
    if (m_recordedBytes == 0)
        return Text("ENG_MODE", "RECORD_SEEN_NOTHING");
    const std::u16string size = CQV_FileManage::ConvertFileSizeToString(m_recordedBytes);
    return qv::FormatList(Text("ENG_MODE", m_playedBack ? "RECORD_SEEN" : "RECORD_SEEN_NOT_PLAYED"),
                          {static_cast<int>(TimedStage::kRecordSeconds), size});
}

void CQV_EMAudioTestDlg::EndPlayRecordFile()
{
    WriteMessage(m_hWnd, g_EngModeUI.MESSAGE_RECT, Text("MESSAGE", "PLAY_END"));
    ShowButtons();
}

void CQV_EMAudioTestDlg::OnTimer(UINT id)
{
    // Tick is reached only for the two stage timers, so another timer cannot shorten a stage.
    // Until Tick returns true, the stage goes on.
    if ((id != kRecordTimer && id != kPlayTimer) || !m_stage.Tick())
        return;
    if (id == kRecordTimer) {
        KillTimer(kRecordTimer);
        // Recording stops before playback opens the same file.
        m_recorder.StopRec();
        StartPlayRecordFile();
    } else {
        KillTimer(kPlayTimer);
        EndPlayRecordFile();
    }
}

void CQV_EMAudioTestDlg::StopTest()
{
    if (IsRadioTest()) {
        m_FmAPI.Stop();
        m_FmAPI.Close();
        // Transmission was started by the static PlayTransfer and not through m_FmAPI, so it gets
        // a closing call of its own, with frequency 0.
        if (Item() == ENGMODE_ITEM_FM_TRANSMIT)
            CQV_FmAPI::PlayTransfer(0);
        return;
    }
    // The recorder is released only once its thread has ended, so that the next run may record at once.
    KillTimer(kRecordTimer);
    // The test can be stopped in either stage, so both timers are killed.
    KillTimer(kPlayTimer);
    m_recorder.UnInit();
    CQV_AudioAPI::Stop();
}

void CQV_EMAudioTestDlg::DrawTest(HDC dc)
{
    // InitTest creates the list for the radio items alone; the recording test has nothing to draw
    // here.
    if (IsRadioTest())
        m_channels.Update(dc);
}

bool CQV_EMAudioTestDlg::HandleAfterButtons(MSG& msg)
{
    // The test of the item comes first, so that no message reaches a list that was not created.
    return IsRadioTest() && m_channels.PreTranslateMessage(msg);
}

/*
 * The radio's main window: it builds the controls from the layout, turns messages into calls and
 * draws the frequency scale. The constructor registers the handlers, InitContent creates the
 * console first and then the controls that may join it, and the first erase opens the receiver and
 * starts the focused channel. m_current holds the tuned frequency, and the text and scale are
 * drawn from it, so a change made out of sight appears at the next drawing. The fixed parts go
 * into the background surface, from which the scale's area is restored whenever the pointer moves.
 * The destructor stops the search and the recording before it closes the receiver they work with.
 */
#include "audio/radio/fmplayer_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "audio/radio/images.h"
#include "audio/radio/messages.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/window/window.h"
#include "skeleton/console.h"

namespace {

using qv::radio::Band;

constexpr UINT kFilterFlags = PRETRANS_PASS_STANDBY_KEY | PRETRANS_PASS_PUB_DLG | PRETRANS_PASS_RETURN_HOME;

/// The console's table; the icon bar takes its buttons from the same rows.
constexpr std::array<BUTTON_RES_CAP, FMPLY_BTN_NUM> kConsoleTable = {{
    {"POP_MENU_RECT", WM_PUB_POP_MENU, IDB_FMPLY_POP_MENU, IDB_FMPLY_POP_MENU + 1, IDB_FMPLY_POP_MENU + 1},
    {"SEARCH_RECT", WM_FMPLY_AUTO_SEARCH, IDB_FMPLY_SEARCH, IDB_FMPLY_SEARCH + 1, IDB_FMPLY_SEARCH + 1},
    {"RECORD_RECT", WM_FMPLY_RECORD, IDB_FMPLY_RECORD, IDB_FMPLY_RECORD + 1, IDB_FMPLY_RECORD + 1},
    {"DELETE_RECT", WM_FMPLY_DELETE_CHANNEL, IDB_FMPLY_DELETE, IDB_FMPLY_DELETE + 1, IDB_FMPLY_DELETE + 1},
    {"TUNE_DOWN_RECT", WM_FMPLY_TUNE_DOWN, IDB_FMPLY_TUNE_DOWN, IDB_FMPLY_TUNE_DOWN + 1, IDB_FMPLY_TUNE_DOWN + 1},
    {"TUNE_UP_RECT", WM_FMPLY_TUNE_UP, IDB_FMPLY_TUNE_UP, IDB_FMPLY_TUNE_UP + 1, IDB_FMPLY_TUNE_UP + 1},
    {"PREV_CHNL_RECT", WM_FMPLY_PREV_CHANNEL, IDB_FMPLY_PREV_CHANNEL, IDB_FMPLY_PREV_CHANNEL + 1,
     IDB_FMPLY_PREV_CHANNEL + 1},
    {"NEXT_CHNL_RECT", WM_FMPLY_NEXT_CHANNEL, IDB_FMPLY_NEXT_CHANNEL, IDB_FMPLY_NEXT_CHANNEL + 1,
     IDB_FMPLY_NEXT_CHANNEL + 1},
    {"BKGND_PLAY_RECT", WM_FMPLY_TO_BKGND, IDB_FMPLY_TO_BKGND, IDB_FMPLY_TO_BKGND + 1, IDB_FMPLY_TO_BKGND + 1},
    {"TRANS_SET_RECT", WM_FMPLY_TRANS_FREQ, IDB_FMPLY_TRANS_FREQ, IDB_FMPLY_TRANS_FREQ + 1, IDB_FMPLY_TRANS_FREQ + 1},
}};

// The frequency to begin with: 0 for an empty table, otherwise the saved channel. A FOCUS_ID
// beyond the table, such as 7 with five channels, falls back to the first one.
DWORD InitialFrequency(const FMPLY_APP_SETTING& setting)
{
    if (setting.TOTAL_NUM == 0)
        return 0;
    return setting.CHANNELS[setting.FOCUS_ID < setting.TOTAL_NUM ? setting.FOCUS_ID : 0];
}

} // namespace

CQV_IniW g_RecLangIni;

// The search gets the receiver, the message queue and the band as callbacks. They hold this
// dialog's pointer and are read at the time of the call, so a changed region reaches the search
// without setting it up again.
CQV_FMPlayerDlg::CQV_FMPlayerDlg(const FMPLY_UI& ui, FMPLY_APP_SETTING& setting, HANDLE pausedEvent)
    : MainDialog({.name = "CQV_FMPlayerDlg",
                  .title = kTitle,
                  .slideId = qv::kMainDialogId,
                  .filterFlags = kFilterFlags,
                  .ownsVolumeKeys = true},
                 {ui, "FMPLY", u"FmPly_Bkgnd"}),
      m_ui(ui), m_setting(setting), m_pausedEvent(pausedEvent), m_current(InitialFrequency(setting)),
      m_search(qv::radio::SearchConfig::FromConfig(ui.PLAY_FIRST_CHN_SEARCHED != 0),
               {.scan =
                    [this](DWORD start, DWORD end, WORD paramA, WORD paramB) {
                        // Starts at 0, which is what the search receives when the scan stores no
                        // station; ScanOne's own result is not passed on.
                        DWORD found = 0;
                        m_FmAPI.ScanOne(start, end, paramA, paramB, found);
                        return found;
                    },
                .post = [this](UINT message, WPARAM wParam, LPARAM lParam) { PostMessage(message, wParam, lParam); },
                .band = [this] { return CurrentBand(); }})
{
    // Wraps an action so that it runs only for wParam 0. Controls send their messages with a
    // notification code there, and the other codes must not start the command a second time.
    const auto command = [this](UINT message, auto action) {
        On(message, [action](WPARAM wParam, LPARAM) {
            if (wParam == 0)
                action();
        });
    };
    command(WM_FMPLY_AUTO_SEARCH, [this] { OnAutoSearch(); });
    command(WM_FMPLY_MANUAL_SEARCH, [this] { OnManualSearch(); });
    command(WM_FMPLY_RECORD, [this] { m_recording.OnRecord(); });
    command(WM_FMPLY_DELETE_CHANNEL, [this] { OnDeleteChannel(); });
    command(WM_FMPLY_TUNE_UP, [this] { OnFineTune(true); });
    command(WM_FMPLY_TUNE_DOWN, [this] { OnFineTune(false); });
    command(WM_FMPLY_PREV_CHANNEL, [this] { OnStepChannel(false); });
    command(WM_FMPLY_NEXT_CHANNEL, [this] { OnStepChannel(true); });
    command(WM_FMPLY_TO_BKGND, [this] { HideToBackground(); });
    command(WM_FMPLY_TRANS_FREQ, [this] { OnTransFreq(); });
    // An end that arrives after the recording has stopped is ignored. A nonzero lParam asks for a
    // silent stop.
    On(WM_FMPLY_RECORD_END, [this](WPARAM, LPARAM silent) {
        if (m_recording.IsRecording())
            m_recording.Stop(silent != 0);
    });
    On(WM_FMPLY_REC_DATA, [this](WPARAM bytes, LPARAM index) { m_recording.WriteData(bytes, index); });
    On(WM_FMPLY_CHANNEL_LIST, [this](WPARAM code, LPARAM) { OnChannelList(code); });
    On(WM_FMPLY_REGION, [this](WPARAM command, LPARAM value) { OnRegion(command, value); });
    On(WM_FMPLY_ERROR_MSG, [this](WPARAM which, LPARAM) { OnErrorMessage(which); });
    On(WM_FMPLY_STATION_FOUND, [this](WPARAM frequency, LPARAM stored) { OnStationFound(frequency, stored); });
    On(WM_FMPLY_SEARCH_END, [this](WPARAM, LPARAM) { OnSearchEnd(); });
    // Filters on 0 like the commands above, but is registered on its own because it needs the
    // position in lParam.
    On(WM_PUB_POP_MENU, [this](WPARAM code, LPARAM position) {
        if (code == 0)
            OnPopMenu(position);
    });
    On(WM_PUB_BKGND_PLAY_PAUSE, [this](WPARAM, LPARAM) { OnBkgndPlayPause(); });
    On(WM_PUB_BKGND_PLAY_RESUME, [this](WPARAM, LPARAM) { ResumeBkgndPlay(); });
    // Going home is turned into an ordinary close message with its own reason, so it takes the
    // same way out as the other closings.
    On(WM_PUB_RETURN_HOME, [this](WPARAM, LPARAM) { PostMessage(WM_PUB_CLOSE_WND, 0, kCloseToDesktop); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) { OnPubDialog(param, dialog); });
    // The button exists only where the layout gives it a place, hence the check before its text is
    // changed.
    On(WM_PUB_VOLUME_CHANGED, [this](WPARAM code, LPARAM volume) {
        if (code == CTL_NOTIFY_CHANGED && m_volumeBtn.IsValid())
            m_volumeBtn.UpdateVolumeText(static_cast<UINT>(volume), true);
    });
    On(WM_PUB_CHANGE_TEXT_COLOR, [this](WPARAM, LPARAM) { OnTextColorChanged(); });
    On(WM_PUB_POCKET_MODE, [this](WPARAM, LPARAM) { qv::EnterPocketMode(m_hWnd); });
}

// The order matters: the search's scan callback uses m_FmAPI, so the search has to end before the
// receiver is closed.
CQV_FMPlayerDlg::~CQV_FMPlayerDlg()
{
    m_search.End();
    m_recording.UnInit();
    m_FmAPI.Close();
}

// Worked out from REGION_ID at each call and not kept, so the scale, the tuning and the entry
// checks follow a new region at once.
Band CQV_FMPlayerDlg::CurrentBand() const
{
    return qv::radio::RegionBand(m_setting.REGION_ID);
}

bool CQV_FMPlayerDlg::IsForeground() const
{
    return GetForegroundWindow() == m_hWnd;
}

// Paints everything that stays still into the background surface: the base picture, then the
// panels over it, then the scale's track and the ends of the band. The order keeps the later parts
// on top. It has to run again when the region changes, because the band's ends are part of the
// picture.
void CQV_FMPlayerDlg::DrawBackground()
{
    MainDialog::DrawBackground();
    const auto& styles = m_ui.BKGND_STYLES;
    if (qv::HasAreaPanels(styles[FMPLY_UI::kDialogArea])) {
        DrawPanel(m_ui.CHNLLIST.BKGND_RECT, styles[FMPLY_UI::kChannelListArea], u"FmPly_ChnlList_Bkgnd");
        DrawPanel(m_ui.FREQUENCY.BKGND_RECT, styles[FMPLY_UI::kFrequencyArea], u"FmPly_Freq_Bkgnd");
        DrawPanel(m_ui.CONSOLE.BKGND_RECT, styles[FMPLY_UI::kConsoleArea], u"FmPly_Console_Bkgnd");
    }
    DrawScaleTrack();
    DrawRangeTexts();
}

void CQV_FMPlayerDlg::DrawScaleTrack()
{
    const RECT& scale = m_ui.FREQ_RECT;
    // InitContent makes the pointer under the same conditions, so a track is not drawn for a
    // layout that can have no pointer.
    if (!scale.IsEmpty() && m_ui.FREQ_BAR_SIZE.cx > 0 && m_ui.FREQ_BAR_SIZE.cy > 0)
        CQV_Image::FillImageFromRes(m_bkgndDC.GetHdc(), IDB_FMPLY_SCALE_TRACK, scale, g_hAppResDLL);
}

void CQV_FMPlayerDlg::DrawRangeTexts()
{
    const auto& layout = m_ui.FREQUENCY;
    // Both places are needed; a layout that gives only one of them shows neither end.
    if (layout.RANGE_MIN_RECT.IsEmpty() || layout.RANGE_MAX_RECT.IsEmpty())
        return;
    const Band band = CurrentBand();
    const auto [color, size] = layout.RANGE_TXT_PARAM;
    // Each end of the band under its end of the scale.
    CTL_DrawText(m_bkgndDC.GetHdc(), qv::radio::BandEndText(band.lowest), layout.RANGE_MIN_RECT, color, size,
                 qv::kLeftLine);
    CTL_DrawText(m_bkgndDC.GetHdc(), qv::radio::BandEndText(band.highest), layout.RANGE_MAX_RECT, color, size,
                 qv::kLeftLine | DT_RIGHT);
}

// Returns false only when the console or the frequency label cannot be made. The list, the region
// button, the volume, the pointer and the work surface may be missing, and the rest then goes on
// without them.
bool CQV_FMPlayerDlg::InitContent()
{
    qv::KeepCameraKeysAway();
    // Without a list the focused channel is kept in m_setting.FOCUS_ID alone, and the code that
    // fills or changes rows checks this flag.
    m_hasList = Step("InitListCtrl", InitListCtrl());
    // The console is made first, so that the labels and the volume that belong to it can join its buttons.
    if (!Step("InitContainer", InitContainer()) || !InitLabels())
        return false;
    qv::Succeeded(InitBtnRegion(), "CQV_FMPlayerDlg::InitBtnRegion: m_BtnRegion.Create failed!\r\n");
    qv::Succeeded(InitVolume(), "CQV_FMPlayerDlg::InitContainer: the volume could not be made!\r\n");
    InitIconBar();
    // Leaving by the frame's button is the user's: a radio that plays may go on out of sight.
    m_Window.AttachExitBtnMessage(WM_PUB_CLOSE_WND, kCloseByUser);

    const RECT& scale = m_ui.FREQ_RECT;
    if (!scale.IsEmpty() && m_ui.FREQ_BAR_SIZE.cx > 0 && m_ui.FREQ_BAR_SIZE.cy > 0)
        (void)m_pointer.CreateBitmapDataFromRes(IDB_FMPLY_SCALE_POINTER, g_hAppResDLL); // drawn only when made
    const SIZE size = GetClientRect().Size();
    // The surface logs its failure; the scale is then drawn straight into the window.
    (void)m_workDC.Create(m_hWnd, size.cx, size.cy, "CQV_FMPlayerDlg::CreateBkgndHDC:m_WorkHDC");
    UpdateStateIcon(false);
    UpdateSearchButton(false);
    UpdateRecordButton(false);
    return true;
}

// Gives the background, the offset and the rectangle with which a control is created. The same
// inConsole value must later go to JoinConsole, or the control would be placed for one parent and
// drawn by another.
qv::Console::Place CQV_FMPlayerDlg::PlaceOf(const RECT& rect, bool inConsole) const
{
    return m_console.PlaceOf(rect, inConsole, m_bkgndDC.GetHdc());
}

// A control that cannot join is only logged. It stays valid, and Controls() goes on listing
// whatever the console does not hold.
void CQV_FMPlayerDlg::JoinConsole(CQV_CtnControl& control, bool inConsole)
{
    if (!m_console.JoinIf(control, inConsole))
        qv::Log("CQV_FMPlayerDlg::InitContainer: a control could not join the console!\r\n");
}

bool CQV_FMPlayerDlg::InitListCtrl()
{
    // A layout can rule out the named default channels. The table is then emptied and m_current
    // put to 0, the same state that InitialFrequency gives for an empty table. This comes before
    // the rectangle is tested, so it also holds for a layout without a list.
    if (m_setting.HAS_DEF_NAME && m_ui.CHNLLIST.DSBL_DEF_CHNL) {
        m_setting.HAS_DEF_NAME = 0;
        m_setting.TOTAL_NUM = 0;
        m_current = 0;
        ChangeSettings();
    }
    const RECT& rect = m_ui.CHNLLIST.LIST_RECT;
    // False here means only that there is no list; InitContent keeps the answer in m_hasList and
    // continues.
    if (rect.IsEmpty())
        return false;
    const LISTCTRL_PARAM param{
        .hBkgndDC = m_bkgndDC.GetHdc(), .Mode = LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_OFF, .Rect = rect};
    if (!m_channels.Create(m_hWnd, param))
        return false;
    m_channels.AttachMessage(WM_FMPLY_CHANNEL_LIST);
    m_channels.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->COM.DEF_TXT_NOR_CL),
                            CQV_Pub::GetSysColor(g_pCoreUI->COM.DEF_TXT_FOC_CL));
    FillChannelList();
    return true;
}

// Creates the labels and the state icon. Only the frequency label is required; the unit, the
// channel number and the icon are left out or logged when they have no place or cannot be made.
bool CQV_FMPlayerDlg::InitLabels()
{
    // The two tables share one index, FREQ_FROM_IMAGE: entry 1 has the digits and the point, entry
    // 2 adds the signs. Each string has to list the characters that its image serves.
    constexpr std::u16string_view kImageCharacters[] = {u"", u"0123456789.", u"0123456789.:-/"};
    constexpr UINT kImages[] = {0, IDB_FMPLY_DIGITS, IDB_FMPLY_DIGITS_AND_SIGNS};

    const auto& frequency = m_ui.FREQUENCY;
    const bool frequencyInConsole = frequency.ADD_TO_CONSOLE != 0;
    const auto at = PlaceOf(frequency.FREQ_RECT, frequencyInConsole);
    if (!m_frequency.Create(
            m_hWnd, {.bkgndDC = at.background, .bkgndOffset = at.offset, .rect = at.rect, .style = BUTTON_STYLE_LABEL}))
        return false;
    m_frequency.DisableFocus();
    // Kind 0 and any kind beyond the tables, such as 3, keep ordinary text.
    if (const BYTE kind = frequency.FREQ_FROM_IMAGE; kind != 0 && kind < std::size(kImages))
        m_frequency.SetTextImage(g_hAppResDLL, kImages[kind], kImageCharacters[kind]);
    const bool hasUnit = !frequency.UNIT_RECT.IsEmpty();
    // With a unit beside it the number is set to the right, so it stays next to the unit as its
    // length changes; alone it is centred.
    m_frequency.SetTextFormat(hasUnit ? qv::kLeftLine | DT_RIGHT : qv::kCenteredLine);
    qv::SetTextStyle(m_frequency, frequency.FREQ_TXT_PARAM);
    m_frequency.SetText(qv::radio::FrequencyText(m_current));
    JoinConsole(m_frequency, frequencyInConsole);
    // The place is worked out even for an empty rectangle, but hasUnit is tested first and then
    // nothing is created.
    if (const auto unitAt = PlaceOf(frequency.UNIT_RECT, frequencyInConsole);
        hasUnit
        && m_frequencyUnit.Create(m_hWnd, {.bkgndDC = unitAt.background,
                                           .bkgndOffset = unitAt.offset,
                                           .rect = unitAt.rect,
                                           .style = BUTTON_STYLE_LABEL})) {
        m_frequencyUnit.DisableFocus();
        m_frequencyUnit.SetTextFormat(qv::kLeftLine);
        qv::SetTextStyle(m_frequencyUnit, frequency.UNIT_TXT_PARAM);
        m_frequencyUnit.SetText(qv::radio::kMegahertz);
        JoinConsole(m_frequencyUnit, frequencyInConsole);
    }

    const auto& shown = m_ui.CHNL_SHOWN;
    const BUTTON_RES shownLook{.module = g_hAppResDLL, .normal = IDB_FMPLY_CHANNEL_SHOWN};
    const auto shownAt = PlaceOf(shown.AREA, shown.ADD_TO_CONSOLE != 0);
    if (!shown.AREA.IsEmpty()
        && m_channelShown.Create(m_hWnd,
                                 {.bkgndDC = shownAt.background,
                                  .bkgndOffset = shownAt.offset,
                                  .rect = shownAt.rect,
                                  .style = BUTTON_STYLE_LABEL},
                                 &shownLook)) {
        m_channelShown.DisableFocus();
        m_channelShown.SetTextFormat(qv::kLeftLine);
        qv::SetTextStyle(m_channelShown, shown.TXT_PARAM);
        // Filled before the label joins the console, and without a redraw.
        UpdateChannelShown(false);
        JoinConsole(m_channelShown, shown.ADD_TO_CONSOLE != 0);
    }

    if (!m_console.CreateStateIcon(m_hWnd, m_bkgndDC.GetHdc(), m_ui.STATE_ICON, g_hAppResDLL, IDB_FMPLY_STATE_SILENT,
                                   m_stateIcon))
        qv::Log("CQV_FMPlayerDlg::OnInitDialog: the state icon could not be made!\r\n");
    return true;
}

// A layout without the button counts as success; false is kept for a button that was wanted and
// could not be created, which InitContent logs.
bool CQV_FMPlayerDlg::InitBtnRegion()
{
    const auto& region = m_ui.REGION;
    if (region.AREA.IsEmpty())
        return true;
    const BUTTON_RES look{.module = g_hAppResDLL,
                          .normal = IDB_FMPLY_REGION,
                          .focused = IDB_FMPLY_REGION + 1,
                          .pressed = IDB_FMPLY_REGION + 1};
    const auto at = PlaceOf(region.AREA, region.ADD_TO_CONSOLE != 0);
    if (!m_BtnRegion.Create(m_hWnd, {.bkgndDC = at.background, .bkgndOffset = at.offset, .rect = at.rect}, &look))
        return false;
    m_BtnRegion.AttachMessage(WM_FMPLY_REGION);
    // Outside the console no key reaches it, and a tap would leave a second focus beside the channel's.
    m_BtnRegion.DisableFocus(!g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG || !region.ADD_TO_CONSOLE);
    m_BtnRegion.SetTextFormat(qv::kCenteredLine);
    qv::SetTextStyle(m_BtnRegion, region.TXT_PARAM);
    UpdateRegionButton(false);
    JoinConsole(m_BtnRegion, region.ADD_TO_CONSOLE != 0);
    return true;
}

bool CQV_FMPlayerDlg::InitVolume()
{
    return m_console.CreateVolume(m_hWnd, m_ui.CONSOLE.VOLUME, m_Window.HasVolumeButton(), kVolumeDialog, m_volumeBtn,
                                  &m_volume, /*plated=*/true);
}

bool CQV_FMPlayerDlg::InitContainer()
{
    // A copy, so that emptying the record button's place leaves the layout in m_ui as it was read.
    std::array<RECT, FMPLY_BTN_NUM> places = m_ui.CONSOLE.BTN_RECT;
    // The entry is emptied and not removed, because places and kConsoleTable are matched by index.
    if (!m_ui.RECORD.SUPPORT_RECORD)
        places[FMPLY_BTN_RECORD] = {};
    return m_console.Create(m_hWnd, m_bkgndDC.GetHdc(), m_ui.CONSOLE.BKGND_RECT, g_hAppResDLL, places, kConsoleTable,
                            WM_FMPLY_CONSOLE);
}

void CQV_FMPlayerDlg::InitIconBar()
{
    CQV_Pub::InitPlayerWindowIconList(m_Window, kConsoleTable, qv::ListValues(m_ui.ICONBAR_ICON_LIST),
                                      qv::ListValues(m_ui.ICONBAR_ICON_ATLEFT), g_hAppResDLL);
}

// Lists the controls that the dialog has to draw itself. Optional ones that were not created are
// skipped, so callers need no checks of their own. The channel list is not among them; DrawContent
// updates it separately.
qv::ControlList CQV_FMPlayerDlg::Controls()
{
    qv::ControlList controls{};
    const std::array<CQV_CtnControl*, 5> all = {&m_BtnRegion, &m_frequency, &m_frequencyUnit, &m_channelShown,
                                                &m_stateIcon};
    for (CQV_CtnControl* control : all) {
        // The console draws and serves its own.
        if (control->IsValid() && !m_console.Holds(*control))
            controls.push_back(control);
    }
    return controls;
}

void CQV_FMPlayerDlg::DrawContent(HDC dc)
{
    // The text, the scale and the state icon show what is tuned, also after a tuning that was not shown at once,
    // as while the radio was out of sight.
    m_frequency.SetText(qv::radio::FrequencyText(m_current));
    UpdateStateIcon(false);
    // From here on the order is the drawing order: the list, the console, the remaining controls,
    // the scale's pointer and last the recording area, which is therefore on top.
    if (m_hasList)
        m_channels.Update(dc);
    m_console.Update(dc);
    for (CQV_CtnControl* control : Controls())
        control->Update(dc);
    DrawScale(dc);
    if (m_recording.IsRecording())
        m_recording.DrawArea(dc);
}

// Draws the pointer at the tuned frequency. With a dc it only adds the pointer, since the
// background is already there; without one it restores the scale's area in the window and draws
// the pointer afresh, which is how a single tuning is shown.
void CQV_FMPlayerDlg::DrawScale(HDC dc)
{
    const RECT& scale = m_ui.FREQ_RECT;
    if (!m_pointer.IsValid())
        return;
    const Band band = CurrentBand();
    // The invalid frequency, or 0, lies outside the band; it is moved to the nearer end so that
    // the unsigned subtraction below cannot go under zero.
    const DWORD frequency = band.Nearest(m_current);
    const SIZE pointer = m_ui.FREQ_BAR_SIZE;
    // The pointer's left edge travels the scale's width less its own, so its right edge stays on
    // the scale. A pointer wider than the scale gets no travel and stays at the left.
    const DWORD travel = static_cast<DWORD>(std::max<LONG>(scale.Width() - pointer.cx, 0));
    // At least 1, so that a band whose ends are equal does not divide by zero.
    const DWORD span = std::max<DWORD>(band.highest - band.lowest, 1);
    // Multiplied before dividing to keep the fraction. For a band from 8700 to 10800, a scale 220
    // wide and a pointer of 10, the frequency 9750 gives 1050 * 210 / 2100 = 105, the middle of
    // the travel.
    const int x = static_cast<int>((frequency - band.lowest) * travel / span);
    const RECT at = RECT::At(scale.left + x, scale.top, pointer.cx, pointer.cy);
    m_pointerX = x;

    if (dc) {
        CQV_Image::DrawAlphaBitmap(dc, m_pointer.Data(), at);
        return;
    }
    const qv::WindowDC window(m_hWnd);
    if (!m_workDC.IsValid()) {
        // Without a work surface the old pointer is wiped in the window itself and the new one
        // drawn over it, so the bare track may show for a moment.
        BitBlt(window, scale.left, scale.top, scale.Width(), scale.Height(), m_bkgndDC.GetHdc(), scale.left, scale.top);
        CQV_Image::DrawAlphaBitmap(window, m_pointer.Data(), at);
        return;
    }
    // The track and the pointer are put together out of sight and reach the window in one copy,
    // which avoids flicker.
    m_workDC.BitBlt(scale.left, scale.top, scale.Width(), scale.Height(), m_bkgndDC, scale.left, scale.top);
    CQV_Image::DrawAlphaBitmap(m_workDC.GetHdc(), m_pointer.Data(), at);
    BitBlt(window, scale.left, scale.top, scale.Width(), scale.Height(), m_workDC.GetHdc(), scale.left, scale.top);
}

void CQV_FMPlayerDlg::OnPubDialog(WPARAM param, LPARAM dialog)
{
    m_channels.FreeTempMemory();
    // The radio's own volume display has the first say; only a dialog it does not take goes on to
    // the common ones.
    if (m_ui.CONSOLE.VOLUME.PopOwnVolume(m_hWnd, dialog))
        return;
    CQV_Pub::PopPubDlg(m_hWnd, param, dialog);
}

// The controls were given finished colour values when they were made, so each has to be given the
// new ones here. The list's pair must match the one in InitListCtrl.
void CQV_FMPlayerDlg::OnTextColorChanged()
{
    m_Window.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.TITLE_TXT_PARAM.color),
                          CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.ICONBAR_TXT_PARAM.color));
    m_channels.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->COM.DEF_TXT_NOR_CL),
                            CQV_Pub::GetSysColor(g_pCoreUI->COM.DEF_TXT_FOC_CL));
    const COLORREF state = CQV_Pub::GetSysColor(g_pCoreUI->BTN.DEF_TXT_NOR_CL);
    m_stateIcon.SetTextColor(state, state, state, state);
    // A hidden radio shows the new colours when it is shown again.
    if (IsWindowVisible())
        Redraw();
}

// The first erase paints the window and then starts the radio, so the screen is drawn before the
// receiver is opened. Every later one only brings the volume up to date and paints.
void CQV_FMPlayerDlg::EraseBkgnd()
{
    qv::KeepCameraKeysAway();
    if (!m_firstErase) {
        // The common volume may have changed while another window was in front, so both volume
        // controls take it before they are drawn.
        m_volume.SetVolume(g_PubSetting.VOLUME);
        m_volumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
        MainDialog::EraseBkgnd();
        return;
    }
    // Cleared before any work is done, so an erase that comes during OnFirstErase takes the
    // ordinary path and does not open the receiver twice.
    m_firstErase = false;
    MainDialog::EraseBkgnd();
    OnFirstErase();
}

void CQV_FMPlayerDlg::OnFirstErase()
{
    // The receiver's gain follows the device's volume from now until the radio ends.
    CQV_DeviceAPI::AttachFmVolume(true);
    // Sets the volume and balance to the values they already have, so that the receiver attached
    // just before starts with them.
    CQV_DeviceAPI::SetVolume(CQV_DeviceAPI::GetVolume(), CQV_DeviceAPI::GetBalance(), false);
    // Messages to the user are posted, so they appear after this erase has finished. A receiver
    // that does not open is reported alone; the earphone is looked at only after a successful
    // opening.
    if (!qv::Succeeded(m_FmAPI.Open(), "CQV_FMPlayerDlg::OnInitDialog: m_FmAPI.Open() return FALSE!\r\n"))
        PostMessage(WM_FMPLY_ERROR_MSG, kOpenFmFailed);
    else if (g_AppConfig.FMPLY.CHECK_EARPHONE && !CQV_TopBar::GetValue(TOPBAR_EARPHONE)) {
        qv::Log("CQV_FMPlayerDlg::OnInitDialog: Earphone is not inserted!\r\n");
        // A missing earphone is reported but does not stop the start: the receiver stays open and
        // the channel below is still tuned.
        PostMessage(WM_FMPLY_ERROR_MSG, kInsertEarphone);
    }
    // An empty table starts nothing here, so the radio stays silent until a search or an entry
    // supplies a channel.
    if (m_FmAPI.IsValid() && ChannelCount() > 0) {
        // No refresh is needed for the text and the scale, because the paint before this call
        // already showed m_current. Only the state icon changes once the receiver plays, so it is
        // updated by itself.
        Tune(m_current, false);
        UpdateStateIcon(true);
    }
    m_volume.SetVolume(g_PubSetting.VOLUME);
}

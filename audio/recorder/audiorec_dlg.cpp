/*
 * Runs the recorder's main window. Commands arrive as messages, and the handlers registered in the
 * constructor carry them out, some of them depending on m_state. InitContent builds the controls
 * on the background held in m_bkgndDC, with the console first, because labels and volume may
 * become part of it. The recording device and the waveform are set up later, in the first
 * EraseBkgnd. A layout without a screen makes no controls and goes straight on to record. The list
 * draws its rows from m_files, so the two have to change together.
 */
#include "audio/recorder/audiorec_dlg.h"

#include "apppub/media/media_api.h"
#include "apppub/media/media_lib.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_constants.h"
#include "audio/recorder/images.h"
#include "audio/recorder/messages.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/window/window.h"
#include "skeleton/console.h"

namespace {

constexpr UINT kFilterFlags = PRETRANS_PASS_STANDBY_KEY | PRETRANS_PASS_PUB_DLG | PRETRANS_PASS_RETURN_HOME;
constexpr UINT kFrameMsDefault = 200;
/// A line of text is half as high again as its letters.
constexpr int kLineSpacing = 150;
constexpr int kPercent = 100;

/// The console's table; the icon bar takes its buttons from the same rows.
constexpr std::array<BUTTON_RES_CAP, ADOREC_BTN_NUM> kConsoleTable = {{
    {"POP_MENU_RECT", WM_PUB_POP_MENU, IDB_ADOREC_POP_MENU, IDB_ADOREC_POP_MENU + 1, IDB_ADOREC_POP_MENU + 1},
    {"RECORD_RECT", WM_ADOREC_RECORD, IDB_ADOREC_RECORD, IDB_ADOREC_RECORD + 1, IDB_ADOREC_RECORD + 1},
    {"PLAY_RECT", WM_ADOREC_PLAY, IDB_ADOREC_PLAY, IDB_ADOREC_PLAY + 1, IDB_ADOREC_PLAY + 1},
    {"STOP_RECT", WM_ADOREC_STOP, IDB_ADOREC_STOP, IDB_ADOREC_STOP + 1, IDB_ADOREC_STOP + 1},
    {"DELETE_RECT", WM_ADOREC_DELETE, IDB_ADOREC_DELETE, IDB_ADOREC_DELETE + 1, IDB_ADOREC_DELETE + 1},
    {"RENAME_RECT", WM_PUB_FILE_RENAME, IDB_ADOREC_RENAME, IDB_ADOREC_RENAME + 1, IDB_ADOREC_RENAME + 1},
    {"FILE_ATTR_RECT", WM_ADOREC_ATTRIBUTE, IDB_ADOREC_ATTRIBUTE, IDB_ADOREC_ATTRIBUTE + 1, IDB_ADOREC_ATTRIBUTE + 1},
    {"QUALITY_RECT", WM_ADOREC_QUALITY, IDB_ADOREC_QUALITY, IDB_ADOREC_QUALITY + 1, IDB_ADOREC_QUALITY + 1},
}};

} // namespace

CQV_AudioRecDlg::CQV_AudioRecDlg(const ADOREC_UI& ui, DWORD& sortType)
    : MainDialog({.name = "CQV_AudioRecDlg",
                  .title = kTitle,
                  .slideId = qv::kMainDialogId,
                  .filterFlags = kFilterFlags,
                  .ownsVolumeKeys = true},
                 {ui, "ADOREC", u"AdoRec_Bkgnd"}),
      m_ui(ui), m_sortType(sortType), m_notifyMessage(MediaLib_NotifyMessage())
{
    // Registers a command that runs only when the first word is 0; other codes under the same
    // message are dropped. The action is copied into the handler, since it is called long after
    // the constructor has returned.
    const auto command = [this](UINT message, auto action) {
        On(message, [action](WPARAM wParam, LPARAM lParam) {
            if (wParam == 0)
                action(lParam);
        });
    };
    command(WM_ADOREC_QUALITY, [this](LPARAM) { OnQuality(); });
    command(WM_ADOREC_RECORD, [this](LPARAM lParam) { OnRecordCommand(lParam); });
    command(WM_ADOREC_PLAY, [this](LPARAM) { OnPlay(); });
    command(WM_ADOREC_STOP, [this](LPARAM silent) { OnStop(silent); });
    command(WM_ADOREC_SORT, [this](LPARAM) { OnSort(); });
    command(WM_ADOREC_DELETE, [this](LPARAM) { OnDelete(); });
    command(WM_PUB_FILE_RENAME, [this](LPARAM) { OnRename(); });
    command(WM_ADOREC_ATTRIBUTE, [this](LPARAM) {
        // The focused item is asked for only once there is a recording for it to mean.
        if (HasARecordingToActOn())
            CQV_FileManage::ShowFileAttributeMsgBox(m_files, m_list.GetFocItemID());
    });
    On(WM_ADOREC_FILE_LIST, [this](WPARAM code, LPARAM) {
        if (code != CTL_NOTIFY_CLICK)
            return;
        // Stop and play are posted, not called, and posted messages arrive in order: the old
        // recording has ended before the clicked one starts.
        if (m_state == ADOREC_PLAYING)
            PostMessage(WM_ADOREC_STOP);
        // The stop is still waiting in the queue, so the state can be ADOREC_PLAYING here as well
        // as ADOREC_READY. In other states, such as recording, a click starts nothing.
        if (m_state == ADOREC_READY || m_state == ADOREC_PLAYING)
            PostMessage(WM_ADOREC_PLAY);
    });
    On(WM_ADOREC_SEEK, [this](WPARAM code, LPARAM position) { OnSeek(code, position); });
    // This message is the one handed to m_RecordAPI in EraseBkgnd. It brings the number of bytes
    // and the index of the data, which are written to the file from the window's own thread.
    On(WM_ADOREC_REC_DATA, [this](WPARAM bytes, LPARAM index) { m_RecordAPI.WriteAudioFile(bytes, index); });
    On(WM_PUB_POP_MENU, [this](WPARAM code, LPARAM position) {
        if (code == 0)
            OnPopMenu(position);
    });
    On(WM_PUB_POCKET_MODE, [this](WPARAM, LPARAM) { qv::EnterPocketMode(m_hWnd); });
    On(WM_PUB_RETURN_HOME, [this](WPARAM, LPARAM) { PostMessage(WM_PUB_CLOSE_WND, 0, kCloseToDesktop); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) { OnPubDialog(param, dialog); });
    On(WM_PUB_VOLUME_CHANGED, [this](WPARAM code, LPARAM volume) {
        if (code == CTL_NOTIFY_CHANGED && m_volumeBtn.IsValid())
            m_volumeBtn.UpdateVolumeText(static_cast<UINT>(volume), true);
    });
}

void CQV_AudioRecDlg::OnPubDialog(WPARAM param, LPARAM dialog)
{
    m_list.FreeTempMemory();
    // A layout with its own volume display may have dealt with the request already; the shared
    // dialog then stays away.
    if (m_ui.CONSOLE.VOLUME.PopOwnVolume(m_hWnd, dialog))
        return;
    if (m_ui.NO_UI_MODE && dialog == PUB_DLG_USB_ATTACH) {
        CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, PUB_DLG_USB_ATTACH);
        // While a recording runs, USB is turned off; in any other state the connection goes ahead.
        if (qv::recorder::IsRecording(m_state))
            CQV_DeviceAPI::EnableUSBFunction(false);
        else
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
    }
    CQV_Pub::PopPubDlg(m_hWnd, param, dialog);
}

CQV_AudioRecDlg::~CQV_AudioRecDlg()
{
    // The waveform holds a pointer to m_RecordAPI since InitWaveForm, so it has to let go before
    // that is shut down.
    m_waveForm.UnInit();
    // Playback runs through static calls, so the end of this object's members would not stop it.
    if (qv::recorder::IsPlaying(m_state))
        CQV_AudioAPI::Stop();
    m_RecordAPI.UnInit();
}

bool CQV_AudioRecDlg::IsForeground() const
{
    return GetForegroundWindow() == m_hWnd;
}

void CQV_AudioRecDlg::DrawBackground()
{
    // The base draws first, and the panels go on top of it.
    MainDialog::DrawBackground();
    const auto& styles = m_ui.BKGND_STYLES;
    if (qv::HasAreaPanels(styles[ADOREC_UI::kDialogArea])) {
        DrawPanel(m_ui.FILELIST.BKGND_RECT, styles[ADOREC_UI::kFileListArea], u"AdoRec_FileList_Bkgnd");
        DrawPanel(m_ui.CONSOLE.BKGND_RECT, styles[ADOREC_UI::kConsoleArea], u"AdoRec_Console_Bkgnd");
    }
    // The waveform's area does not depend on the dialog's style, unlike the two panels above: it
    // is drawn whenever it has a rectangle.
    if (const RECT& wave = m_ui.WAVEFORM.BKGND_RECT; !wave.IsEmpty()) {
        if (styles[ADOREC_UI::kWaveArea] == DLG_BKGND_APP_IMAGE)
            CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_ADOREC_WAVE_BKGND, wave, g_hAppResDLL);
        else
            DrawPanel(wave, styles[ADOREC_UI::kWaveArea], u"AdoRec_Wave_Bkgnd");
    }
}

bool CQV_AudioRecDlg::InitContent()
{
    qv::KeepCameraKeysAway();
    if (m_ui.NO_UI_MODE) {
        SwitchRecordLed(true);
        // Set before the listing is read, which is sorted by this word.
        m_sortType = FILE_SORT_BY_TIME;
        LoadFileList();
        // The recording device is set up in EraseBkgnd, so the command must not arrive before that
        // has run.
        PostAfterErase(WM_ADOREC_RECORD);
        return true;
    }
    // Without the console or the labels the window cannot go on. The volume and the list below are
    // less vital: their failure is logged and the rest is still built.
    if (!Step("InitContainer", InitContainer()) || !InitLabels())
        return false;
    if (!InitVolume())
        qv::Log("CQV_AudioRecDlg::InitContainer: the volume could not be made!\r\n");
    // Also false when the layout has no rectangle for the list, so the later code asks HasList
    // before it uses the control.
    if (!Step("InitListCtrl", InitListCtrl()))
        qv::Log("CQV_AudioRecDlg::OnInitDialog: runs without a file list\r\n");
    CQV_Pub::InitPlayerWindowIconList(m_Window, kConsoleTable, qv::ListValues(m_ui.ICONBAR_ICON_LIST),
                                      qv::ListValues(m_ui.ICONBAR_ICON_ATLEFT), g_hAppResDLL);
    // Leaving by the frame's button is the user's: a recording is not stopped without asking.
    m_Window.AttachExitBtnMessage(WM_PUB_CLOSE_WND, kCloseByUser);
    // With this flag the window appears first, and the files are listed in EraseBkgnd once the
    // recording device is up.
    m_listDeferred = g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST] != 0;
    if (!m_listDeferred)
        LoadFileList();
    UpdateButtons(false);
    UpdateStateIcon(false);
    UpdateFileName(false);
    ShowIdleTimeBar(false);
    return true;
}

bool CQV_AudioRecDlg::InitContainer()
{
    const auto& console = m_ui.CONSOLE;
    // A copy, because the quality button's place may be blanked below while the layout keeps it as
    // read.
    std::array<RECT, ADOREC_BTN_NUM> places = console.BTN_RECT;
    if (!console.QUALITY_ADD_CONSOLE) {
        // Blanked so that the console makes no second quality button beside the one created here.
        places[ADOREC_BTN_QUALITY] = {};
        const RECT& own = console.BTN_RECT[ADOREC_BTN_QUALITY];
        BUTTON_RES look{.module = g_hAppResDLL};
        CQV_Button::InitButtonResBy_CAP(look, kConsoleTable[ADOREC_BTN_QUALITY]);
        // An empty rectangle means a layout without this button, which is no failure; m_ownQuality
        // then stays null.
        if (!own.IsEmpty()
            && !CQV_Button::SafeNewPButton(m_ownQuality, m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = own}, &look,
                                           WM_ADOREC_QUALITY))
            return false;
        // Outside the console no key reaches it, and a tap would leave a focus beside the console's.
        if (m_ownQuality)
            m_ownQuality->DisableFocus();
    }
    if (!m_console.Create(m_hWnd, m_bkgndDC.GetHdc(), console.BKGND_RECT, g_hAppResDLL, places, kConsoleTable,
                          WM_ADOREC_CONSOLE))
        return false;
    // Finds the button wherever it was made, in the console or on its own, and gives null if the
    // layout has none.
    if (CQV_Button* quality = Button(ADOREC_BTN_QUALITY)) {
        quality->SetTextFormat(qv::kCenteredLine);
        qv::SetTextStyle(*quality, console.QUALITY_TXT_PARAM);
        quality->SetText(QualityName(g_PubSetting.REC_QUALITY));
    }
    return true;
}

// Only the time bar decides the result. The window also works without a state icon or a file name,
// so their failure does not count.
bool CQV_AudioRecDlg::InitLabels()
{
    const GUI_IMAGE firstState = m_ui.STATE_ICON_SPECIAL_RES ? IDB_ADOREC_STATE_READY : IDB_ADOREC_PLAY;
    if (!m_console.CreateStateIcon(m_hWnd, m_bkgndDC.GetHdc(), m_ui.STATE_ICON, g_hAppResDLL, firstState, m_stateIcon))
        qv::Log("CQV_AudioRecDlg::OnInitDialog: the state icon could not be made!\r\n");
    if (const RECT& rect = m_ui.FILE_NAME_RECT; !rect.IsEmpty()) {
        const bool inConsole = m_ui.FILE_NAME_ADD_CONSOLE != 0;
        // Gives the rectangle, the background and the offset into it that fit the label's
        // surroundings, the console or the window.
        const auto at = m_console.PlaceOf(rect, inConsole, m_bkgndDC.GetHdc());
        if (m_fileName.Create(
                m_hWnd,
                {.bkgndDC = at.background, .bkgndOffset = at.offset, .rect = at.rect, .style = BUTTON_STYLE_LABEL})) {
            m_fileName.DisableFocus();
            m_fileName.SetTextFormat(qv::kCenteredLine);
            qv::SetTextStyle(m_fileName, m_ui.FILE_NAME_TXT_PARAM);
            // Once joined, the label is drawn by the console, and Controls leaves it out.
            m_console.JoinIf(m_fileName, inConsole);
        }
    }
    return InitTimeBar();
}

bool CQV_AudioRecDlg::InitTimeBar()
{
    const auto& console = m_ui.CONSOLE;
    // A layout without a time bar is a success, not a failure that would end InitContent.
    if (console.TIME_PROG_RECT.IsEmpty())
        return true;
    const TIMEPROG_PARAM param{.bkgndDC = m_bkgndDC.GetHdc(),
                               .rect = console.TIME_PROG_RECT,
                               .posTextRect = console.PROG_POS_TXT_RECT.ToRect(),
                               .durTextRect = console.PROG_DUR_TXT_RECT.ToRect(),
                               .barRect = console.PROG_BKGND_RECT.ToRect(),
                               .thumbSize = console.PROG_BAR_SIZE,
                               .trackHeight = console.PROG_BAR_BKGND_CY,
                               .margin = console.PROG_BAR_MARGIN};
    const TIMEPROG_RES images{.module = g_hAppResDLL,
                              .posTextBkgnd = IDB_ADOREC_PROG_TEXT,
                              .durTextBkgnd = IDB_ADOREC_PROG_TEXT,
                              .track = IDB_ADOREC_PROG_TRACK,
                              .fill = IDB_ADOREC_PROG_FILL,
                              .thumb = IDB_ADOREC_PROG_THUMB};
    if (!m_timeBar.Create(m_hWnd, param, &images))
        return false;
    m_timeBar.AttachMessage(WM_ADOREC_SEEK);
    m_timeBar.AutoDsblSendMsg();
    // Nothing plays yet, so the bar starts with its seek messages turned off.
    m_timeBar.DisableSendMsg(true);
    m_timeBar.DisableFocus();
    m_timeBar.SetTextColor(CQV_Pub::GetSysColor(console.POS_TXT_PARAM.color),
                           CQV_Pub::GetSysColor(console.DUR_TXT_PARAM.color));
    m_timeBar.SetTextFontSize(console.POS_TXT_PARAM.fontSize, console.DUR_TXT_PARAM.fontSize);
    return true;
}

bool CQV_AudioRecDlg::InitVolume()
{
    // The volume bar is for playback: without SUPPORT_PLAY a null pointer is passed in its place.
    return m_console.CreateVolume(m_hWnd, m_ui.CONSOLE.VOLUME, m_Window.HasVolumeButton(), kVolumeDialog, m_volumeBtn,
                                  m_ui.SUPPORT_PLAY ? &m_volume : nullptr, /*plated=*/true);
}

bool CQV_AudioRecDlg::InitListCtrl()
{
    const RECT& rect = m_ui.FILELIST.LIST_RECT;
    if (rect.IsEmpty())
        return false;
    if (!m_list.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Mode = LISTCTRL_ICON_LEFT, .Rect = rect}))
        return false;
    m_list.AttachMessage(WM_ADOREC_FILE_LIST);
    m_list.SetEmptyPicture(g_hAppResDLL, IDB_ADOREC_EMPTY_LIST);
    const auto empty = [](std::string_view key) { return g_AppLangIni.ReadText("EMPTY_LIST", key); };
    m_list.SetEmptyText(empty("RECORDINGS"), empty("RECORDINGS_HOW"));
    // The callback looks each row up in m_files by its index, so the listing must not change while
    // the list draws.
    m_list.RegisterDrawItemCBFunc([this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
        // A mode of the columns other than 0 shows the size and the date beside the name.
        const auto [mode, gap, sizeWidth, dateWidth] = m_ui.FILELIST.MULTI_COL_PARAM;
        if (item.Part == LISTCTRL_PART_TEXT && mode != FILE_COLUMNS::NameOnly)
            return CQV_FileManage::DrawFileTextMultiCol(surface, item, m_files, {mode, gap, sizeWidth, dateWidth});
        if (item.Part == LISTCTRL_PART_TEXT)
            return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_files);
        // Whatever part is not text gets the icon of the file's type.
        return CQV_FileManage::DrawFileTypeIcon(surface, item.Rect, m_files.GetFileTypeIconByID(item.Index));
    });
    return true;
}

bool CQV_AudioRecDlg::InitWaveForm()
{
    const auto& wave = m_ui.WAVEFORM;
    // No area for the waveform is a valid layout, so this counts as success.
    if (wave.BKGND_RECT.IsEmpty())
        return true;
    const auto image = [](std::u16string_view name) {
        // No separator is put between folder and name, so the folder has to end with one.
        return qv::Format(u"%s%s.%s", CQV_Pub::GetUiDir(ALPHABMP_DIR), name, u"abm");
    };
    const WAVEFORM_PARAM param{.BAR_RECT = wave.BAR_RECT,
                               .BAR_NUM = wave.BAR_NUM,
                               .BOT_SIZE = wave.BOT_SIZE,
                               .BOT_ICON_SIZE = wave.BOT_ICON_SIZE,
                               .TOP_ICON_SIZE = wave.TOP_ICON_SIZE,
                               .BAR_GAP = wave.BAR_GAP,
                               .barImagePath = image(u"AdoRec_Wave_Bar_Bot"),
                               .markerImagePath = image(u"AdoRec_Wave_Bar_Top")};
    // The waveform is given the address of m_RecordAPI, so EraseBkgnd calls this only after that
    // has been set up.
    return m_waveForm.Init(m_hWnd, param, &m_RecordAPI);
}

void CQV_AudioRecDlg::LoadFileList()
{
    // The list's thread draws the names from the listing.
    m_list.StopAutoDraging();
    m_files.RemoveAll();
    m_files.Load(CQV_Pub::GetAppDir(ADOREC_DIR) + u"*.*", FILE_TYPE_AUDIO, static_cast<FILE_SORT_TYPE>(m_sortType),
                 false);
    // Without a list control, as in NO_UI_MODE, the listing alone is what the caller needs.
    if (!HasList())
        return;
    m_list.RemoveAllItems();
    // The number of rows has to equal the number of files, or the drawing callback would ask
    // m_files for an index it does not have.
    m_list.SetTotalNumber(m_files.GetCount());
}

// Collects the controls that the window itself must draw. Which these are depends on the layout,
// so they are gathered anew at each call.
qv::ControlList CQV_AudioRecDlg::Controls()
{
    qv::ControlList controls{};
    if (m_ownQuality)
        controls.push_back(m_ownQuality.get());
    const std::array<CQV_CtnControl*, 3> others = {&m_stateIcon, &m_fileName, &m_timeBar};
    for (CQV_CtnControl* control : others) {
        // The console draws and serves its own.
        if (control->IsValid() && !m_console.Holds(*control))
            controls.push_back(control);
    }
    return controls;
}

CQV_Button* CQV_AudioRecDlg::Button(ADOREC_CONSOLE_BTN row) const
{
    // A quality button of its own goes before the console's row, whose place was blanked in that
    // case.
    return row == ADOREC_BTN_QUALITY && m_ownQuality ? m_ownQuality.get() : m_console.Button(row);
}

void CQV_AudioRecDlg::DrawContent(HDC dc)
{
    if (HasList())
        m_list.Update(dc);
    m_console.Update(dc);
    for (CQV_CtnControl* control : Controls())
        control->Update(dc);
    DrawWaitingWave(dc);
}

void CQV_AudioRecDlg::DrawWaitingWave(HDC dc)
{
    const auto& wave = m_ui.WAVEFORM;
    const RECT& bars = wave.BAR_RECT;
    // The resting picture belongs to the ready state only; in the others this area is left alone.
    if (m_state != ADOREC_READY || bars.IsEmpty() || m_ui.NO_UI_MODE)
        return;
    // Called without a surface, it draws straight to the window. The temporary lives until the
    // inner call returns, so its surface stays valid throughout.
    if (!dc) {
        DrawWaitingWave(qv::WindowDC(m_hWnd));
        return;
    }
    // The background goes back first, or the new time would be written over the old one.
    BitBlt(dc, bars.left, bars.top, bars.Width(), bars.Height(), m_bkgndDC.GetHdc(), bars.left, bars.top);
    // At rest the bars lie flat, and above them stands the time there is room for.
    const COLORREF floorColor = CQV_Pub::GetSysColor(wave.CAPTION_TXT_PARAM.color);
    // BAR_NUM is 0 when the layout does not give it; at least one bar keeps the width below from
    // being only a negative gap.
    const int count = std::max<int>(wave.BAR_NUM, 1);
    const int pitch = wave.BOT_SIZE.cx + wave.BAR_GAP.cx;
    // Centres the row; the gap after the last bar does not count. Ten bars of 6 with gaps of 2
    // have a pitch of 8 and take 10 * 8 - 2 = 78, so in a width of 100 the first starts 11 from
    // the left.
    const int left = bars.left + (bars.Width() - (count * pitch - wave.BAR_GAP.cx)) / 2;
    for (int bar = 0; bar < count; ++bar)
        FillRect(dc,
                 RECT::At({left + bar * pitch, bars.bottom - wave.BOT_ICON_SIZE.cy},
                          SIZE{wave.BOT_SIZE.cx, wave.BOT_ICON_SIZE.cy}),
                 floorColor);
    const DWORD room = m_RecordAPI.GetMaxRecDuration(REC_FILE_MP3, CQV_Pub::GetAppDir(NAND_FLASH_DIR), 0);
    const auto lineOf = [](const QV_TXT_PARAM& text) {
        const auto& heights = g_pCoreUI->FONT.CY_LIST;
        // A font size beyond the list gets no height instead of reading past its end. Multiplying
        // comes first, as the division drops the remainder: letters 15 high give 2250 / 100 = 22.
        return text.fontSize < heights.size() ? heights[text.fontSize] * kLineSpacing / kPercent : 0;
    };
    const int captionCy = lineOf(wave.CAPTION_TXT_PARAM), roomCy = lineOf(wave.ROOM_TXT_PARAM);
    // Centres both lines in the space above the flat bars. With a height of 100, bars of 10 and
    // lines of 30 and 20, 40 is left over and the caption starts 20 down.
    const int top = bars.top + (bars.Height() - wave.BOT_ICON_SIZE.cy - captionCy - roomCy) / 2;
    const auto draw = [&](std::u16string_view text, const QV_TXT_PARAM& look, int y, int cy) {
        CTL_DrawText(dc, text, RECT{bars.left, y, bars.right, y + cy}, CQV_Pub::GetSysColor(look.color), look.fontSize,
                     qv::kCenteredLine);
    };
    draw(Text("ROOM_TO_RECORD"), wave.CAPTION_TXT_PARAM, top, captionCy);
    draw(CQV_Time::ConvertSecondsToHHMMSS(room, HHMMSS_UNPADDED), wave.ROOM_TXT_PARAM, top + captionCy, roomCy);
}

void CQV_AudioRecDlg::EraseBkgnd()
{
    qv::KeepCameraKeysAway();
    // The volume may have changed while another window was in front, so both displays take it from
    // the shared setting again.
    m_volume.SetVolume(g_PubSetting.VOLUME);
    m_volumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
    MainDialog::EraseBkgnd();
    // The rest runs once: after the device has been set up, each further erase ends here.
    if (m_RecordAPI.IsValid())
        return;
    // A frame duration of 0 in the configuration means the default of 200.
    const UINT frameMs = g_AppConfig.ADOREC.FRAME_DURATION ? g_AppConfig.ADOREC.FRAME_DURATION : kFrameMsDefault;
    // The device gets two messages of this window: one for recorded data, and the stop command, so
    // that it can end a recording through the same handler as the button.
    if (!qv::Succeeded(m_RecordAPI.Init(m_hWnd, frameMs, WM_ADOREC_REC_DATA, WM_ADOREC_STOP),
                       "CQV_AudioRecDlg::OnInitDialog: m_RecordAPI.Init() return FALSE!\r\n")) {
        // Posted, so that the erase in progress finishes before the window closes.
        PostMessage(WM_PUB_CLOSE_WND);
        return;
    }
    // Comes after Init, because the waveform works on the device. If it fails, recording goes on
    // without it.
    if (!m_ui.NO_UI_MODE)
        qv::Succeeded(InitWaveForm(), "CQV_AudioRecDlg::OnInitDialog: InitWaveForm() return FALSE!\r\n");
    if (m_listDeferred) {
        // Cleared before loading, so that the listing is put off only once.
        m_listDeferred = false;
        LoadFileList();
        m_list.Update();
        // The buttons were last updated in InitContent, before any file was listed.
        UpdateButtons();
    }
}

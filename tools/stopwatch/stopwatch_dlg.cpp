/*
 * Runs the stopwatch screen as a machine of three states, Reset, Stopped and Running, which Enter
 * alone changes. Icons and keys post the same messages, whose handlers call Enter or TakeLap. A
 * timer runs from start to end of the dialog and moves the time on while the state is Running.
 * Laps take the time last shown, from m_elapsedMs, and go either to the end of the list or into
 * rows made beforehand, as the layout says.
 */
#include "tools/stopwatch/stopwatch_dlg.h"

#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "platform/kernel/clock.h"
#include "tools/stopwatch/images.h"
#include "tools/stopwatch/time_text.h"

namespace {

enum : UINT {
    WM_STOPWATCH_START_STOP = 32869,
    WM_STOPWATCH_RESET = 32870,
    WM_STOPWATCH_LAP = 32871,
    WM_STOPWATCH_LIST = 32872
};
// 32869 is 0x8000 + 0x65, so these ids lie in the range from WM_APP on that Windows leaves to
// programs.
static_assert(WM_STOPWATCH_START_STOP == 0x8065);
static_assert(WM_STOPWATCH_RESET == 0x8066);
static_assert(WM_STOPWATCH_LAP == 0x8067);
static_assert(WM_STOPWATCH_LIST == 0x8068);

constexpr UINT kTickTimer = 100;

// HandleKey moves the focus on left and right alone, so a board without these keys also asks for
// turned directions.
UINT FilterFlagsForBoard()
{
    return g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY ? UINT{PRETRANS_PASS_PUB_DLG | PRETRANS_TURN_DIRECTIONS}
                                                  : UINT{PRETRANS_PASS_PUB_DLG};
}

} // namespace

CQV_StopWatchDlg::CQV_StopWatchDlg(const STOPWATCH_UI& ui)
    : MainDialog({.name = "CQV_StopWatchDlg", .slideId = qv::kMainDialogId, .filterFlags = FilterFlagsForBoard()},
                 {ui, "STOPWATCH", u"StopWatch_Bkgnd"}),
      m_ui(ui)
{
    OnClick(WM_STOPWATCH_START_STOP, [this] { Enter(m_state == State::Running ? State::Stopped : State::Running); });
    OnClick(WM_STOPWATCH_RESET, [this] { Enter(State::Reset); });
    OnClick(WM_STOPWATCH_LAP, [this] { TakeLap(); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialog) {
        m_laps.FreeTempMemory();
        // The public dialog alone shows a focus while it is open; the icon has it back after.
        const int focus = CTLLST_GetFocID(Icons());
        // One past the last icon is no control, so a change to it takes the focus away and gives
        // it to none.
        const int none = Icons().Count();
        if (focus >= 0)
            CTLLST_ChangeFocus(focus, none, Icons());
        CQV_Pub::PopPubDlg(m_hWnd, param, dialog);
        // An icon that got the focus in the meantime, as Enter may give it to the start icon,
        // keeps it.
        if (focus >= 0 && CTLLST_GetFocID(Icons()) < 0)
            CTLLST_ChangeFocus(none, focus, Icons());
    });
}

void CQV_StopWatchDlg::DrawBackground()
{
    MainDialog::DrawBackground();
    const BYTE style = m_ui.DLG_BKGND_STYLE;
    // With these styles the whole dialog has one background, and the areas' own would cover it.
    if (style == DLG_BKGND_APP_BITMAP || style == DLG_BKGND_APP_IMAGE || style == DLG_BKGND_TOOLBOX)
        return;
    // Each area has a style of its own, for the tool box's panel or for one of the program's pictures.
    const auto drawArea = [this](const STOPWATCH_UI::Area& area, std::u16string_view bitmap) {
        if (area.style == DLG_BKGND_TOOLBOX)
            DrawPanel(area.BKGND_RECT, area.style, bitmap);
        else
            CQV_Pub::DialogDrawAppABMP(m_bkgndDC, area.BKGND_RECT, bitmap, area.style, !CQV_Pub::CurUiIsDefultUI());
    };
    drawArea(m_ui.TIME_SHOW, u"StopWatch_Time_Bkgnd");
    drawArea(m_ui.TIME_LIST, u"StopWatch_List_Bkgnd");
    drawArea(m_ui.CONSOLE, u"StopWatch_Console_Bkgnd");
}

bool CQV_StopWatchDlg::InitContent()
{
    if (!Step("InitIcon", InitIcon()) || !Step("InitListTime", InitListTime())
        || !Step("InitTimeLabel", InitTimeLabel()))
        return false;
    // The timer starts once all controls exist, and ticks in every state; OnTimer ignores it
    // unless the watch runs.
    SetTimer(kTickTimer, m_ui.TIME_SHOW.TIME_OUT);
    return true;
}

bool CQV_StopWatchDlg::OnInitDialog()
{
    if (!MainDialog::OnInitDialog())
        return false;
    // With this setting the screen is kept on until OnCloseWnd; without it, Enter holds off the
    // standby while the watch runs.
    if (m_ui.UNSUPPORT_SCRSVR) {
        CQV_Pub::DisableAutoScrnSaver(true);
        CQV_Pub::DisableAutoKeyLock(true);
        CQV_Pub::DisableAutoStandby(true);
    }
    return true;
}

bool CQV_StopWatchDlg::InitIcon()
{
    const auto& console = m_ui.CONSOLE;
    const auto create = [&](CQV_Icon& icon, const RECT& rect, std::string_view caption, UINT message, UINT image) {
        // The start icon has no disabled picture: two after IDB_STOPWATCH_START (4011) is 4013,
        // the stop picture. It is also the one icon that begins enabled, as State::Reset wants it.
        const bool canBeDisabled = &icon != &m_start;
        const ICON_RES pictures =
            ICON_RES::Of(g_hAppResDLL, console.ICON_SIZE, image, image + 1, canBeDisabled ? image + 2 : 0);
        if (!icon.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect, .style = console.ICON_MODE}, &pictures))
            return false;
        const COLORREF color = console.ICON_TXT_PARAM.color;
        icon.SetText(Text(caption));
        icon.SetTextColor(color, color, color, g_pCoreUI->COM.DEF_TXT_DSBL_CL);
        icon.SetTextFontSize(console.ICON_TXT_PARAM.fontSize);
        icon.AttachMessage(message);
        icon.DisableDoubleClick();
        icon.Disable(canBeDisabled);
        return true;
    };
    return create(m_start, console.START_BTN_RECT, "ICON_START", WM_STOPWATCH_START_STOP, IDB_STOPWATCH_START)
           && create(m_reset, console.RESET_BTN_RECT, "ICON_RESET", WM_STOPWATCH_RESET, IDB_STOPWATCH_RESET)
           && create(m_lap, console.GET_BTN_RECT, "ICON_GET", WM_STOPWATCH_LAP, IDB_STOPWATCH_LAP)
           && m_start.Focused(true);
}

bool CQV_StopWatchDlg::InitListTime()
{
    const auto& layout = m_ui.TIME_LIST;
    // A row height of 0 in the layout means the list's plain look, with a scroll bar and without
    // row images.
    const bool skinned = layout.ITEM_CY != 0;
    LISTCTRL_PARAM param{.hBkgndDC = m_bkgndDC.GetHdc(),
                         .ItemCY = layout.ITEM_CY,
                         .Mode = LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_OFF,
                         .Rect = layout.LIST_RECT};
    LISTCTRL_ADVPM look{.ContentXMargin = g_pCoreUI->LSTCTL.CONTENT_XMARGIN,
                        .TextXMargin = g_pCoreUI->LSTCTL.TEXT_XMARGIN};
    if (!skinned) {
        param.Mode |= LISTCTRL_SCRBAR_ALWAYS;
    } else if (m_rowImages[0].CreateBitmapDataFromRes(IDB_STOPWATCH_ROW, g_hAppResDLL)
               && m_rowImages[1].CreateBitmapDataFromRes(IDB_STOPWATCH_ROW_FOCUSED, g_hAppResDLL)) {
        // The list draws the images of its rows only from pixels, never by their ids.
        look.NorItemImage = &m_rowImages[0].Data();
        look.SelItemImage = &m_rowImages[1].Data();
    }
    if (!m_laps.Create(m_hWnd, param, skinned ? &look : nullptr))
        return false;
    m_laps.AttachMessage(WM_STOPWATCH_LIST);
    // The newest lap, or the row the next one fills, is lit; the icons keep the keys.
    m_laps.HighlightFocusedItem();
    m_laps.SetTextFontSize(layout.TXT_PARAM.fontSize, layout.TXT_PARAM.fontSize);
    // An empty list says what will fill it.
    m_laps.SetEmptyText(Text("NO_LAPS"), {});
    ClearLaps();
    return true;
}

bool CQV_StopWatchDlg::InitTimeLabel()
{
    // TIME_FROM_IMAGE is the index: 1 and 2 name the characters in the digits' picture, in its
    // order. With 0, or 3 and above, the time is written in the font.
    constexpr std::u16string_view kImageCharacters[] = {u"", u"0123456789:", u"0123456789.:-/"};
    const auto& layout = m_ui.TIME_SHOW;
    if (!m_time.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = layout.TIME_RECT, .style = BUTTON_STYLE_LABEL}))
        return false;
    if (layout.TIME_FROM_IMAGE != 0 && layout.TIME_FROM_IMAGE < std::size(kImageCharacters))
        m_time.SetTextImage(g_hAppResDLL, IDB_STOPWATCH_DIGITS, kImageCharacters[layout.TIME_FROM_IMAGE]);
    m_time.SetTextFormat(qv::kCenteredLine);
    qv::SetTextStyle(m_time, layout.TIME_TXT_PARAM);
    m_time.SetText(TimeText(0));
    return true;
}

void CQV_StopWatchDlg::DrawContent(HDC dc)
{
    for (CQV_CtnControl* icon : Icons())
        icon->Update(dc);
    UpdateLaps(dc);
    m_time.Update(dc);
}

void CQV_StopWatchDlg::UpdateLaps(HDC dc)
{
    m_laps.Update(dc);
}

bool CQV_StopWatchDlg::HandleMessage(MSG& msg)
{
    // Keys go to the dialog first, as the menu, OK and exit keys have meanings here that the icons
    // and the list must not take over.
    return (PUB_IsKeyMessage(msg) && HandleKey(msg.wParam)) || CQV_Icon::IconListPreTranslateMessage(Icons(), msg)
           || m_laps.PreTranslateMessage(msg);
}

bool CQV_StopWatchDlg::HandleKey(WPARAM key)
{
    const auto& keys = g_AppConfig.KEY_MAPPING;
    // On a board with a play key, the menu key is for laps, and is used up even when none is
    // taken. Without a play key it clicks the focused icon, as OK does.
    if (key == keys.POPMENU_KEY && keys.PLAY_KEY != APP_KEY_NONE) {
        if (m_state == State::Running && HasRoomForLap())
            PostMessage(WM_STOPWATCH_LAP);
    } else if (key == keys.POPMENU_KEY || key == APP_KEY_OK) {
        ClickFocusedIcon();
    } else if (key == APP_KEY_LEFT || key == APP_KEY_RIGHT) {
        CQV_Icon::IconListMoveFocus(Icons(), key == APP_KEY_RIGHT);
    } else if (key == APP_KEY_ESC && m_state != State::Reset) {
        PostMessage(m_state == State::Running ? WM_STOPWATCH_START_STOP : WM_STOPWATCH_RESET);
    } else {
        return false;
    }
    return true;
}

void CQV_StopWatchDlg::ClickFocusedIcon()
{
    if (const int focus = CQV_Icon::IconListGetFocID(Icons()); focus >= 0)
        PostMessage(Icons()[focus]->GetMessageID());
}

// Brings icons, time and laps into line with the new state. Starting after a stop begins again at
// zero; it does not go on from the time shown. Stopping leaves time and laps standing to be read.
void CQV_StopWatchDlg::Enter(State state)
{
    m_state = state;
    const bool running = state == State::Running;
    const UINT image = running ? IDB_STOPWATCH_STOP : IDB_STOPWATCH_START;
    m_start.SetText(Text(running ? "ICON_STOP" : "ICON_START"));
    m_start.SetResource(image, image + 1);
    m_reset.Disable(state == State::Reset, true);
    m_lap.Disable(!running, true);
    // Disabling an icon can take its focus away, as when reset disables itself; without a focus
    // ClickFocusedIcon would do nothing.
    if (CQV_Icon::IconListGetFocID(Icons()) < 0)
        m_start.Focused(true);
    m_start.Update();

    if (state != State::Stopped) {
        // The count starts here, so the ticks spent in Stopped or Reset are not added to the new
        // run.
        m_lastUpdate = GetTickCount();
        ShowTime(0);
        ClearLaps();
        UpdateLaps();
    }
    if (!m_ui.UNSUPPORT_SCRSVR)
        CQV_Pub::DisableAutoStandby(running);
}

void CQV_StopWatchDlg::OnTimer(UINT)
{
    if (m_state != State::Running)
        return;
    // The time moves in steps of the period at least, and loses none of the ticks in between.
    const DWORD now = GetTickCount();
    // With a period of 50, a tick after 47 ms is passed over and m_lastUpdate stays, so a tick at
    // 97 ms adds all 97. The unsigned difference also holds when the tick count wraps: from
    // 0xFFFFFFF0 to 0x10 is 32 ms.
    if (now - m_lastUpdate < m_ui.TIME_SHOW.TIME_OUT)
        return;
    ShowTime(m_elapsedMs + (now - m_lastUpdate));
    m_lastUpdate = now;
}

void CQV_StopWatchDlg::ShowTime(DWORD ms)
{
    m_elapsedMs = ms;
    m_time.SetText(TimeText(ms), true);
}

// Empties the list and, for a static one, fills it with MAX_NUM numbered rows at zero time. The
// focus on the first row marks where TakeLap writes next.
void CQV_StopWatchDlg::ClearLaps()
{
    m_laps.RemoveAllItems();
    if (!m_ui.TIME_LIST.IS_STATIC_ALC)
        return;
    while (HasRoomForLap())
        m_laps.AddItem(LapText(m_laps.GetTotalNumber() + 1, m_ui.TIME_LIST.MAX_NUM, 0));
    m_laps.SetFocItem(0);
}

void CQV_StopWatchDlg::TakeLap()
{
    const int count = m_laps.GetTotalNumber();
    const int row = m_ui.TIME_LIST.IS_STATIC_ALC ? m_laps.GetFocItemID() : count;
    const std::u16string text = LapText(row + 1, m_ui.TIME_LIST.MAX_NUM, m_elapsedMs);
    if (m_ui.TIME_LIST.IS_STATIC_ALC) {
        m_laps.ModifyItem(row, text);
        // With 3 rows, the third lap goes to row 2 and the focus stays there, since min(3, 2) is
        // 2. A fourth lap then overwrites the third.
        m_laps.SetFocItem(std::min(row + 1, count - 1));
    } else {
        m_laps.AddItem(text);
        m_laps.SetFocItem(row);
        // An appended list that is full turns the lap icon off until Enter starts a new run and
        // turns it on again.
        m_lap.Disable(!HasRoomForLap(), true);
    }
    UpdateLaps();
}

void CQV_StopWatchDlg::OnCloseWnd(LPARAM lParam)
{
    if (m_ui.UNSUPPORT_SCRSVR) {
        CQV_Pub::DisableAutoScrnSaver(false);
        CQV_Pub::DisableAutoKeyLock(false);
    }
    // Released in both cases, as the standby may have been held off by OnInitDialog or by Enter.
    CQV_Pub::DisableAutoStandby(false);
    MainDialog::OnCloseWnd(lParam);
}

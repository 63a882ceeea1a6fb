// The AV-in recorder's schedule: a start day and time, and a length, entered in the number editor on the
// overlay. The desktop starts the recording at that time with WM_PUB_AVIN_RECORD.
#include "camera/avin/schedule_editor.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub_setting.h"
#include "camera/avin_schedule.h"
#include "camera/camera_dlg.h"
#include "camera/messages.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "core/util/time_util.h"

namespace {

// Each range is two five-character times run together, the lowest and the highest: 00:00 and 29:59
// here, 00:00 and 09:59 for the length.
constexpr std::u16string_view kStartRange = u"00:0029:59";
constexpr std::u16string_view kDurationRange = u"00:0009:59";
constexpr int kStartFocus = 4, kDurationFocus = 3;
constexpr std::size_t kTimeLength = 5;
// Menu positions, with 0 for "off". kLastDay must stay one more than kDaysAhead: item 6 starts
// five days from today.
constexpr WORD kToday = 1, kTomorrow = 2, kLastDay = 6;
constexpr int kDaysAhead = 5;
constexpr DWORD kSecondsPerMinute = 60;

// A reference into the public settings, so whatever is assigned through it changes the setting
// itself.
AVIN_REC_TIME_DATA& Schedule()
{
    return g_PubSetting.AVIN_REC_TIME;
}

} // namespace

void qv::camera::ScheduleEditor::Bind()
{
    // Passes the code on, since OnRecStartTime waits for a changed selection and not for a click
    // like the handlers below.
    m_dlg.On(WM_CAM_REC_START_TIME, [this](WPARAM code, LPARAM day) { OnRecStartTime(code, day); });
    m_dlg.On(WM_CAM_REC_START_TIME_OK, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK)
            OnRecStartTimeOK();
    });
    m_dlg.On(WM_CAM_REC_DURATION, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK)
            OnRecDuration();
    });
    m_dlg.On(WM_CAM_REC_DURATION_OK, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK)
            OnRecDurationOK();
    });
    // Start time and length have cancel messages of their own but share one handler, as nothing
    // has been stored by then.
    for (const UINT cancel : WM_CAM_EDIT_CANCEL) {
        m_dlg.On(cancel, [this](WPARAM code) {
            if (code == CTL_NOTIFY_CLICK)
                OnEditCancel();
        });
    }
}

std::u16string qv::camera::ScheduleEditor::DurationText() const
{
    return CQV_FileManage::GetCaptionedText(m_dlg.Text("POP_MENU", "REC_DURATION"),
                                            CQV_Time::ConvertTickToSecondStr(Schedule()[avin::kDurationElement], 1));
}

/// The recorder's part of the menu: start day, length and standby.
void qv::camera::ScheduleEditor::AddItems(CQV_PopMenuData& root)
{
    // Must come before the IsScheduled test below: it drops a schedule whose date is out of reach,
    // and standby would otherwise be offered for it.
    BuildStartDayMenu();
    root.AddItem(m_dlg.Text("POP_MENU", "REC_START_TIME"), 0, &m_startDayMenu);
    root.AddItem(DurationText(), WM_CAM_REC_DURATION);
    if (avin::IsScheduled(Schedule()))
        root.AddItem(m_dlg.Text("POP_MENU", "REC_ENTER_STANDBY"), MENU_ITEM_STANDBY);
}

void qv::camera::ScheduleEditor::BuildStartDayMenu()
{
    m_startDayMenu.RemoveAll();
    int focus = 0;
    if (avin::IsScheduled(Schedule())) {
        const int ahead = CQV_Time::CompareDate(avin::StartDate(Schedule()), CQV_TopBar::GetSystemTime());
        // A start two days ahead gives focus 3. A date before today, or more than five days ahead,
        // has no item in the menu, so the schedule is dropped and the focus stays on "off".
        if (ahead >= 0 && ahead <= kDaysAhead)
            focus = ahead + 1;
        else
            avin::Unschedule(Schedule());
    }
    const HourMinute start = avin::StartTime(Schedule());
    const std::u16string time = qv::Format(u"%d%s%d%s", start.hours, m_dlg.PublicText("DATE_TIME_S", "HOUR"),
                                           start.minutes, m_dlg.PublicText("DATE_TIME_S", "MINUTE"));
    // Item n starts the recording n - 1 days from today.
    for (WORD day = 0; day <= kLastDay; ++day) {
        std::u16string text = day == 0           ? m_dlg.PublicText("PUBLIC", "OFF")
                              : day == kToday    ? m_dlg.PublicText("DATE_TIME", "TODAY")
                              : day == kTomorrow ? m_dlg.PublicText("DATE_TIME", "TOMORROW")
                                                 : qv::Format(m_dlg.Text("CAMERA", "DATE_FORMAT"), day - kToday);
        // Only the scheduled day shows the time; for the others it would mean nothing.
        if (day != 0 && day == focus)
            text = qv::Format(u"%s, %s", text, time);
        m_startDayMenu.AddItem(text, MENU_ITEM_START_DAY);
    }
    m_startDayMenu.SetFocusItem(focus, true);
}

/// Made anew for each use, since its title is part of its panel.
bool qv::camera::ScheduleEditor::CreateNumEditor(std::u16string title)
{
    m_editNum.Destroy();
    // SetParam gives the height that the panel needs for this title, which is why it comes before
    // the placing; 0 counts as a failure. The range given here is provisional, as ShowNumEditor
    // sets the one for the current use.
    const int height =
        m_editNum.SetParam({.title = std::move(title), .text = &m_editText, .maxLength = kTimeLength}, kStartRange,
                           [](std::u16string& text) { return CQV_Time::CheckHHMMFormatAndAutoChg(text); });
    const int width = g_pCoreUI->EDITNUM.BKGND_CX;
    if (height == 0 || !m_dlg.m_osd.IsValid())
        return false;
    const RECT place =
        RECT::At((g_CameraUI.CONSOLE.OSD_SIZE.cx - width) / 2, g_CameraUI.CAMERA.NUM_EDIT_DLG_Y, width, height);
    if (!m_editNum.Create(m_dlg.m_hWnd, {.bkgndDC = m_dlg.m_captionGround.GetHdc(),
                                         .rect = place,
                                         .style = EDITNUM_CHECK_ALWAYS,
                                         .menuKey = g_AppConfig.KEY_MAPPING.POPMENU_KEY}))
        return false;
    // Kept out of sight until ShowNumEditor has set the range, the messages and the focus.
    m_editNum.Hide(true);
    m_dlg.m_consoleUi.Lend(m_editNum);
    return true;
}

bool qv::camera::ScheduleEditor::ShowNumEditor(std::u16string title, std::u16string_view range, int focus,
                                               UINT okMessage, UINT cancelMessage)
{
    // On failure the menu and the overlay are left as they are, since nothing has been touched
    // yet.
    if (!CreateNumEditor(std::move(title)))
        return false;
    m_editNum.SetRange(range);
    m_editNum.AttachMessage(okMessage, cancelMessage);
    // The menu goes first and the overlay is brought up before the editor is revealed on it.
    // Update comes last, when range and focus are both set.
    m_dlg.m_menus.HideMenu("the number editor");
    m_dlg.m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    m_editNum.Hide(false);
    m_editNum.SetEditorFocusID(focus);
    m_editNum.Update();
    return true;
}

void qv::camera::ScheduleEditor::HideNumEditor()
{
    // With no editor on show there is nothing to wipe, and the overlay isn't redrawn needlessly.
    if (!IsEditorShown())
        return;
    m_editNum.Hide(true);
    // Cleaning wipes the whole overlay and not just the editor's panel, so the rest has to be
    // drawn again.
    m_dlg.m_osd.Clean();
    m_dlg.m_consoleUi.RedrawOverlay();
}

void qv::camera::ScheduleEditor::OnRecStartTime(WPARAM code, LPARAM day)
{
    if (code != CTL_NOTIFY_CHANGED || !m_dlg.m_capture.CheckAvInStorage())
        return;
    // Kept for OnRecStartTimeOK, because the editor's message brings back no day.
    m_startDay = static_cast<WORD>(day);
    const SYSTEMTIME now = CQV_TopBar::GetSystemTime(false);
    // The editor opens on the time already scheduled, or on the present time when there is none.
    const HourMinute start =
        avin::IsScheduled(Schedule()) ? avin::StartTime(Schedule()) : HourMinute{now.wHour, now.wMinute};
    m_editText = avin::HourMinuteText(start);
    ShowNumEditor(m_dlg.Text("POP_MENU", "REC_START_TIME"), kStartRange, kStartFocus, WM_CAM_REC_START_TIME_OK,
                  WM_CAM_REC_START_TIME_CANCEL);
}

void qv::camera::ScheduleEditor::OnRecStartTimeOK()
{
    if (m_startDay == 0)
        return;
    HideNumEditor();
    // Text that is no time closes the editor and leaves the schedule as it was.
    const auto start = avin::ParseHourMinute(m_editText);
    if (!start)
        return;
    SYSTEMTIME date = CQV_TopBar::GetSystemTime();
    // Only a start today can already lie in the past; on a later day each time is still to come.
    // An expired time is reported and not stored.
    if (m_startDay == kToday && avin::HasPassed(*start, date)) {
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "TIME_EXPIRED"), MSGBOX_CLOSE_LATER);
        return;
    }
    // Item 3 chosen on the 10th adds 2 days and gives the 12th.
    CQV_Time::AddDays(date, m_startDay - 1);
    avin::Schedule(Schedule(), date, *start);
    qv::Log("CQV_CameraDlg::OnRecStartTimeOK: After: %d, Date: %d-%d-%d!\r\n", m_startDay - 1, date.wYear, date.wMonth,
            date.wDay);
    // The schedule is already stored here, so too little space brings a notice but does not undo
    // it.
    if (m_dlg.m_capture.GetLeftRecTime(m_dlg.m_nDvMode, false) < Schedule()[avin::kDurationElement])
        ShowSpaceNotEnough(m_dlg.m_capture.GetLeftRecTime(m_dlg.m_nDvMode, false));
    else
        m_dlg.m_consoleUi.HideIdleOSD(/*noFade=*/false, /*force=*/false);
}

void qv::camera::ScheduleEditor::OnRecDuration()
{
    if (!m_dlg.m_capture.CheckAvInStorage())
        return;
    // Brings a stored length at or above the limit back below it, and writes the result to the
    // settings, before it is turned into the editor's text.
    Schedule()[avin::kDurationElement] %= avin::kDurationLimit;
    m_editText = avin::HourMinuteText(avin::DurationToHourMinute(Schedule()[avin::kDurationElement]));
    ShowNumEditor(m_dlg.Text("POP_MENU", "REC_DURATION"), kDurationRange, kDurationFocus, WM_CAM_REC_DURATION_OK,
                  WM_CAM_REC_DURATION_CANCEL);
}

void qv::camera::ScheduleEditor::OnRecDurationOK()
{
    HideNumEditor();
    const auto length = avin::ParseHourMinute(m_editText);
    // Unreadable text and 00:00 both come to 0 seconds; they are refused together, and the old
    // length stays.
    const DWORD seconds = length ? avin::DurationSeconds(*length) : 0;
    if (seconds == 0) {
        m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox, m_dlg.Text("MESSAGE", "DURATION_INVALID"),
                                 MSGBOX_CLOSE_LATER);
        return;
    }
    Schedule()[avin::kDurationElement] = seconds;
    DWORD left = m_dlg.m_capture.GetLeftRecTime(m_dlg.m_nDvMode, false);
    // What has been recorded already counts towards the length: with 600 seconds left and 1,200
    // recorded, a length of 1,800 still fits.
    if (m_dlg.IsRecording())
        left += m_dlg.m_capture.RecordedSeconds();
    // Space matters only when a recording is running or scheduled. Otherwise the new length is
    // accepted without a notice, however little is left.
    if ((!avin::IsScheduled(Schedule()) && !m_dlg.IsRecording()) || left >= seconds)
        m_dlg.m_consoleUi.HideIdleOSD(/*noFade=*/false, /*force=*/false);
    else
        ShowSpaceNotEnough(left);
}

void qv::camera::ScheduleEditor::OnEditCancel()
{
    // The entry is dropped simply by not being read; m_editText is filled anew when an editor is
    // next opened.
    HideNumEditor();
    m_dlg.m_consoleUi.HideIdleOSD(/*noFade=*/false, /*force=*/false);
}

void qv::camera::ScheduleEditor::ShowSpaceNotEnough(DWORD leftSeconds)
{
    // Rounds down to whole minutes, so the notice never promises more than there is: 3,599 seconds
    // become 3,540, or 59 minutes.
    const DWORD wholeMinutes = leftSeconds / kSecondsPerMinute * kSecondsPerMinute;
    m_dlg.m_boxes.PushMsgBox(CQV_CameraDlg::kNoticeBox,
                             CQV_FileManage::GetCaptionedText(m_dlg.Text("MESSAGE", "SPACE_NOT_ENOUGH"),
                                                              CQV_Time::ConvertTickToSecondStr(wholeMinutes, 1)));
}

/// The recorder waits for its start in standby: it closes, and the desktop puts the device to sleep.
void qv::camera::ScheduleEditor::EnterStandby()
{
    // The close comes first, so the recorder has begun to end before the request for standby is
    // posted.
    m_dlg.OnCloseWnd(0);
    CQV_Pub::PostMessageToWindow(WM_PUB_ENTER_STANDBY);
}

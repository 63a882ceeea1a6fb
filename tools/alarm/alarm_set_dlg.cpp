/*
 * Presents the alarm's settings as a table of rows, in which a row pairs its name and icon with a
 * function that reads the value and one that edits it. Drawing and clicking both go through this
 * table: a click message carries the row index and runs that row's edit function. Edits write to
 * g_PubSetting and the texts are read back from there, except for the tone, whose path the dialog
 * holds itself and hands over for saving as soon as it is chosen. Closing switches off an alarm
 * without a day, saves, programs the clock and then reports the outcome.
 */
#include "tools/alarm/alarm_set_dlg.h"

#include "apppub/dialogs/alarm_sound.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/music_sel_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/text/input/edit_num_dlg.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/time_util.h"
#include "platform/text/case.h"
#include "skeleton/main_dialog.h"
#include "tools/alarm/alarm_rules.h"
#include "tools/alarm/alarm_week_dlg.h"
#include "tools/alarm/images.h"

namespace {

enum : UINT { WM_ALARM_LIST_CLICK = 32869, WM_ALARM_OPEN_WEEK = 32870, WM_ALARM_SNOOZE_ITEM = 32871 };
static_assert(WM_ALARM_LIST_CLICK == 0x8065);
static_assert(WM_ALARM_OPEN_WEEK == 0x8066);
static_assert(WM_ALARM_SNOOZE_ITEM == 32871);

// The switch has to stay the first entry in AddRows, because the key handling and the redraw find
// it by this index.
constexpr int kSwitchRow = 0;

qv::DialogTraits Traits()
{
    const UINT turned = g_AppConfig.KEY_TRANS.LSTCTL_EXCH_DIR == 1 ? UINT{PRETRANS_TURN_DIRECTIONS} : 0;
    return {.name = "CQV_AlarmDlg",
            .title = u"CQV_AlarmDlg",
            .slideId = qv::kMainDialogId,
            .filterFlags = turned,
            .yieldsToMusic = true};
}

std::u16string Text(std::string_view key)
{
    return g_AppLangIni.ReadText("ALARM", key);
}

qv::AlarmWord Alarm()
{
    return {g_PubSetting.ALARM[kDeviceAlarm]};
}

// With 0 levels the alarm has no volume of its own. With 1 it has one, used for the preview, but
// no row to change it.
alarm_rules::VolumeScale Scale()
{
    return {g_AppConfig.ALARM_FLAG[ALARM_FLAG_VOLUME_LEVELS], g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]};
}

std::span<const DWORD> SnoozeTimes()
{
    return qv::ListValues(g_AppConfig.ALARM_SNOOZE_TIME_LIST);
}

std::u16string SwitchText()
{
    return g_pPubLangIni->ReadText("PUBLIC", Alarm().IsOn() ? "ON" : "OFF");
}

std::u16string TimeText()
{
    return qv::Format(u"%02d:%02d", Alarm().Hour(), Alarm().Minute());
}

// A choice beyond the configured list counts as 0 seconds, and 0 seconds reads as disabled.
std::u16string SnoozeText(DWORD choice)
{
    const DWORD seconds = choice < SnoozeTimes().size() ? SnoozeTimes()[choice] : 0;
    return seconds == 0 ? g_pPubLangIni->ReadText("PUBLIC", "DISABLE") : CQV_Time::ConvertTickToSecondStr(seconds, 1);
}

std::u16string VolumeText()
{
    const UINT level = Scale().LevelOf(g_PubSetting.ALARM_VOLUME);
    // The two ends are named and the rest numbered: with 3 levels, 0 is mute, 3 is maximum, and 1
    // and 2 show their number.
    if (level == 0 || level >= Scale().levels)
        return g_pPubLangIni->ReadText("VOLUME", level == 0 ? "MUTE_VOLUME" : "MAX_VOLUME");
    return qv::Format(u"%s %d", g_pPubLangIni->ReadText("VOLUME", "VOLUME"), level);
}

bool Choose(CQV_PopMenuData& menu)
{
    const POINT place = CQV_PopMenuDlg::GetDefPos();
    return CQV_PopMenuDlg::PopMenu(menu, &place) >= 0;
}

void EditTime()
{
    // The editor works on this copy, so leaving it without OK keeps the stored time.
    std::u16string time = TimeText();
    const CTL_EDITOR_PARAM field{Text("TIME"), &time, time.size()};
    if (CQV_EditNumDlg::EditorNum(field, u"00:0029:59", CQV_Time::CheckHHMMFormatAndAutoChg, EDITNUM_CHECK_ALWAYS)
        != IDOK)
        return;
    // The offsets step over the colon: "07:30" gives 7 at 0 and 30 at 3.
    const auto twoDigitsAt = [&](std::size_t at) { return (time.at(at) - u'0') * 10 + time.at(at + 1) - u'0'; };
    g_PubSetting.ALARM[kDeviceAlarm] = alarm_rules::WithTime(Alarm(), twoDigitsAt(0), twoDigitsAt(3)).bits;
}

void ChooseSnooze()
{
    CQV_PopMenuData menu;
    // The items share one message, so it cannot tell them apart; the choice is read from the
    // menu's focused item and stored as an index into the snooze times.
    for (DWORD choice = 0; choice < SnoozeTimes().size(); ++choice)
        menu.AddItem(SnoozeText(choice), WM_ALARM_SNOOZE_ITEM);
    menu.SetFocusItem(static_cast<int>(g_PubSetting.ALARM_SNOOZE_ID), true);
    if (Choose(menu))
        g_PubSetting.ALARM_SNOOZE_ID = menu.GetFocusedItemID();
}

} // namespace

CQV_AlarmSetDlg::CQV_AlarmSetDlg() : CQV_AlarmListDlg(Traits(), 0), m_tonePath(CQV_AlarmSound::GetTonePath())
{
    AddRows();

    OnClick(WM_ALARM_LIST_CLICK, [this](LPARAM row) {
        if (row >= 0 && row < std::ssize(m_rows))
            m_rows[row].edit();
    });
    // Reached through a posted message, so the click that asked for it has been handled before the
    // second dialog starts its own modal loop.
    On(WM_ALARM_OPEN_WEEK, [this] {
        m_ListCtrl.FreeTempMemory();
        CQV_AlarmWeekDlg(m_hWnd).DoModal();
    });
    // The menu reports a level, while the setting holds a system volume step; ChooseVolume posts
    // this message.
    On(WM_PUB_VOLUME_MENU_ITEM,
       [](WPARAM, LPARAM level) { g_PubSetting.ALARM_VOLUME = Scale().VolumeOf(static_cast<UINT>(level)); });
}

// Runs in the constructor, because InitContent sizes the list by the number of rows. The values
// are functions and not strings, so a redraw shows the current setting.
void CQV_AlarmSetDlg::AddRows()
{
    m_rows = {
        {"SWITCH", IDB_ALARM_SWITCH, SwitchText, [this] { ToggleSwitch(); }},
        {"TIME", IDB_ALARM_TIME, TimeText, [this] { WithFocusAside(EditTime); }},
        {"REPEAT_ALARM", IDB_ALARM_SWITCH, [] { return Text(alarm_rules::RepeatKey(Alarm())); },
         [this] { PostMessage(WM_ALARM_OPEN_WEEK); }},
        {"ALARM_MUSIC", IDB_ALARM_TONE, [this] { return ToneText(); }, [this] { ChooseTone(); }},
    };
    // A setting with a single choice gets no row. The optional rows come last, so the indexes of
    // the first four do not depend on the configuration.
    if (SnoozeTimes().size() > 1)
        m_rows.push_back({"SNOOZE_TIMEOUT", IDB_ALARM_SNOOZE, [] { return SnoozeText(g_PubSetting.ALARM_SNOOZE_ID); },
                          [this] { WithFocusAside(ChooseSnooze); }});
    if (Scale().levels > 1)
        m_rows.push_back({"ALARM_VOLUME", IDB_ALARM_VOLUME, VolumeText, [this] { ChooseVolume(); }});
}

bool CQV_AlarmSetDlg::OnInitDialog()
{
    const bool ready = CQV_AlarmListDlg::OnInitDialog();
    qv::WaitForDesktopAnimation();
    return ready;
}

bool CQV_AlarmSetDlg::InitContent()
{
    m_Window.SetTitleText(Text("APP_NAME"));
    if (!Step("InitMenuList", CreateMenuList(WM_ALARM_LIST_CLICK, static_cast<int>(m_rows.size()))))
        return false;
    m_ListCtrl.DisableDoubleClick(g_PubUI.COM.MENU_DIALOG_FLAG[MENU_DIALOG_ONE_TAP]);
    return true;
}

bool CQV_AlarmSetDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    const Row& row = m_rows[item.Index];
    if (item.Part == LISTCTRL_PART_ICON)
        return qv::CenterImage(surface.GetHdc(), item.Rect, g_hAppResDLL, row.icon);

    // A long file name must leave the row's own name readable.
    RECT value = item.Rect;
    // The value is right-aligned in the last two thirds: in a text area 300 wide it starts at 100.
    value.left += value.Width() / 3;
    DrawText(surface.GetHdc(), Text(row.name), item.Rect, item.Format);
    DrawText(surface.GetHdc(), row.value(), value, qv::kLeftLine | DT_RIGHT);
    return true;
}

bool CQV_AlarmSetDlg::HandleMessage(MSG& msg)
{
    // Left and right are consumed on all rows but act on the switch row alone; other messages take
    // the usual path.
    if (!PUB_IsKeyMessage(msg) || (msg.wParam != APP_KEY_LEFT && msg.wParam != APP_KEY_RIGHT))
        return CQV_AlarmListDlg::HandleMessage(msg);
    if (m_ListCtrl.GetFocItemID() == kSwitchRow)
        ToggleSwitch();
    return true;
}

void CQV_AlarmSetDlg::ToggleSwitch()
{
    // Flips the on bit alone, so time and days survive switching off and on.
    g_PubSetting.ALARM[kDeviceAlarm] ^= qv::AlarmWord::kOn;
    CQV_Pub::PostTopBarMessage(TOPBAR_ALARM, Alarm().IsOn(), false);
    m_ListCtrl.UpdateItem(kSwitchRow);
}

std::u16string CQV_AlarmSetDlg::ToneText() const
{
    const std::u16string label = Text("SHOWMUSICLISTNAME");
    std::u16string name = CQV_FileName::GetFileNameFromPath(m_tonePath);
    // The label stands for the stem of the built-in tones, and would misname the user's own music.
    if (label.empty() || !CQV_FileManage::IsHideNandPath(m_tonePath))
        return name;
    // Just the length of the pattern counts. With 6 characters, "AlarmTone01.mp3" shows as the
    // label followed by "01.mp3"; with 5, by "1.mp3". A name no longer than the ending gives an
    // empty text.
    const std::size_t ending = std::u16string_view(g_PubUI.COM.DSKTP_PIC_SHOW_NAME == 1 ? u"0.mp3" : u"00.mp3").size();
    return name.size() > ending ? label + name.substr(name.size() - ending) : u"";
}

void CQV_AlarmSetDlg::ChooseTone()
{
    const std::u16string builtIn = CQV_FileName::GetDirFromPath(g_PubUI.DEF_PUBPATH.ALARM_TONE_DEF_PATH);
    // The path goes in as the starting point and comes back as the choice. A tone from another
    // folder starts the selection at the built-in folder instead.
    std::u16string path = qv::EqualsNoCase(CQV_FileName::GetDirFromPath(m_tonePath), builtIn) ? m_tonePath : builtIn;

    // The preview is to be as loud as the alarm.
    const bool hasOwnVolume = Scale().levels != 0;
    if (hasOwnVolume) {
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
        CQV_DeviceAPI::SetVolume(g_PubSetting.ALARM_VOLUME, VOLUME_BALANCE_BOTH, false);
    }
    const int result = CQV_MusicSelDlg::MusicSelect(
        g_pPubLangIni->ReadText("TITLE", "SELECT_SOUND"), path, Text("SHOWMUSICLISTNAME"),
        g_AppConfig.ALARM_USE_WAV_SOUND ? u"AlarmTone*.wav" : u"AlarmTone*.mp3",
        g_AppConfig.ALARM_FLAG[ALARM_FLAG_OFFERS_MUSIC] ? CQV_Pub::GetAppDir(MUSIC_DIR) : u"");
    // Any other result leaves both the shown tone and the saved path as they were, even if the
    // selection changed its copy.
    if (result == IDOK) {
        m_tonePath = path;
        CQV_Pub::SavePubPathSetting("ALARM_TONE_PATH", m_tonePath);
    }
    // The system volume comes back whether or not a tone was chosen.
    if (hasOwnVolume)
        CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME);
}

void CQV_AlarmSetDlg::ChooseVolume()
{
    CQV_PopMenuData menu;
    // The menu opens only if it could be filled, and a level is posted only after a choice, so
    // backing out leaves the volume alone.
    if (CQV_DeviceAPI::GetVolumeMenu(menu, Scale().levels, Scale().LevelOf(g_PubSetting.ALARM_VOLUME)) != 0
        && WithFocusAside([&] { return Choose(menu); }))
        PostMessage(WM_PUB_VOLUME_MENU_ITEM, 0, menu.GetFocusedItemID());
}

void CQV_AlarmSetDlg::OnCloseWnd(LPARAM lParam)
{
    // Worked out before the on bit is cleared, since the message below still has to tell an alarm
    // that lost its days from one the user switched off. Ringing once counts as an occasion.
    const bool hadNoDay = Alarm().IsOn() && !alarm_rules::HasOccasion(Alarm());
    if (hadNoDay) {
        g_PubSetting.ALARM[kDeviceAlarm] &= ~qv::AlarmWord::kOn;
        CQV_Pub::PostTopBarMessage(TOPBAR_ALARM, 0);
    }
    // Saving follows the correction above, so storage and clock receive the same word. The clock
    // is programmed even when saving fails.
    const bool saved = CQV_Pub::SavePubSetting();
    CQV_DeviceAPI::SetRTCAlarm(Alarm().bits);
    // What was kept is said before the screen goes: when it rings, or why it will not. An alarm that the
    // storage did not keep rings only until the device restarts, so it is not called set.
    if (!saved || hadNoDay || Alarm().IsOn()) {
        const std::u16string said =
            !saved     ? Text("NOT_SAVED")
            : hadNoDay ? Text("NO_DAY")
                       : qv::Format(u"%s\r\n%s  %s", Text("SAVED"), TimeText(), Text(alarm_rules::RepeatKey(Alarm())));
        const UINT style = saved ? MSGBOX_OK | MSGBOX_CLOSE_SOON : MSGBOX_OK | MSGBOX_ICON_ERROR;
        WithFocusAside([&] { return CQV_MsgBoxDlg::MessageBox(said, style, m_hWnd); });
    }
    CQV_AlarmListDlg::OnCloseWnd(lParam);
}

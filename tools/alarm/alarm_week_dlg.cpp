/*
 * Shows the repeat choices as a list of tick boxes over the shared alarm word. The dialog keeps no
 * selection of its own: a click passes the word through Toggled and stores it, and drawing asks
 * IsTicked about the same word. The names, the ticks and the rules therefore all depend on one row
 * order.
 */
#include "tools/alarm/alarm_week_dlg.h"

#include "skeleton/main_dialog.h"
#include "tools/alarm/alarm_rules.h"
#include "tools/alarm/images.h"

using namespace alarm_rules;

namespace {

constexpr UINT WM_WEEK_LIST_CLICK = 32869;
static_assert(WM_WEEK_LIST_CLICK == 0x8065); // the list's click

} // namespace

CQV_AlarmWeekDlg::CQV_AlarmWeekDlg(HWND parent)
    : CQV_AlarmListDlg({.name = "CQV_AlarmWeekDlg", .title = u"CQV_AlarmWeekDlg", .slideId = qv::kMainDialogId + 1},
                       parent),
      m_names{g_AppLangIni.ReadText("ALARM", "EVERY_DAY"), g_AppLangIni.ReadText("ALARM", "ONLY_ONCE")}
{
    // Appended in row order, so that a row index also finds its name: Sunday takes WEEK0 and
    // Saturday WEEK6.
    for (int row = kSunday; row < kRepeatRows; ++row)
        m_names.push_back(g_pPubLangIni->ReadText("DATE_TIME", qv::Format("WEEK%d", row - kSunday)));

    OnClick(WM_WEEK_LIST_CLICK, [this](LPARAM row) {
        if (row < 0 || row >= kRepeatRows)
            return;
        g_PubSetting.ALARM[kDeviceAlarm] = Toggled({g_PubSetting.ALARM[kDeviceAlarm]}, static_cast<int>(row)).bits;
        // One click can change several ticks, as when choosing once clears all the days, so the
        // whole list is redrawn.
        m_ListCtrl.Update();
    });
}

bool CQV_AlarmWeekDlg::InitContent()
{
    m_Window.SetTitleText(g_AppLangIni.ReadText("ALARM", "REPEAT_ALARM"));
    return Step("InitMenuList", CreateMenuList(WM_WEEK_LIST_CLICK, kRepeatRows));
}

bool CQV_AlarmWeekDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    if (item.Part == LISTCTRL_PART_TEXT)
        return item.DrawText(surface.GetHdc(), m_names[item.Index]);
    const bool ticked = IsTicked({g_PubSetting.ALARM[kDeviceAlarm]}, item.Index);
    return qv::CenterImage(surface.GetHdc(), item.Rect, g_hPubResDLL, ticked ? IDB_PUB_TICKED : IDB_PUB_UNTICKED);
}

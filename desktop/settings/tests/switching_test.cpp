// What applying settings and switching language or output tell the desktop and the platform.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/testing/app_test.h"
#include "desktop/messages.h"
#include "desktop/settings/language.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "desktop/settings/tv_output.h"
#include "platform/kernel/locale.h"

namespace {

using Heard = std::vector<qv::Listener::Heard>;

// A hidden listener window takes the desktop's place and records what is sent to it. As a member
// it is created before the constructor's body runs, so its handle is there to be registered.
class Switching : public qv::AppTest {
protected:
    Switching() { CQV_Pub::RegisterDsktpWnd(desktop.GetSafeHwnd()); }

    // Empties the listener and drops what lies below WM_USER, the system's own messages, so that a
    // test compares just the application's requests, in their order.
    Heard TakeRequests()
    {
        Heard heard = desktop.Take();
        std::erase_if(heard, [](const auto& one) { return one.message < WM_USER; });
        return heard;
    }

    qv::Listener desktop{qv::kDesktopTitle, SW_HIDE};
};

TEST_F(Switching, ApplyingAnnouncesWhatHasChanged)
{
    constexpr qv::Listener::Heard kRestart{WM_PUB_RESET_POWER_TIMER};
    const std::pair<void (*)(PUB_SETTING&), Heard> cases[] = {
        {[](PUB_SETTING& s) { s.LOG_FILE_ID = 7; }, {kRestart}},
        {[](PUB_SETTING& s) {
             // Both colours are new here, and the request for index 1 is expected before the one
             // for index 0.
             s.TEXT_COLOR_ID = {1, 2};
         },
         {{WM_PUB_CHANGE_TEXT_COLOR, 1}, {WM_PUB_CHANGE_TEXT_COLOR, 0}, kRestart}},
        {[](PUB_SETTING& s) { ++s.BK_MASK_ALPHA_ID; }, {{WM_DSKTP_CHANGE_BKGND_MASK}, kRestart}},
        {[](PUB_SETTING& s) { ++s.POWER_TIME_ID[POWER_TIME_BAT_SLEEP_PWOFF]; },
         {{WM_PUB_RELOAD_STANDBY_TIMER}, kRestart}},
        {[](PUB_SETTING& s) { ++s.UI_ID; }, {{WM_PUB_CHANGE_SKIN, qv::desktop::kApply}}},
    };
    const WORD logFile = g_PubSetting.LOG_FILE_ID;
    for (const auto& [change, expected] : cases) {
        // Each case starts from the settings as they are now. The cases that increment a value
        // thus differ from them whatever an earlier case has left there.
        PUB_SETTING settings = g_PubSetting;
        change(settings);
        CQV_SysManageDlg::ApplyPubSetting(settings);
        EXPECT_EQ(TakeRequests(), expected);
    }
    // The log file is not a setting that applying takes over, so the 7 of the first case must not
    // have arrived.
    EXPECT_EQ(g_PubSetting.LOG_FILE_ID, logFile);
}

TEST_F(Switching, TheKeyLockCanFollowTheBackLight)
{
    g_AppConfig.SPECIAL_KEYLOCK_FLAG = 1;
    PUB_SETTING settings = g_PubSetting;
    settings.POWER_TIME_ID[POWER_TIME_BAT_BKLTOFF] = 2;
    CQV_SysManageDlg::ApplyPubSetting(settings);
    // The index 2 chosen for the back light has to appear as the value 60 at the head of the key
    // lock's list.
    EXPECT_EQ(qv::ListValues(g_AppConfig.AUTO_KEYLOCK_TIME_LIST)[0], 60u);
}

TEST_F(Switching, ALanguageWithADamagedFileLeavesEverythingInTheOldOne)
{
    ASSERT_TRUE(Main_ChangeLanguage(0, 1));
    device.Remove("Windows/QVApp.dat");
    // One of the new language's files is left with two bytes and no entries. Titles, both sources
    // of texts and the locale are then checked, since a half-made switch could leave any one of
    // them in the new language.
    device.Put("HideNand/Sys/Language/Chinese/SysMngLang.ini", "\xFF\xFE");

    EXPECT_FALSE(Main_ChangeLanguage(1, 0));
    EXPECT_EQ(GetAppTitle(APP_ID_SYSMNG), u"Settings");
    EXPECT_EQ(qv::desktop::SettingsText("TIME_ZONE", "TITLE"), u"Time zone");
    EXPECT_EQ(qv::desktop::SharedText("BUTTON", "YES"), u"Yes");
    EXPECT_EQ(GetUserDefaultLCID(), CQV_Pub::GetLangID(0));
}

TEST_F(Switching, AChangeOfOutputInTwoStepsPreparesTheDesktopFirst)
{
    constexpr UINT kSecondStep = WM_SYSMNG_SET_TVOUT_TYPE;
    const std::tuple<TVOUT_TYPE, TVOUT_TYPE, Heard> cases[] = {
        {TVOUT_LCD, TVOUT_CVBS_PAL, {{kSecondStep, TVOUT_CVBS_PAL, TVOUT_CHANGE_OTHER}}},
        {TVOUT_LCD, TVOUT_HDMI_50, {{WM_PUB_TVOUT_BKGND, 1, 0}, {kSecondStep, TVOUT_HDMI_50, TVOUT_CHANGE_TO_HDMI}}},
        {TVOUT_HDMI_50, TVOUT_LCD, {{WM_PUB_TVOUT_BKGND, 0, 3}, {kSecondStep, TVOUT_LCD, TVOUT_CHANGE_FROM_HDMI}}},
    };
    // With TVOUT_BY_ESCAPE_ONLY here, ChangeTvOutType would set the type itself and post nothing.
    g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] = TVOUT_WITH_PICTURE;
    for (const auto& [from, to, expected] : cases) {
        ChangeTvOutType(from, to, desktop.GetSafeHwnd(), kSecondStep);
        EXPECT_EQ(TakeRequests(), expected);
    }
}

} // namespace

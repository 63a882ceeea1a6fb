/*
 * Runs whole programs through RunProgram on a local device and checks what was loaded, which steps
 * ran, what the log says and what is left afterwards. Calendar gives a working description whose
 * callbacks write into a Seen, and the tests change a part of it or of its files. ProbeDialog
 * shows how a main dialog ends, by a failed step or by a close. The last test needs no program: it
 * calls the settings functions on files it puts on the device.
 */
#include "skeleton/program.h"

#include "skeleton/main_dialog.h"

#include "apppub/pub/shared_section.h"
#include "apppub/testing/app_test.h"

namespace {

constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbCalendarUI.ini";

/// What a program saw of its files while it ran.
struct Seen {
    bool began = false;
    bool ran = false;
    bool ended = false;
    bool hadLibrary = false;
    bool layoutWasCurrent = false;
    std::u16string title;
};

/// A program on the calendar's files, with some of them swapped for others.
qv::Program Calendar(Seen& run)
{
    // The callbacks hold `run` by reference, so the Seen has to outlive the description and the
    // program's run.
    return {
        .name = u"CQV_ProbeApp",
        .begin = [&] { return run.began = true; },
        .resources = {TOOLBOX_RES_DIR, u"Res_Calendar.dll"},
        .layout = {u"TbCalendarUI.ini", "CALENDAR", "BKGND_MARGIN",
                   [&](const CQV_Ini& ini) { run.layoutWasCurrent = ini.Section("CALENDAR").Has("DAY_SIZE"); }},
        .language = u"TbCalendarLang.ini",
        .run =
            [&] {
                run.ran = true;
                // Taken during the run, as Unload clears the handle and closes the texts before
                // RunProgram returns.
                run.hadLibrary = g_hAppResDLL != nullptr;
                run.title = g_AppLangIni.ReadText("CALENDAR", "APP_NAME");
            },
        .end = [&] { run.ended = true; },
    };
}

} // namespace

TEST(Program, LoadsWhatItsDescriptionNamesAndEndsEarlyWhereThatFails)
{
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    struct Case {
        std::string_view what;
        std::function<void(qv::Program&)> change;
        bool runs;
        bool hasLibrary;
    };
    // Each case after the first names a file that is not there. Only a tool may lack its library,
    // so the second case runs without one, while the same missing name under GAME_RES_DIR ends the
    // program.
    const Case cases[] = {
        {"as shipped", [](qv::Program&) {}, true, true},
        {"a tool without its images", [](qv::Program& p) { p.resources.file = u"Res_Nothing.dll"; }, true, false},
        {"a game without its images",
         [](qv::Program& p) {
             p.resources = {GAME_RES_DIR, u"Res_Nothing.dll"};
         },
         false, false},
        {"no layout", [](qv::Program& p) { p.layout.file = u"TbNothingUI.ini"; }, false, false},
        {"no texts", [](qv::Program& p) { p.language = u"TbNothingLang.ini"; }, false, false},
        {"no second texts",
         [](qv::Program& p) {
             p.secondLanguage = {u"TbNothingLang.ini", &g_AppLangIni};
         },
         false, false},
    };
    for (const auto& [what, change, runs, hasLibrary] : cases) {
        // Builds the shared section anew, so that no run sees what the one before left in it.
        std::construct_at(&qv::pub::g_Section);
        Seen run;
        qv::Program program = Calendar(run);
        change(program);
        EXPECT_EQ(qv::RunProgram(program) == EXIT_SUCCESS, runs) << what;
        EXPECT_EQ(run.ran, runs) << what;
        EXPECT_EQ(run.hadLibrary, hasLibrary) << what;
        // `begin` returned true in all six cases, so `end` is due even where loading failed.
        EXPECT_TRUE(run.ended) << what;
        EXPECT_EQ(!run.title.empty(), runs) << what;
        // Whatever happened, nothing is left open for the static objects' destruction.
        EXPECT_EQ(g_hAppResDLL, nullptr) << what;
        EXPECT_FALSE(g_AppLangIni.IsValid()) << what;
    }
    // Only the two that ran came in and went out.
    for (const std::string_view label : {"Enter CQV_ProbeApp", "Leave CQV_ProbeApp"})
        EXPECT_EQ(device.LogCount(label), 2) << label;
}

TEST(Program, AnOutdatedLayoutIsRestoredBeforeItIsRead)
{
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    const std::string shipped = device.Read(kLayout);
    // This copy lacks BKGND_MARGIN, the key that Calendar names as its check, so LoadLayout
    // restores the file and opens it again. DAY_SIZE, which this copy also lacks, then shows that
    // `read` got the restored one.
    device.Put(kLayout, "[CALENDAR]\nYEAR_RECT = 0, 0, 10, 10\n");
    std::construct_at(&qv::pub::g_Section);
    Seen run;
    EXPECT_EQ(qv::RunProgram(Calendar(run)), EXIT_SUCCESS);
    EXPECT_TRUE(run.layoutWasCurrent);
    EXPECT_EQ(device.Read(kLayout), shipped);
}

TEST(Program, RunsNothingWhenItsBeginningSaysSo)
{
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    std::construct_at(&qv::pub::g_Section);
    Seen run;
    qv::Program program = Calendar(run);
    program.begin = [&] {
        run.began = true;
        return false;
    };
    // A program that declines to start is no failure, hence the success code, though neither `run`
    // nor `end` was called.
    EXPECT_EQ(qv::RunProgram(program), EXIT_SUCCESS);
    EXPECT_TRUE(run.began);
    EXPECT_FALSE(run.ran || run.ended);
    EXPECT_EQ(device.Log().find("CQV_ProbeApp"), std::string::npos);
}

namespace {

/// A main dialog whose own step fails, or that is sent two closes, of which it is to heed one.
class ProbeDialog final : public qv::MainDialog {
public:
    ProbeDialog(const PROGRAM_UI& ui, bool fails, std::vector<LPARAM>& closes)
        : MainDialog({.name = "CQV_ProbeDlg", .slideId = qv::kMainDialogId}, {ui, "CALENDAR", u""}), m_fails(fails),
          m_closes(closes)
    {
    }

private:
    bool InitContent() override
    {
        // Step logs the name and passes the failure on; the dialog then ends without the two posts
        // below.
        if (!Step("InitProbe", !m_fails))
            return false;
        // The close with a nonzero wParam comes first, and must pass without effect; the lParam
        // tells the two apart.
        PostMessage(WM_PUB_CLOSE_WND, 1, 1);
        PostMessage(WM_PUB_CLOSE_WND, 0, 2);
        return true;
    }
    void DrawContent(HDC) override {}
    bool HandleMessage(MSG&) override { return false; }
    void OnCloseWnd(LPARAM lParam) override
    {
        // Notes each close that gets this far: a failing dialog leaves a single 0, the other a
        // single 2, as the close numbered 1 is not let through.
        m_closes.push_back(lParam);
        MainDialog::OnCloseWnd(lParam);
    }

    bool m_fails;
    std::vector<LPARAM>& m_closes;
};

} // namespace

TEST(Program, AFailingStepOfTheDialogEndsItThroughItsOwnCloseAndOnlyAnEmptyCloseEndsIt)
{
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    for (const bool fails : {true, false}) {
        std::construct_at(&qv::pub::g_Section);
        PROGRAM_UI ui;
        std::vector<LPARAM> closes;
        // The code is success both times: `run` returns nothing, so a dialog that fails does not
        // make the program fail.
        EXPECT_EQ(qv::RunProgram({
                      .name = u"CQV_ProbeApp",
                      .resources = {TOOLBOX_RES_DIR, u"Res_Calendar.dll"},
                      .layout = {u"TbCalendarUI.ini", "CALENDAR", "BKGND_MARGIN",
                                 [&](const CQV_Ini& ini) { ui.ReadHead(ini.Section("CALENDAR")); }},
                      .language = u"TbCalendarLang.ini",
                      .run = [&] { ProbeDialog(ui, fails, closes).DoModal(); },
                  }),
                  EXIT_SUCCESS);
        // The failed dialog closed itself, with nothing to say.
        EXPECT_EQ(closes, std::vector<LPARAM>{fails ? 0 : 2}) << fails;
    }
    EXPECT_THAT(device.Log(), testing::HasSubstr("::APP/TEST:\tCQV_ProbeDlg::OnInitDialog: InitProbe() return FALSE!"));
    EXPECT_EQ(device.LogCount("Leave CQV_ProbeApp"), 2);
}

namespace {

using AppSetting = qv::AppTest;

constexpr std::u16string_view kSettings = u"XSet.ini";
constexpr std::string_view kUserCopy = "HideNand/Sys/Set/XSet.ini";

int LoadedLevel(bool defaults = false)
{
    // Stays -1 when LoadAppSetting finds no file and so never calls the reader.
    int level = -1;
    qv::LoadAppSetting(
        kSettings, [&](const qv::IniSection& section) { section.Read("LEVEL", level); }, defaults);
    return level;
}

} // namespace

TEST_F(AppSetting, TheUsersCopyIsChangedInPlaceAndTheDefaultsStandInForIt)
{
    EXPECT_EQ(LoadedLevel(), -1);
    device.Put("HideNand/Sys/DefSet/XSet.ini", "[APP_SETTING]\nLEVEL=3\n");
    EXPECT_EQ(LoadedLevel(), 3);

    device.Put(kUserCopy, "[APP_SETTING]\nLEVEL=4\n[OTHER]\nKEPT=1\n");
    EXPECT_EQ(LoadedLevel(), 4);
    // With `defaults` set, the user's 4 is passed over for the default 3.
    EXPECT_EQ(LoadedLevel(true), 3);
    ASSERT_TRUE(qv::SaveAppSetting(APP_ID_GAME, kSettings,
                                   [](CQV_Ini& ini) { ini.WriteNum(qv::kAppSettingSection, "LEVEL", 5); }));
    EXPECT_EQ(LoadedLevel(), 5);
    EXPECT_THAT(device.Read(kUserCopy), testing::HasSubstr("KEPT=1"));

    device.Remove(kUserCopy);
    // No user's copy is there to open, so SaveAppSetting creates one before it writes.
    ASSERT_TRUE(qv::SaveAppSetting(APP_ID_GAME, kSettings,
                                   [](CQV_Ini& ini) { ini.WriteNum(qv::kAppSettingSection, "LEVEL", 6); }));
    EXPECT_EQ(LoadedLevel(), 6);

    // A folder where the file should be.
    device.Remove(kUserCopy);
    device.Put(std::string(kUserCopy) + "/");
    // Neither Open nor Create succeeds on a folder, so the writer is not called and the failure is
    // logged.
    EXPECT_FALSE(qv::SaveAppSetting(APP_ID_GAME, kSettings, [](CQV_Ini&) {}));
    EXPECT_THAT(device.Log(),
                testing::HasSubstr("::APP/GAME:\t---ASSERT---Can't create \\HideNand\\Sys\\Set\\XSet.ini!"));
}

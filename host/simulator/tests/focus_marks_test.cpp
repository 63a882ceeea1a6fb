// A user who opens menus, pop-ups and questions over the device's screens sees one focus mark at a time,
// and it is on what has the keys.
#include "host/simulator/fixture/device.h"
#include "host/simulator/tests/go_home.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr std::string_view kHome = "CQV_DsktpDlg";
// The home screen, the books list and the radio's region pill all open their menus in a window of
// this title.
constexpr std::string_view kMenu = "CQV_PopMenuDlg";
// The radio's region pill and delete button.
constexpr POINT kRegion{700, 83}, kDelete{435, 432};

class FocusMarks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.WaitWindow(kHome));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// A line for each mark that can be seen: program, window, control, rectangle.
    std::vector<std::string> Marks()
    {
        // A mark may still be moving just after a key or a tap, so the lines are read only at
        // rest. The tests can thus press several keys in a row and ask once.
        EXPECT_TRUE(device.WaitIdle());
        std::istringstream lines(device.Command({"focus"}));
        std::vector<std::string> marks;
        for (std::string line; std::getline(lines, line);)
            marks.push_back(line);
        return marks;
    }

    /// In the window in front, if there is any.
    void ExpectOneMarkAtMost(std::string_view where)
    {
        const auto marks = Marks();
        // No mark at all passes here, and Each holds for an empty list too; a test that needs a
        // mark checks the size itself.
        EXPECT_THAT(marks, SizeIs(testing::Le(1u))) << where;
        const std::string front = device.Windows().front().title;
        // The tabs on both sides make the title match a whole field, so a longer title that
        // contains it does not count.
        EXPECT_THAT(marks, Each(HasSubstr("\t" + front + "\t"))) << where;
    }

    void GoHome() { qv::walk::GoHome(device); }

    qv::Device device;
};

TEST_F(FocusMarks, CascadingMenusShowTheirDeepestLevelsFocusAlone)
{
    // The test starts from a home screen with its one mark on an icon; the last check comes back
    // to that window.
    EXPECT_THAT(Marks(), ElementsAre(AllOf(HasSubstr(kHome), HasSubstr("icon"))));
    device.Key("menu");
    ASSERT_TRUE(device.WaitWindow(kMenu));
    ExpectOneMarkAtMost("the home screen's menu");
    // Two rows down, then OK, which opens the next level of the menu.
    for (const char* key : {"down", "down", "ok"})
        device.Key(key);
    const auto sub = Marks();
    // Both levels must show exactly one mark before they are compared, or an empty list would
    // differ from the other and pass for a focus given back.
    ASSERT_THAT(sub, SizeIs(1));
    device.Key("exit");
    const auto parent = Marks();
    ASSERT_THAT(parent, SizeIs(1));
    // Whole lines are compared, rectangle included, so a mark in another place counts as different
    // even if the window's title and the control's kind are the same.
    EXPECT_NE(parent, sub) << "the level that had opened the other has the focus again";
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow(kHome));
    EXPECT_THAT(Marks(), ElementsAre(HasSubstr(kHome))) << "the home screen has its focus back";
}

TEST_F(FocusMarks, TheQuickBarLeavesTheMarkWithTheHomeScreensKeys)
{
    constexpr POINT kQuickBarHandle{24, 440};
    const auto before = Marks();
    ASSERT_THAT(before, ElementsAre(HasSubstr("icon")));
    constexpr POINT kCalendarItem{326, 440};
    device.Tap(kQuickBarHandle.x, kQuickBarHandle.y);
    // Equal lines mean the same icon at the same place, not merely one mark somewhere on the home
    // screen.
    EXPECT_EQ(Marks(), before) << "the quick bar takes no keys, so it shows no focus of its own";
    device.Tap(kCalendarItem.x, kCalendarItem.y);
    EXPECT_EQ(Marks(), before) << "nor does it take the home screen's when one of its items is touched";
    // Without this step the checks above would also pass if the home screen had stopped answering
    // keys.
    device.Key("right");
    const auto moved = Marks();
    ASSERT_THAT(moved, ElementsAre(HasSubstr("icon")));
    EXPECT_NE(moved, before) << "the keys still move the home screen's focus";
}

TEST_F(FocusMarks, ListsAndConsolesGiveWayToTheirMenusAndQuestions)
{
    // OK acts on the icon that has the focus when the home screen comes up, which opens the books
    // list.
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow("CQV_EBookListDlg"));
    device.Key("menu");
    ASSERT_TRUE(device.WaitWindow(kMenu));
    ExpectOneMarkAtMost("the books list with its menu open");
    GoHome();

    device.Launch("\\HideNand\\Sys\\App\\QV_FMPlayer.exe");
    ASSERT_TRUE(device.WaitProgram("QV_FMPlayer.exe"));
    device.Tap(kRegion.x, kRegion.y);
    ASSERT_TRUE(device.WaitWindow(kMenu));
    ExpectOneMarkAtMost("the radio's region menu");
    device.Key("exit");
    ExpectOneMarkAtMost("the radio after its region menu");
    device.Tap(kDelete.x, kDelete.y);
    // The question's title is not waited for: Marks waits for rest, and the mark is then held
    // against whichever window is in front.
    ExpectOneMarkAtMost("the radio's delete question");
    device.Key("exit");
    ExpectOneMarkAtMost("the radio after its delete question");
    GoHome();

    device.Launch("\\HideNand\\Sys\\App\\QV_AudioRec.exe");
    ASSERT_TRUE(device.WaitProgram("QV_AudioRec.exe"));
    device.Key("menu");
    ExpectOneMarkAtMost("the recorder's menu");
}

} // namespace

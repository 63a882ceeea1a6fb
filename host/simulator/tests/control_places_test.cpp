// Nothing overlaps or overhangs: on the screens a user opens, every control the device draws stands inside
// its window, and no two controls of a window cover each other unless one is drawn as a part of the other
// or wholly holds it, as a panel holds what is on it.
#include "host/simulator/fixture/device.h"
#include "host/simulator/tests/control_listing.h"
#include "host/simulator/tests/go_home.h"

#include <gmock/gmock.h>

namespace {

using qv::listing::Box;
using qv::listing::Parse;
using qv::listing::Placed;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What a user would see as wrong: a control past its window's edge, or two that cover each other.
std::vector<std::string> Faults(const std::vector<Placed>& placed)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& one = placed[i];
        // A control's box is measured from its window's corner and not from the screen's, so the
        // window is moved to 0,0 before the two are compared: one at 100,50,400,250 on the screen
        // becomes 0,0,300,200.
        const Box window{0, 0, one.windowBox.right - one.windowBox.left, one.windowBox.bottom - one.windowBox.top};
        if (!window.Holds(one.box))
            faults.push_back(one.window + ": the " + one.kind + " at " + one.box.Text() + " overhangs the window ("
                             + window.Text() + ")");
        // Starting after `i` looks at each pair once, so one overlap gives one fault and not two.
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& other = placed[j];
            // Only siblings are compared: the same window, the same container. A part has its
            // owner's id as its container, so it is not held against the owner or the owner's
            // neighbours. Entries that share an id count as one control.
            if (other.window != one.window || other.container != one.container || other.id == one.id)
                continue;
            // Meets wants a shared area, so edges that touch pass: for 0 to 100 beside 100 to 200,
            // the larger left, 100, is not below the smaller right, 100. Two equal boxes hold each
            // other and so pass as well.
            if (one.box.Meets(other.box) && !one.box.Holds(other.box) && !other.box.Holds(one.box))
                faults.push_back(one.window + ": the " + one.kind + " at " + one.box.Text() + " and the " + other.kind
                                 + " at " + other.box.Text() + " overlap");
        }
    }
    return faults;
}

TEST(ControlPlaces, AControlPastItsWindowOrOverItsNeighbourIsAFaultAndAPanelOrAPartIsNot)
{
    // The first three of the seven tab-separated fields that Parse wants; each case adds the id,
    // container, kind and box. Parse drops a line with another number of fields without a word,
    // and a case that expects no faults would then pass having checked nothing.
    const std::string window = "QV_X.exe\tCQV_XDlg\t0,0,800,480\t";
    const auto faults = [&](std::initializer_list<std::string> controls) {
        std::string listing;
        for (const std::string& control : controls)
            listing += window + control + "\n";
        return Faults(Parse(listing));
    };
    EXPECT_THAT(faults({"1\t0\tbutton\t0,0,100,44", "2\t0\tbutton\t100,0,200,44"}), IsEmpty()) << "side by side";
    // The two share the strip from 90 to 100, and neither holds the other. ElementsAre also pins
    // the count: one fault for the pair.
    EXPECT_THAT(faults({"1\t0\tbutton\t0,0,100,44", "2\t0\tbutton\t90,0,200,44"}), ElementsAre(HasSubstr("overlap")));
    EXPECT_THAT(faults({"1\t0\tbutton\t760,0,820,44"}), ElementsAre(HasSubstr("overhangs")));
    EXPECT_THAT(faults({"1\t0\tbutton\t0,-4,100,40"}), ElementsAre(HasSubstr("overhangs")));
    // Both have container 0, so the pair is compared, and it passes only because the first box
    // holds the second.
    EXPECT_THAT(faults({"1\t0\tcontrol\t0,0,800,480", "2\t0\tbutton\t10,10,100,54"}), IsEmpty())
        << "a panel that holds it";
    // The two share 350,250 to 400,300, but their containers are 0 and 1, so they are never
    // compared. The button's right edge, 450, is past the list's but still within the window's
    // 800.
    EXPECT_THAT(faults({"1\t0\tlist\t0,0,400,300", "2\t1\tbutton\t350,250,450,300"}), IsEmpty())
        << "a part of the list, which the list draws and clips";
    // The ids differ and the containers match, so only the window's name keeps this pair from
    // being compared.
    const std::string other = "QV_Y.exe\tCQV_YDlg\t0,0,300,200\t";
    EXPECT_THAT(Faults(Parse(window + "1\t0\tbutton\t0,0,100,44\n" + other + "2\t0\tbutton\t50,0,150,44\n")), IsEmpty())
        << "controls of different windows";
}

class OnTheDevice : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.WaitWindow(kHome));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// The faults of what can be seen now.
    std::vector<std::string> Seen()
    {
        // The listing is taken once the screen is at rest, so that a control caught halfway
        // through a change is not reported. A wait that fails is recorded, and what is in sight is
        // still examined.
        EXPECT_TRUE(device.WaitIdle());
        return Faults(Parse(device.Command({"controls"})));
    }

    void GoHome() { qv::walk::GoHome(device); }

    static constexpr std::string_view kHome = "CQV_DsktpDlg";
    qv::Device device;
};

TEST_F(OnTheDevice, EveryProgramsFirstScreenAndMenuKeepTheirControlsApartAndInside)
{
    // A listing with no entries has no faults either, so the checks below would mean nothing if
    // the device listed no controls.
    EXPECT_FALSE(Parse(device.Command({"controls"})).empty()) << "the home screen lists what it draws";
    EXPECT_THAT(Seen(), IsEmpty()) << "the home screen";
    device.Key("menu");
    EXPECT_THAT(Seen(), IsEmpty()) << "the home screen's menu";
    GoHome();

    constexpr const char* kPrograms[] = {
        "QV_EBook.exe",
        "QV_AudioPlayer.exe",
        "QV_VideoPlayer.exe",
        "QV_PicBrowser.exe",
        "QV_FMPlayer.exe",
        "QV_AudioRec.exe",
        "QV_Camera.exe",
        "Game\\QV_BlockDrop.exe",
        "Game\\QV_Box.exe",
        "Game\\QV_ColorRows.exe",
        "Game\\QV_TileMatch.exe",
        "ToolBox\\QV_Alarm.exe",
        "ToolBox\\QV_Calculator.exe",
        "ToolBox\\QV_Calendar.exe",
        "ToolBox\\QV_Stopwatch.exe",
        "ToolBox\\QV_Dict.exe",
        "ToolBox\\QV_Finder.exe",
        "ToolBox\\QV_Poetry.exe",
        "ToolBox\\QV_Travel.exe",
        "ToolBox\\QV_Cyclopaedia.exe",
        "ToolBox\\QV_EngMode.exe",
    };
    for (const std::string program : kPrograms) {
        device.Launch("\\HideNand\\Sys\\App\\" + program);
        // Launch takes the whole path, WaitProgram the file's name alone: "Game\\QV_Box.exe" gives
        // "QV_Box.exe". Where there is no backslash, npos + 1 wraps round to 0 and the name is
        // kept whole.
        const std::string name = program.substr(program.find_last_of('\\') + 1);
        if (!device.WaitProgram(name)) {
            // Recorded without ending the test, so one program that fails to open does not hide
            // the faults of those after it. Going home first gives the next one the same start.
            ADD_FAILURE() << program << " did not come to the front";
            GoHome();
            continue;
        }
        EXPECT_THAT(Seen(), IsEmpty()) << program;
        device.Key("menu");
        EXPECT_THAT(Seen(), IsEmpty()) << program << " after the menu key";
        GoHome();
    }
}

} // namespace

// Every control shown acts by its key: on each program's first screen, and in its menu, the arrow keys bring
// the focus mark onto every live control that takes the focus, and OK on it changes what the screen shows.
// Controls that take no focus by design are not walked to: those the listing names so, the top bar's buttons
// (they answer the exit and menu keys), the parts of a list or a tab (their rows take the focus as the list's
// own bar) and scroll bars. A screen that moves by itself, as a game's clock does, hides whether OK acted.
#include "host/simulator/fixture/device.h"
#include "host/simulator/tests/control_listing.h"
#include "host/simulator/tests/go_home.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace {

using qv::listing::Box;
using qv::listing::Mark;
using qv::listing::Placed;
using testing::IsEmpty;

constexpr std::string_view kHome = "CQV_DsktpDlg";

/// Whether the arrow keys are to reach the control, of all those drawn in its window.
bool TakesFocus(const Placed& control, const std::vector<Placed>& window)
{
    static const std::set<std::string> kKinds = {"button", "icon", "selector",     "slider",
                                                 "tab",    "list", "number entry", "volume button"};
    if (!kKinds.contains(control.kind))
        return false;
    if (control.container == "0")
        return true;
    const auto owner = std::ranges::find(window, control.container, &Placed::id);
    if (owner == window.end())
        return true;
    const int width = owner->windowBox.right - owner->windowBox.left;
    const bool topBar = owner->kind == "control" && owner->box.left == 0 && owner->box.top == 0
                        && owner->box.right == width && owner->box.bottom <= 96;
    return !topBar && owner->kind != "list" && owner->kind != "tab";
}

/// How a program's screen answers the keys, where that is not the walk of the focus from control to control.
struct Program {
    std::string path;
    /// The controls, of those that take the focus, that the keys rightly leave alone, by their place in the
    /// window: a list with no rows to focus, or a control whose key is another than the arrows and OK.
    std::vector<Box> notWalked = {};
    /// The keys that move the focus from control to control.
    std::vector<const char*> moves = {"down", "right", "up", "left"};
    /// A key that brings the focus onto the controls that the moves do not reach from the start, as the menu
    /// key takes it into a console of buttons; the moves then walk again from there.
    const char* enter = nullptr;
    /// Where OK rightly leaves the screen as it is, by the controls' places in the window.
    std::vector<Box> okUnseen = {};
    /// Whether the menu key opens a menu, walked too.
    bool menu = true;
};

void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.path;
}

class ControlKeys : public testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.WaitWindow(kHome));
        ASSERT_TRUE(device.WaitIdle());
    }

    std::string Front()
    {
        for (const auto& window : device.Windows()) {
            if (window.shown)
                return window.program + " " + window.title;
        }
        return {};
    }

    std::string Screen()
    {
        const std::string path = device.HostPath("keys.png");
        device.Shot(path);
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    void Press(const char* key)
    {
        device.Key(key);
        EXPECT_TRUE(device.WaitIdle());
    }

    /// Gives the screen after OK. What OK started and goes on moving the screen, such as a watch that runs,
    /// OK stops again.
    std::string PressOk()
    {
        device.Key("ok");
        if (!device.WaitIdle(3000)) {
            std::string moving = Screen();
            Press("ok");
            return moving;
        }
        return Screen();
    }

    /// The focus mark of the window in front, if it shows one.
    std::optional<Mark> FrontMark()
    {
        const std::string front = Front();
        for (const Mark& mark : qv::listing::ParseMarks(device.Command({"focus"}))) {
            if (mark.window == front)
                return mark;
        }
        return std::nullopt;
    }

    /// A key that moves the focus, kept so that the way to where the focus stands can be taken again.
    void Move(const char* key)
    {
        m_path.push_back(key);
        Press(key);
    }

    /// Opens the program, and gives its first screen.
    std::string Open()
    {
        m_path.clear();
        const std::string before = Front();
        device.Launch("\\HideNand\\Sys\\App\\" + GetParam().path);
        EXPECT_TRUE(device.WaitUntil([&] { return Front() != before; }));
        EXPECT_TRUE(device.WaitIdle());
        return Front();
    }

    void GoHome() { qv::walk::GoHome(device); }

    /// Back to `window` after OK took the user elsewhere; false when the program has gone and is opened anew.
    bool ComeBack(const std::string& window)
    {
        for (int i = 0; i < 3 && Front() != window; ++i)
            Press("exit");
        if (Front() == window)
            return true;
        GoHome();
        EXPECT_EQ(Open(), window);
        return false;
    }

    /// Where OK has taken the focus elsewhere, as a button that acts gives the focus back to a game's board,
    /// the program is opened anew and the same keys move the focus again, towards `mark`.
    void ComeBackTo(const std::string& window, const Mark& mark)
    {
        const std::vector<const char*> path = m_path;
        ComeBack(window);
        if (FrontMark() == mark)
            return;
        GoHome();
        EXPECT_EQ(Open(), window);
        for (const char* key : path)
            Move(key);
    }

    /// The control that the mark stands on: the smallest of the window's that holds it.
    static const Placed* Under(const Mark& mark, const std::vector<Placed>& controls)
    {
        const Placed* under = nullptr;
        for (const Placed& control : controls) {
            if (control.window == mark.window && control.box.Holds(mark.box)
                && (!under || control.box.Area() < under->box.Area()))
                under = &control;
        }
        return under;
    }

    /// Walks the window in front by the arrow keys; with `tryEach`, OK is pressed on each control as the
    /// focus reaches it, and otherwise once at the end, where it may close the window. Gives what the user
    /// would find wrong.
    std::vector<std::string> Walk(bool tryEach)
    {
        const std::string window = Front();
        const std::vector<Placed> all = qv::listing::Parse(device.Command({"controls"}));
        std::vector<Placed> controls;
        std::ranges::copy_if(all, std::back_inserter(controls),
                             [&](const Placed& one) { return one.window == window; });
        std::vector<const Placed*> expected;
        for (const Placed& control : controls) {
            if (TakesFocus(control, controls)
                && std::ranges::none_of(GetParam().notWalked, [&](const Box& box) { return box.Holds(control.box); }))
                expected.push_back(&control);
        }

        std::vector<std::string> faults;
        std::set<std::string> reached;
        const auto arrive = [&](const Mark& mark) {
            const Placed* under = Under(mark, controls);
            if (!under || !reached.insert(under->id).second)
                return;
            for (const Placed* owner = under; owner;) {
                reached.insert(owner->id);
                const auto found = std::ranges::find(controls, owner->container, &Placed::id);
                owner = found == controls.end() ? nullptr : &*found;
            }
            if (!tryEach)
                return;
            const std::string before = Screen();
            const bool unseen =
                std::ranges::any_of(GetParam().okUnseen, [&](const Box& box) { return box.Holds(under->box); });
            if (PressOk() == before && !unseen)
                faults.push_back(window + ": OK on the " + under->kind + " at " + under->box.Text()
                                 + " changed nothing on the screen");
            ComeBackTo(window, mark);
        };

        const auto walk = [&] {
            for (const char* key : GetParam().moves) {
                std::vector<Mark> run;
                for (std::size_t i = 0; i < expected.size() + 2 && Front() == window; ++i) {
                    Move(key);
                    const auto mark = FrontMark();
                    if (!mark || std::ranges::find(run, *mark) != run.end())
                        break;
                    run.push_back(*mark);
                    arrive(*mark);
                }
                if (Front() != window)
                    ComeBack(window);
            }
        };
        if (const auto mark = FrontMark())
            arrive(*mark);
        walk();
        if (GetParam().enter) {
            Move(GetParam().enter);
            if (const auto mark = FrontMark())
                arrive(*mark);
            walk();
        }
        if (!tryEach && FrontMark()) {
            const std::string before = Screen();
            if (PressOk() == before)
                faults.push_back(window + ": OK changed nothing on the screen");
        }
        for (const Placed* control : expected) {
            if (!reached.contains(control->id))
                faults.push_back(window + ": no key brings the focus onto the " + control->kind + " at "
                                 + control->box.Text());
        }
        return faults;
    }

    qv::Device device;
    std::vector<const char*> m_path;
};

TEST_P(ControlKeys, TheArrowsReachEveryControlOfTheFirstScreenAndItsMenuAndOkActsOnIt)
{
    ASSERT_NE(Open(), "QV_Main.exe CQV_DsktpDlg");
    EXPECT_THAT(Walk(/*tryEach=*/true), IsEmpty()) << "the first screen";
    if (!GetParam().menu)
        return;
    const std::string screen = Front();
    Press("menu");
    if (Front() != screen) {
        EXPECT_THAT(Walk(/*tryEach=*/false), IsEmpty()) << "the menu";
    }
    GoHome();
}

// The menu key moves the focus into a console of buttons where the console takes the keys, and in a game
// onto its buttons; the calendar's arrows move the day, and its menu key goes from control to control.
const Program kPrograms[] = {
    {.path = "QV_EBook.exe"},
    // The class tab shows the chosen class, which left and right change, and no focus of its own; the
    // library is empty.
    {.path = "QV_AudioPlayer.exe", .notWalked = {{8, 104, 200, 468}, {208, 104, 488, 472}}},
    {.path = "QV_VideoPlayer.exe"},
    {.path = "QV_PicBrowser.exe"},
    // OK on the channel that plays leaves it playing.
    {.path = "QV_FMPlayer.exe", .enter = "menu", .okUnseen = {{16, 64, 288, 464}}, .menu = false},
    // No recordings yet.
    {.path = "QV_AudioRec.exe", .notWalked = {{16, 64, 288, 464}}, .enter = "menu", .menu = false},
    {.path = "QV_Camera.exe"},
    {.path = "Game\\QV_BlockDrop.exe"},
    {.path = "Game\\QV_Box.exe"},
    {.path = "Game\\QV_ColorRows.exe", .enter = "menu", .menu = false},
    // The arrows move the board's cursor; the menu key takes the focus onto the buttons. The time bar is
    // the game's clock.
    {.path = "Game\\QV_TileMatch.exe", .notWalked = {{24, 16, 504, 40}}, .enter = "menu", .menu = false},
    {.path = "ToolBox\\QV_Alarm.exe"},
    // An operator, a memory key or "=" with nothing to work on leaves the number as it stands.
    {.path = "ToolBox\\QV_Calculator.exe", .okUnseen = {{0, 0, 800, 480}}},
    // The day moves off today first, so that Today has something to do.
    {.path = "ToolBox\\QV_Calendar.exe", .moves = {"down", "menu"}, .menu = false},
    // No laps yet.
    {.path = "ToolBox\\QV_Stopwatch.exe", .notWalked = {{504, 120, 776, 456}}},
    {.path = "ToolBox\\QV_Dict.exe"},
    // OK searches whatever has the focus; the kind of search is chosen by a touch.
    {.path = "ToolBox\\QV_Finder.exe", .notWalked = {{24, 72, 544, 128}}},
    {.path = "ToolBox\\QV_Poetry.exe"},
    {.path = "ToolBox\\QV_Travel.exe"},
    {.path = "ToolBox\\QV_Cyclopaedia.exe"},
    {.path = "ToolBox\\QV_EngMode.exe"},
};

INSTANTIATE_TEST_SUITE_P(OnTheDevice, ControlKeys, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                             const std::string& path = info.param.path;
                             std::string name = path.substr(path.find_last_of('\\') + 4);
                             return name.substr(0, name.find('.'));
                         });

} // namespace

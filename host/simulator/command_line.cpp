/*
 * Turns the words of one command line into one action on the simulated device, using CLI11. The
 * constructor builds the whole tree of commands, binding their arguments to fields of the object
 * and their actions to callbacks. Parsing fills the fields first and then runs the callback of the
 * chosen command, so an action's exception comes out of the parse call. RunCommand makes a new
 * object for each call, which brings back the default arguments, and turns what is thrown into an
 * exit code.
 */
#include "host/simulator/command_line.h"

#include "host/simulator/power.h"
#include "host/simulator/refusal.h"
#include "host/simulator/settings.h"
#include "platform/kernel/device.h"
#include "platform/window/message.h"

#include <CLI/CLI.hpp>

namespace qv::simulator {
namespace {

// The parser has error codes of its own; RunCommand replaces them all with this one.
constexpr int kBadUsage = 2;
// Ten minutes, the upper limit of each hold, drag and timeout.
constexpr int kLongestMs = 600'000;

class CommandLine {
public:
    // The fields already have their initial values when this body runs, which is what lets
    // capture_default_str show them in the help.
    CommandLine(Operator::Place place, std::ostream& out) : m_place(place), m_operator(place), m_out(out)
    {
        m_app.require_subcommand(1);
        m_app.add_option("--home", m_home, "The folder that holds the device's volumes")
            ->envname("QV_HOME")
            ->capture_default_str();
        // Inside, the process works on its own device, so there is nothing to start or stop.
        if (place == Operator::Place::Outside)
            AddPower();
        AddInput();
        AddLooking();
        AddWaiting();
        AddPrograms();
        AddHardware();
    }

    CLI::App& App() { return m_app; }

private:
    using Action = std::function<void()>;

    /// A command for a device that is on.
    CLI::App* Add(const std::string& name, const std::string& help, Action action, CLI::App* parent = nullptr)
    {
        // The device is joined in the callback, not while the tree is built, because m_home is
        // final only after parsing. A command inside skips the joining.
        return (parent ? parent : &m_app)->add_subcommand(name, help)->callback([this, action = std::move(action)] {
            if (m_place == Operator::Place::Outside && !platform::JoinDevice(m_home))
                throw Refusal("the device in %s is off", m_home);
            action();
        });
    }

    // The suffix tells two points of one command apart: drag asks for X1 Y1 X2 Y2. Positional
    // words are filled in the order of these calls.
    static void AddPoint(CLI::App* command, POINT& point, const std::string& suffix = "")
    {
        command->add_option("X" + suffix, point.x)->required();
        command->add_option("Y" + suffix, point.y)->required();
    }

    // The lower limit matters too: Operator takes holds and drags as DWORD, where -1 would turn
    // into an enormous time.
    static void AddDuration(CLI::App* command, const std::string& name, int& ms, const std::string& help)
    {
        command->add_option(name, ms, help)
            ->type_name("MS")
            ->check(CLI::Range(0, kLongestMs).description(""))
            ->capture_default_str();
    }

    // These commands bypass Add, which would refuse them while the device is off.
    void AddPower()
    {
        auto* start = m_app.add_subcommand("start", "Make or update the home, and switch the device on");
        start->add_flag("--headless", m_headless, "Open no window, and return once the device runs");
        // The option's function runs before the command's callback, so "speed=N" is in the list
        // before Start appends the --set values, wherever the two stand on the command line.
        start
            ->add_option_function<std::string>(
                "--speed", [this](const std::string& speed) { m_start.settings.push_back("speed=" + speed); },
                "How many times as fast the device's clock runs")
            ->type_name("N");
        start->add_option("--set", m_settings, "Hardware as it is at power-on (see set)")->type_name("NAME=VALUE");
        start->add_option("--boot", m_start.boot, "The first program, or none")
            ->type_name("DEVICE_PATH")
            ->capture_default_str();
        start->add_flag("--no-image", m_start.withoutImage, "Take nothing from the built image");
        start->add_option("--owner", m_start.owner, "Switch off when this process has ended")->type_name("PID");
        start->callback([this] { Start(); });

        m_app.add_subcommand("stop", "Cut the power")->callback([this] { StopDevice(m_home); });
    }

    void Start()
    {
        if (m_start.boot == "none")
            m_start.boot.clear();
        m_start.settings.insert(m_start.settings.end(), m_settings.begin(), m_settings.end());
        if (!m_headless && HostHasDisplay())
            StartDeviceInWindow(m_home, m_start);
        StartDevice(m_home, m_start);
        // Said only when the user asked for a window and the host could not show one; with
        // --headless there is nothing to explain.
        if (!m_headless)
            m_out << "There is no display, so the device runs headless: qvsim --home " << m_home << " --help\n";
    }

    void AddInput()
    {
        auto* key = Add("key", "Press a key", [this] { m_operator.Key(m_name, m_holdMs); });
        key->add_option("NAME", m_name, KeyNames())->required();
        AddDuration(key, "--hold", m_holdMs, "Hold it that long");

        auto* tap = Add("tap", "Touch the screen", [this] { m_operator.Tap(m_point, m_holdMs); });
        AddPoint(tap, m_point);
        AddDuration(tap, "--hold", m_holdMs, "Stay there that long");

        auto* drag = Add("drag", "Draw the pen along a line", [this] { m_operator.Drag(m_point, m_end, m_dragMs); });
        AddPoint(drag, m_point, "1");
        AddPoint(drag, m_end, "2");
        AddDuration(drag, "--ms", m_dragMs, "How long it takes");

        auto* pen = Add("pen", "Make one step of a stroke", [this] { m_operator.Pen(m_name, m_point); });
        // The parser takes any word here. A wrong one is refused by Operator::Pen, so it ends with
        // exit code 1 and not 2.
        pen->add_option("ACTION", m_name, "down, move or up")->required();
        AddPoint(pen, m_point);
    }

    void AddLooking()
    {
        Add("shot", "Save the screen as a PNG file", [this] { m_operator.Shot(m_name); })
            ->add_option("FILE", m_name)
            ->required();
        AddPoint(Add("pixel", "Print a point's colour as RRGGBB",
                     [this] {
                         // A COLORREF keeps red in its lowest byte, so the parts are printed one
                         // by one: red 255, green 128, blue 0 gives FF8000, where the plain number
                         // would read 0080FF.
                         const COLORREF color = m_operator.Pixel(m_point);
                         m_out << Format("%02X%02X%02X\n", GetRValue(color), GetGValue(color), GetBValue(color));
                     }),
                 m_point);
        Add("windows", "List the windows, topmost first: process id, program, shown or hidden, title",
            [this] { m_out << m_operator.Windows(); });
        Add("texts", "Print the strings drawn since the last call", [this] { m_out << m_operator.Texts(); });
        Add("focus",
            "List the focus marks that can be seen, topmost window first: program, window title, control, "
            "left,top,right,bottom in the window",
            [this] { m_out << m_operator.FocusMarks(); });
        Add("disabled",
            "List the controls drawn disabled that can be seen, topmost window first: program, window title, "
            "control, left,top,right,bottom on the screen",
            [this] { m_out << m_operator.DisabledControls(); });
        // Does not go through Add, so the log can still be read after the device has gone off.
        m_app.add_subcommand("log", "Print the debug output of all processes")->callback([this] {
            m_out << ReadLog(m_place == Operator::Place::Outside ? m_home : platform::DeviceHome());
        });
    }

    void AddWaiting()
    {
        struct Wait {
            const char* name;
            const char* argument;
            const char* help;
            void (Operator::*wait)(std::string_view, int) const;
        };
        constexpr Wait kWaits[] = {
            {"window", "TITLE", "Until that window is in front and has drawn itself", &Operator::WaitForWindow},
            {"program", "NAME", "The same for any window of that program", &Operator::WaitForProgram},
            {"text", "STRING", "Until a text that holds it has been drawn since the last 'texts'",
             &Operator::WaitForText},
            {"log", "STRING", "Until the log holds it", &Operator::WaitForLog},
        };

        auto* wait = m_app.add_subcommand("wait", "Wait for something; exit with 1 when the time runs out");
        wait->require_subcommand(1);
        for (const Wait& kind : kWaits) {
            // The entry is captured by value, since kWaits is gone by the time the callback runs.
            auto* command = Add(
                kind.name, kind.help, [this, kind] { (m_operator.*kind.wait)(m_name, m_timeoutMs); }, wait);
            command->add_option(kind.argument, m_name)->required();
        }
        Add(
            "idle", "Until the message queues and the screen are at rest",
            [this] { m_operator.WaitUntilIdle(m_timeoutMs); }, wait);
        // With an empty filter CLI11 returns all subcommands, not just the parsed ones. The loop
        // has to follow the last Add, or a later command would have no --timeout.
        for (CLI::App* command : wait->get_subcommands({}))
            AddDuration(command, "--timeout", m_timeoutMs, "Give up after that long");
    }

    void AddPrograms()
    {
        auto* launch = Add("launch", "Start a program, and print its process id",
                           [this] { m_out << m_operator.Launch(m_name, m_value) << '\n'; });
        launch->add_option("DEVICE_PATH", m_name)->required();
        launch->add_option("COMMAND_LINE", m_value);

        auto* post = Add("post", "Post a message to a window",
                         [this] { m_operator.Post(m_name, m_message.message, m_message.wParam, m_message.lParam); });
        post->add_option("TITLE", m_name)->required();
        post->add_option("MESSAGE", m_message.message)->required();
        post->add_option("WPARAM", m_message.wParam);
        post->add_option("LPARAM", m_message.lParam);
    }

    void AddHardware()
    {
        auto* set = Add("set", "Change the hardware", [this] { ChangeSetting(m_name, m_value); });
        set->add_option("NAME", m_name)->required();
        set->add_option("VALUE", m_value)->required();
        set->footer(DescribeChangeableSettings);

        auto* get = Add("get", "Read the hardware", [this] { m_out << ReadSetting(m_name) << '\n'; });
        get->add_option("NAME", m_name)->required();
        get->footer(DescribeReadableSettings);
    }

    CLI::App m_app{"The simulated device", "qvsim"};
    Operator::Place m_place;
    Operator m_operator;
    // Held by reference, so the caller's stream must outlive the object.
    std::ostream& m_out;

    // The arguments, of whichever command is given.
    std::string m_home = "home";
    StartOptions m_start;
    std::vector<std::string> m_settings;
    bool m_headless = false;
    // Holds a key, a pen action, a file, a title, a path or a setting, depending on the command.
    // Sharing it works because exactly one command is accepted per parse.
    std::string m_name;
    std::string m_value;
    POINT m_point;
    POINT m_end;
    MSG m_message;
    int m_holdMs = 0;
    int m_dragMs = 200;
    int m_timeoutMs = 10'000;
};

/// The first word that names no command, where a command was required.
std::string UnknownCommand(const CLI::App& app)
{
    // Without a filter this lists the commands that were parsed, so the recursion goes down to the
    // innermost one. For "wait foo" it reaches wait, which requires a subcommand and has "foo"
    // left over. For "key" without a name the result is empty, as key requires an argument and not
    // a subcommand, and the parser's own message is used.
    for (const CLI::App* command : app.get_subcommands())
        return UnknownCommand(*command);
    const std::vector<std::string> left = app.remaining();
    return app.get_require_subcommand_min() > 0 && !left.empty() ? left.front() : std::string();
}

} // namespace

int RunCommand(std::vector<std::string> arguments, Operator::Place place, std::ostream& out, std::ostream& errors)
{
    CommandLine commandLine(place, out);
    try {
        std::ranges::reverse(arguments); // as the parser takes them
        commandLine.App().parse(std::move(arguments));
        return EXIT_SUCCESS;
    } catch (const CLI::RequiredError& error) {
        // RequiredError is a kind of ParseError, so its handler has to stand before the general
        // one.
        if (const std::string unknown = UnknownCommand(commandLine.App()); !unknown.empty()) {
            errors << "qvsim: there is no command '" << unknown << "'; --help lists them\n";
            return kBadUsage;
        }
        commandLine.App().exit(error, out, errors);
        return kBadUsage;
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as a ParseError too, but with the code for success, and its
        // text goes to out.
        return commandLine.App().exit(error, out, errors) == EXIT_SUCCESS ? EXIT_SUCCESS : kBadUsage;
    } catch (const std::exception& error) {
        // Refusals and time-outs thrown by the actions end here.
        errors << "qvsim: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace qv::simulator

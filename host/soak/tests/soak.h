// What the soak tests share: how long they run, and how they tell that a device has come through.
//
// Each runs briefly by default. For the long runs:
//
//     QV_SOAK_CUTS=200 QV_SOAK_SEED=7 build/tests/soak_test --gtest_filter='PowerCuts.*'
//     QV_SOAK_EVENTS=100000 QV_SOAK_SEED=7 build/sanitize/tests/soak_test --gtest_filter='RandomInput.*'
#pragma once

#include "host/simulator/fixture/device.h"
#include "platform/storage/power_loss.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace qv::soak {

inline constexpr std::string_view kHome = "CQV_DsktpDlg";
/// The boot program's first line, at every start. A restart asked for by a program is told by this and not
/// by the program's own "ReBoot: OK", which the restart may cut off before it is written.
inline constexpr std::string_view kBooted = "Tick BootQV";

/// A number from the environment, or the default.
inline long FromEnvironment(const char* name, long fallback)
{
    const char* const value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

/// Of a long run's tries in their order (the Nth operation, fault or write counting from 1), the stretch that
/// QV_SOAK_FIRST and QV_SOAK_STEP choose: the FIRST-th and every STEP-th after it, so that one long run can be
/// split into runs side by side (FIRST 1 to STEP, each with the same STEP). All of them when neither is set.
template <typename Try>
std::vector<Try> Stretch(const std::vector<Try>& all)
{
    const long first = std::max(FromEnvironment("QV_SOAK_FIRST", 1), 1L);
    const long step = std::max(FromEnvironment("QV_SOAK_STEP", 1), 1L);
    if (first == 1 && step == 1)
        return all;
    std::vector<Try> stretch;
    for (long index = first - 1; index < std::ssize(all); index += step)
        stretch.push_back(all[static_cast<std::size_t>(index)]);
    std::printf("the stretch from %ld in steps of %ld: %zu of %zu\n", first, step, stretch.size(), all.size());
    return stretch;
}

/// The writes of a save to cut after, of the long run's stretch: every one when there are no more than
/// QV_SOAK_WRITE_CUTS (2 by default), else its first, its last and others as the seed picks.
inline std::vector<int> WritesToCutAfter(int writes, std::mt19937& random)
{
    const long most = std::max(FromEnvironment("QV_SOAK_WRITE_CUTS", 2), 1L);
    std::vector<int> each(static_cast<std::size_t>(writes));
    std::iota(each.begin(), each.end(), 1);
    std::vector<int> all = Stretch(each);
    if (std::ssize(all) <= most)
        return all;
    std::vector<int> chosen{all.front(), all.back()};
    std::ranges::shuffle(all, random);
    for (const int write : all)
        if (std::ssize(chosen) < most && std::ranges::find(chosen, write) == chosen.end())
            chosen.push_back(write);
    chosen.resize(static_cast<std::size_t>(std::min<long>(most, std::ssize(chosen))));
    return chosen;
}

/// With QV_SOAK_TRACE=1, tells at once which of a long run's tries begins, so that a run can be followed.
inline void Trying(const std::string& what)
{
    if (FromEnvironment("QV_SOAK_TRACE", 0) != 0) {
        std::printf("trying %s\n", what.c_str());
        std::fflush(stdout);
    }
}

/// Seeded, and the seed is printed, so that a failing run can be repeated.
inline std::mt19937 SeededRandom()
{
    const auto seed = static_cast<std::mt19937::result_type>(FromEnvironment("QV_SOAK_SEED", 1));
    testing::Test::RecordProperty("seed", std::to_string(seed));
    std::printf("seed %lu\n", static_cast<unsigned long>(seed));
    return std::mt19937(seed);
}

/// Of a run of cuts: how many found files written since their last flush, and what became of those files.
struct Unflushed {
    int cuts = 0, found = 0;
    platform::PowerCutOutcome files;

    void Add(const platform::PowerCutOutcome& outcome)
    {
        ++cuts;
        found += outcome.Files() > 0 ? 1 : 0;
        files.kept += outcome.kept;
        files.lost += outcome.lost;
        files.partly += outcome.partly;
    }

    void Print(std::string_view of) const
    {
        std::printf("unflushed: %d of %d cuts (%s) found files written since their last flush; the flash kept %d of "
                    "them, lost %d and kept %d in part\n",
                    found, cuts, std::string(of).c_str(), files.kept, files.lost, files.partly);
    }
};

/// Lines of the log that tell of a crash, a sanitizer's report, the watchdog stepping in, or the home
/// screen killing a program that did not close when the user went home.
inline std::string Trouble(const std::string& log)
{
    static constexpr std::string_view kSigns[] = {
        "crashed",      "ended with code", "runtime error",         "Sanitizer",
        "SoftWatchDog", "Software-ReBoot", "Terminate Applications"};
    std::string found;
    std::size_t start = 0;
    for (std::size_t end; (end = log.find('\n', start)) != log.npos; start = end + 1) {
        const std::string_view line(log.data() + start, end - start);
        for (const std::string_view sign : kSigns)
            if (line.find(sign) != line.npos) {
                found.append(line) += '\n';
                break;
            }
    }
    return found;
}

/// Sends the sanitizers' reports of every process of the devices made from now on to files of their own,
/// so that those of the simulator itself, which has no log, are not lost either.
class SanitizerReports {
public:
    SanitizerReports()
    {
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            const char* const options = std::getenv(name);
            setenv(name, ((options ? std::string(options) + ':' : "") + "log_path=" + m_stem.string()).c_str(), 1);
        }
    }

    /// All that they have written.
    std::string Read() const
    {
        std::string reports;
        for (const auto& entry : std::filesystem::directory_iterator(m_stem.parent_path()))
            if (entry.path().filename().string().starts_with(m_stem.filename().string())) {
                std::ifstream file(entry.path());
                reports.append(std::istreambuf_iterator<char>(file), {});
            }
        return reports;
    }

private:
    std::filesystem::path m_stem =
        std::filesystem::temp_directory_path() / ("qv-soak-sanitizer-" + std::to_string(getpid()));
};

/// The home screen is in front and has drawn itself.
inline testing::AssertionResult AtHome(DeviceFixture& device, int timeoutMs = DeviceFixture::kTimeoutMs)
{
    if (auto shown = device.WaitWindow(kHome, timeoutMs); !shown)
        return shown;
    if (auto idle = device.WaitIdle(); !idle)
        return idle;
    const auto windows = device.Windows();
    const auto front = std::ranges::find_if(windows, &DeviceFixture::Window::shown);
    if (front == windows.end() || front->title != kHome)
        return testing::AssertionFailure() << "the home screen is not in front:\n" << device.Command({"windows"});
    return testing::AssertionSuccess();
}

/// The user presses the home key until the home screen is in front, up to `presses` times, since a screen that is
/// starting takes no input; a home screen in front already is left alone.
inline testing::AssertionResult GoHome(DeviceFixture& device, int presses = 4, int patienceMs = 2000)
{
    const auto inFront = [&] {
        const auto windows = device.Windows();
        const auto front = std::ranges::find_if(windows, &DeviceFixture::Window::shown);
        return front != windows.end() && front->title == kHome;
    };
    for (int press = 0; press < presses && !inFront(); ++press) {
        device.Key("home");
        if (AtHome(device, patienceMs))
            break;
    }
    return AtHome(device);
}

} // namespace qv::soak

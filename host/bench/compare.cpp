/*
 * Registers benchmarks in pairs and prints how each pair's times compare with a limit. Each
 * Comparison or Growth object adds its title and limit to one shared table and registers its
 * functions under names built from that title. Collector then finds the side for each run by the
 * same name and keeps the shortest time, and PrintRows reads the sides back to form the ratios.
 * All the objects must exist before the benchmarks run, and the rows can be printed only
 * afterwards.
 */
#include "host/bench/compare.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace qv {
namespace {

constexpr char kReferenceSuffix[] = " (reference)";
constexpr char kSmallSuffix[] = " (small)";

struct Side {
    Comparison::Clock clock = Comparison::Clock::Wall;
    /// The best of the rounds.
    double seconds = 0;
};

// The title is the key to everything here, so each row needs its own: two rows with the same title
// would share their sides.
struct Table {
    // A vector, so that the rows print in the order in which they were registered.
    std::vector<std::pair<std::string, double>> limits;
    /// The rows whose sides are growths, each measured as a large input over a small one.
    std::set<std::string> growths;
    std::map<std::string, Side> sides;
};

// The table is built on first use, so objects at namespace scope in any source file can register
// before main() starts, whatever order they are initialized in.
Table& TheTable()
{
    static Table table;
    return table;
}

void Register(const std::string& name, Comparison::Measure measure, Comparison::Clock clock, Rounds rounds = {})
{
    // Kept for Collector, which must know later which of a run's times counts for this side.
    TheTable().sides[name].clock = clock;
    auto* run = benchmark::RegisterBenchmark(name.c_str(), std::move(measure));
    run->Repetitions(rounds.count)->MinTime(rounds.leastSeconds)->MeasureProcessCPUTime();
    if (clock == Comparison::Clock::Manual)
        run->UseManualTime();
    else
        run->UseRealTime();
}

class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                fmt::print(stderr, "{}: {}\n", run.run_name.function_name, run.error_message);
            // With several repetitions the library also reports aggregates such as the mean, which
            // must not pass for a round.
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            // The function name is the registered name without the library's suffixes for
            // repetitions and the like, so it matches the key that Register used.
            Side& side = TheTable().sides[run.run_name.function_name];
            const bool processor = side.clock == Comparison::Clock::Processor;
            // The accumulated times cover all iterations of the run; under the manual clock, the
            // real time is the one that the benchmark set itself.
            const double seconds = (processor ? run.cpu_accumulated_time : run.real_accumulated_time) / run.iterations;
            // Zero stands for not measured yet, and taking the minimum with it would keep it at
            // zero. Rounds of 3, 2 and 4 ms leave 2 ms.
            side.seconds = side.seconds > 0 ? std::min(side.seconds, seconds) : seconds;
        }
    }
};

std::string Duration(double seconds)
{
    return seconds < 1e-3 ? fmt::format("{:.2f} µs", seconds * 1e6) : fmt::format("{:.2f} ms", seconds * 1e3);
}

/// A side's growth from its small input to its large one; nothing when either was not measured.
double GrowthOf(const std::string& name)
{
    // A side of 8 ms with a small input of 2 ms gives a growth of 4. Looking up an unknown name
    // adds an empty side, which counts as not measured.
    const double large = TheTable().sides[name].seconds;
    const double small = TheTable().sides[name + kSmallSuffix].seconds;
    return large > 0 && small > 0 ? large / small : 0;
}

void PrintRows()
{
    for (const auto& [title, limit] : TheTable().limits) {
        const bool growth = TheTable().growths.contains(title);
        const double ours = growth ? GrowthOf(title) : TheTable().sides[title].seconds;
        const double reference =
            growth ? GrowthOf(title + kReferenceSuffix) : TheTable().sides[title + kReferenceSuffix].seconds;
        const auto show = [growth](double side) { return growth ? fmt::format("{:.2f} x", side) : Duration(side); };
        // A side has no time when a filter left it out or all its rounds failed; the row is then
        // dropped, which also avoids dividing by zero.
        if (ours <= 0 || reference <= 0)
            continue;
        // A row is over when the ratio it shows is: one that reads 1.00 against a limit of 1.0 is at it.
        const double ratio = std::round(ours / reference * 100) / 100;
        fmt::print("{:<64} {:>11} {:>11} {:>7.2f} {:>7.2f}{}\n", title, show(ours), show(reference), ratio, limit,
                   ratio > limit ? "  over" : "");
    }
}

} // namespace

Comparison::Comparison(const std::string& title, double limit, Measure ours, Measure reference, Clock clock,
                       Rounds rounds)
{
    TheTable().limits.emplace_back(title, limit);
    Register(title, std::move(ours), clock, rounds);
    Register(title + kReferenceSuffix, std::move(reference), clock, rounds);
}

Comparison::Comparison(const std::string& title, double aimSeconds, Measure ours, Clock clock)
{
    TheTable().limits.emplace_back(title, 1);
    Register(title, std::move(ours), clock);
    // No benchmark is registered for this side: the aim stands in as its time. With an aim of 10
    // ms, a measured 12 ms shows a ratio of 1.20 and is over the limit of 1.
    TheTable().sides[title + kReferenceSuffix].seconds = aimSeconds;
}

Growth::Growth(const std::string& title, double limit, Sides ours, Sides reference, Comparison::Clock clock)
{
    TheTable().limits.emplace_back(title, limit);
    TheTable().growths.insert(title);
    Register(title, std::move(ours.large), clock);
    Register(title + kSmallSuffix, std::move(ours.small), clock);
    Register(title + kReferenceSuffix, std::move(reference.large), clock);
    // The suffixes must stay in this order, because GrowthOf adds the small one to a name that
    // already ends in the reference one.
    Register(title + kReferenceSuffix + kSmallSuffix, std::move(reference.small), clock);
}

} // namespace qv

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, so that whatever remains afterwards is unknown.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qv::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    qv::PrintRows();
}

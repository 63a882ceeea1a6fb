#include "host/bench/compare.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <vector>

namespace qv {
namespace {

constexpr int kRepetitions = 3;
constexpr double kMinSeconds = 0.2;
constexpr char kReferenceSuffix[] = " (reference)";

struct Side {
    Comparison::Clock clock = Comparison::Clock::Wall;
    /// The best of the repetitions, which is the one that other work disturbed least.
    double seconds = 0;
};

struct Table {
    std::vector<std::pair<std::string, double>> limits;
    std::map<std::string, Side> sides;
};

Table& TheTable()
{
    static Table table;
    return table;
}

void Register(const std::string& name, Comparison::Measure measure, Comparison::Clock clock)
{
    TheTable().sides[name].clock = clock;
    auto* run = benchmark::RegisterBenchmark(name.c_str(), std::move(measure));
    run->Repetitions(kRepetitions)->MinTime(kMinSeconds)->MeasureProcessCPUTime();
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
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            Side& side = TheTable().sides[run.run_name.function_name];
            const bool processor = side.clock == Comparison::Clock::Processor;
            const double seconds = (processor ? run.cpu_accumulated_time : run.real_accumulated_time) / run.iterations;
            side.seconds = side.seconds > 0 ? std::min(side.seconds, seconds) : seconds;
        }
    }
};

std::string Duration(double seconds)
{
    return seconds < 1e-3 ? fmt::format("{:.2f} µs", seconds * 1e6) : fmt::format("{:.2f} ms", seconds * 1e3);
}

void PrintRows()
{
    for (const auto& [title, limit] : TheTable().limits) {
        const double ours = TheTable().sides[title].seconds;
        const double reference = TheTable().sides[title + kReferenceSuffix].seconds;
        if (ours > 0 && reference > 0)
            fmt::print("{:<64} {:>11} {:>11} {:>7.2f} {:>7.2f}{}\n", title, Duration(ours), Duration(reference),
                       ours / reference, limit, ours / reference > limit ? "  over" : "");
    }
}

} // namespace

Comparison::Comparison(const std::string& title, double limit, Measure ours, Measure reference, Clock clock)
{
    TheTable().limits.emplace_back(title, limit);
    Register(title, std::move(ours), clock);
    Register(title + kReferenceSuffix, std::move(reference), clock);
}

Comparison::Comparison(const std::string& title, double aimSeconds, Measure ours, Clock clock)
{
    TheTable().limits.emplace_back(title, 1);
    Register(title, std::move(ours), clock);
    TheTable().sides[title + kReferenceSuffix].seconds = aimSeconds;
}

} // namespace qv

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qv::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    qv::PrintRows();
}

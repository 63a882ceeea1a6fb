// A speed target is a ratio: our time against a reference that is measured in the same run.
//
//     const qv::Comparison kBlit("full-screen blit / memcpy", 1.25, Blit, Memcpy);
//
// Both sides are Google Benchmark functions. The library supplies main(), which prints a row for
// each comparison.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace qv {

/// How often each side of a row is measured, in turns with the other side and the other rows; each side's time is
/// the best of its rounds, the one that other work disturbed least. Many short rounds hold a row on a busy machine
/// where a few long ones swing with its load.
struct Rounds {
    int count = 3;
    double leastSeconds = 0.2;
};

class Comparison {
public:
    using Measure = std::function<void(benchmark::State&)>;

    /// Wall time, the processor time of all of this process's threads, or State::SetIterationTime.
    enum class Clock { Wall, Processor, Manual };

    Comparison(const std::string& title, double limit, Measure ours, Measure reference, Clock clock = Clock::Wall,
               Rounds rounds = {});
    /// Against a fixed aim, where nothing else does the same job.
    Comparison(const std::string& title, double aimSeconds, Measure ours, Clock clock = Clock::Wall);
};

/// How our time grows from a small input to a large one, against how the reference's time grows over
/// the same two inputs. The row shows both growths and their ratio.
class Growth {
public:
    using Measure = Comparison::Measure;

    struct Sides {
        Measure large;
        Measure small;
    };

    Growth(const std::string& title, double limit, Sides ours, Sides reference,
           Comparison::Clock clock = Comparison::Clock::Wall);
};

} // namespace qv

// The radio's rules without its screen: frequencies, fine tuning, the search's passes and recording names.
#include "audio/radio/messages.h"
#include "audio/radio/regions.h"
#include "audio/radio/station_search.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace qv::radio {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

TEST(RadioFrequencies, AreShownWithOneDecimalAndTypedWithThreeDigitsOfMegahertz)
{
    EXPECT_EQ(FrequencyText(10790), u"107.9");
    // Frequencies count hundredths of a megahertz, and the last digit is cut off, not rounded:
    // 8755 shows as 87.5.
    EXPECT_EQ(FrequencyText(8755), u"87.5");
    EXPECT_EQ(FrequencyText(0), u"0");
    EXPECT_EQ(BandEndText(8750), u"87.5 MHz");
    EXPECT_EQ(EntryText(8750), u"087.5");
    EXPECT_EQ(EntryText(10800), u"108.0");

    EXPECT_THAT(ParseEntry(u"087.5"), Optional(8750u));
    // 50.0 MHz lies below the band of the next test and still parses: the form is checked here,
    // not the band.
    EXPECT_THAT(ParseEntry(u"050.0"), Optional(5000u));
    EXPECT_THAT(ParseEntry(u"108"), Optional(10800u));
    // Refused are an empty text, too few digits, a letter before the point, a comma in its place
    // and a letter after it.
    for (const std::u16string_view wrong : {u"", u"08", u"0a7.5", u"087,5", u"087.x"})
        EXPECT_EQ(ParseEntry(wrong), std::nullopt) << std::string(wrong.begin(), wrong.end());
}

TEST(RadioFrequencies, FineTuningStopsExactlyAtTheEndsOfTheBand)
{
    const Band band{8750, 10800};
    constexpr DWORD kStep = 10;
    // A step beyond an end is cut to it: 10795 + 10 gives 10800, and 8755 - 10 gives 8750. On the
    // end itself the result is empty, not the same frequency again.
    const std::tuple<DWORD, bool, std::optional<DWORD>> cases[] = {
        {9000, true, 9010}, {9000, false, 8990}, {10795, true, 10800}, {10790, true, 10800},
        {10800, true, {}},  {8755, false, 8750}, {8760, false, 8750},  {8750, false, {}},
    };
    for (const auto& [current, up, expected] : cases)
        EXPECT_EQ(FineTuned(current, band, kStep, up), expected) << current << (up ? " up" : " down");
}

/// Runs passes on the real worker, over a tuner that finds the first of its stations inside each
/// window, as the driver does.
class SearchPass : public ::testing::Test {
protected:
    struct Posted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        friend bool operator==(const Posted&, const Posted&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Posted& p)
        {
            return out << (p.message == WM_FMPLY_SEARCH_END ? "end" : "found") << '(' << p.wParam << ", " << p.lParam
                       << ')';
        }
    };

    void Make(const SearchConfig& config)
    {
        search = std::make_unique<StationSearch>(
            config,
            StationSearch::Hooks{.scan = [this](DWORD start, DWORD end, WORD, WORD) { return Scan(start, end); },
                                 .post =
                                     [this](UINT message, WPARAM wParam, LPARAM lParam) {
                                         // The worker calls this while the test waits in Pass, so
                                         // the list is touched only under the mutex.
                                         const std::lock_guard lock(mutex);
                                         posted.push_back({message, wParam, lParam});
                                         changed.notify_all();
                                     },
                                 .band = [this] { return band; }});
    }

    // Both ends of a window belong to it. The list is searched in its own order, so the stations
    // must ascend for the lowest to be found first.
    DWORD Scan(DWORD start, DWORD end)
    {
        // A pass that scans the same place again and again goes on for ever: the tuner then finds nothing
        // more, so that the test sees the repeats instead of hanging.
        constexpr std::size_t kMostWindows = 100;
        const std::lock_guard lock(mutex);
        windows.emplace_back(start, end);
        if (windows.size() > kMostWindows)
            return 0;
        for (const DWORD station : stations) {
            if (station >= start && station <= end)
                return station;
        }
        return 0;
    }

    /// What one pass posted, up to its end.
    std::vector<Posted> Pass()
    {
        {
            // Emptied before Start, or the wait below could take the end of the previous pass for
            // this one's. The block lets go of the mutex again, as the worker's hooks need it.
            const std::lock_guard lock(mutex);
            posted.clear();
            windows.clear();
        }
        EXPECT_TRUE(search->Start(band.lowest));
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !posted.empty() && posted.back().message == WM_FMPLY_SEARCH_END; });
        return posted;
    }

    static Posted Found(DWORD frequency) { return {WM_FMPLY_STATION_FOUND, frequency, 1}; }
    static Posted Progress(DWORD frequency) { return {WM_FMPLY_STATION_FOUND, frequency, 0}; }
    static Posted End() { return {WM_FMPLY_SEARCH_END, 0, 0}; }

    Band band{8750, 9050};
    std::vector<DWORD> stations;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Posted> posted;
    std::vector<std::pair<DWORD, DWORD>> windows;
    // Declared last and so destroyed first, while the lists, the mutex and the condition that its
    // hooks use still exist.
    std::unique_ptr<StationSearch> search;
};

TEST_F(SearchPass, AnEmptyBandGivesOneProgressPerWindow)
{
    Make({.window = 100, .skip = 10});
    // Each window starts where the last one ended, and progress reports the window's upper end.
    EXPECT_THAT(Pass(), ElementsAre(Progress(8850), Progress(8950), Progress(9050), End()));
    EXPECT_THAT(windows, ElementsAre(std::pair{8750u, 8850u}, std::pair{8850u, 8950u}, std::pair{8950u, 9050u}));
}

TEST_F(SearchPass, SkipsPastEachStationAndFindsOneAtTheTopOfTheBand)
{
    stations = {8800, 8810, 8900, 9050};
    Make({.window = 100, .skip = 20});
    // 8810 lies within the skip after 8800, and is passed over.
    EXPECT_THAT(Pass(), ElementsAre(Found(8800), Found(8900), Progress(9020), Found(9050), End()));
    // The station at 8800 plus the skip of 20 gives the next start; the window keeps its full
    // width of 100.
    EXPECT_EQ(windows[1], std::pair(8820u, 8920u));
    EXPECT_EQ(search->Current(), 9050u);
}

TEST_F(SearchPass, StationsInTheWrongBandAreNotStoredAndTheSearchGoesOnAboveIt)
{
    stations = {8800, 8900, 9000};
    Make({.window = 100, .skip = 10, .wrongLowest = 8850, .wrongHighest = 8950});
    // The window from 8810 meets 8900 inside the wrong band, so only progress is posted, with the
    // band's end 8950 and not the station.
    EXPECT_THAT(Pass(), ElementsAre(Found(8800), Progress(8950), Found(9000), Progress(9050), End()));

    // A station on the band's upper end is passed once, not found for ever.
    stations = {8800, 8950, 9000};
    Make({.window = 100, .skip = 10, .wrongLowest = 8850, .wrongHighest = 8950});
    // 8950 turns up in the window from 8910. The next window has to start above it, or the tuner
    // would return 8950 again.
    EXPECT_THAT(Pass(), ElementsAre(Found(8800), Progress(8910), Progress(8950), Found(9000), Progress(9050), End()));
}

TEST_F(SearchPass, ShowsTheFirstChannelAtTheEndOnlyWhenOneWasFoundAndTheLayoutAsks)
{
    stations = {8900};
    Make({.window = 400, .skip = 10, .playFirstFound = true});
    // The window is wider than the band, so after 8910 progress stops at 9050 and not at 9310. The
    // extra message carries two zeros and comes before the end.
    EXPECT_THAT(Pass(), ElementsAre(Found(8900), Progress(9050), Posted{WM_FMPLY_STATION_FOUND, 0, 0}, End()));

    // The same worker serves the next search.
    stations.clear();
    EXPECT_THAT(Pass(), ElementsAre(Progress(9050), End()));
    // End is final, unlike the end of a pass: Start refuses from then on.
    search->End();
    EXPECT_TRUE(search->IsStopped());
    EXPECT_FALSE(search->Start(band.lowest));
}

} // namespace
} // namespace qv::radio

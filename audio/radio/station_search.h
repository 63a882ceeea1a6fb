// The automatic search for stations. The tuner scans one window of frequencies per call and gives the first
// station it finds there, so a pass is a loop of such calls over the region's band, run by a worker thread
// that then sleeps until the next search. The worker touches neither the channels nor the screen: it posts
// each station and its progress to the dialog (messages.h), which stores and shows them.
#pragma once

#include "audio/radio/regions.h"
#include "core/util/worker.h"

#include <atomic>
#include <functional>

namespace qv::radio {

struct SearchConfig {
    DWORD window = 0;
    /// Skipped after a station, so that the next window does not find it again.
    DWORD skip = 0;
    WORD tunerParamA = 0;
    WORD tunerParamB = 0;
    /// Stations in this band are not stored.
    DWORD wrongLowest = 0;
    DWORD wrongHighest = 0;
    /// Focus and tune the first channel at the end of a pass.
    bool playFirstFound = false;

    static SearchConfig FromConfig(bool playFirstFound);
};

class StationSearch {
public:
    struct Hooks {
        /// The tuner's station between both ends, or 0.
        std::function<DWORD(DWORD start, DWORD end, WORD paramA, WORD paramB)> scan;
        std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> post;
        /// Read anew for every window.
        std::function<Band()> band;
    };

    StationSearch(const SearchConfig& config, Hooks hooks) : m_config(config), m_hooks(std::move(hooks)) {}

    /// Starts the worker, which then waits for a pass. False when it cannot run: then no search is offered
    /// any more.
    bool Prepare();
    /// Begins a pass from `from`, preparing the worker first. False when it cannot run.
    bool Start(DWORD from);
    /// The pass ends after the tuner's present call. The stations found so far stay.
    void RequestStop();
    /// Ends the worker, and waits for it.
    void End();

    bool IsSearching() const { return m_searching; }
    /// The worker could not start, or has been told to end.
    bool IsStopped() const { return m_stopped; }
    /// Where the next window begins, or where the last pass stopped.
    DWORD Current() const { return m_current; }
    void SetCurrent(DWORD frequency) { m_current = frequency; }

    /// One pass, on the calling thread: the worker's, or a test's.
    void RunPass();

private:
    void Serve();

    const SearchConfig m_config;
    const Hooks m_hooks;
    std::atomic<DWORD> m_current = 0;
    std::atomic<bool> m_searching = false;
    std::atomic<bool> m_stopped = false;
    qv::Worker m_worker;
};

} // namespace qv::radio

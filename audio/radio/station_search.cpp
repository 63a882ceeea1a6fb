#include "audio/radio/station_search.h"

#include "apppub/pub/app_config.h"
#include "audio/radio/messages.h"
#include "core/util/log.h"

#include <algorithm>

namespace qv::radio {
namespace {

/// Of the 256-level scale, on which 0 is the highest.
constexpr int kSearchPriority = 253;

/// The least step past a frequency that has been scanned, so that no window begins on it again.
constexpr DWORD kStepPast = 1;

constexpr LPARAM kProgress = 0;
constexpr LPARAM kStation = 1;

} // namespace

SearchConfig SearchConfig::FromConfig(bool playFirstFound)
{
    const auto& radio = g_AppConfig.FMPLY;
    return {.window = radio.SEARCH_FLAG[SEARCH_FLAG_WINDOW],
            .skip = radio.SEARCH_FLAG[SEARCH_FLAG_SKIP],
            .tunerParamA = radio.SEARCH_FLAG[SEARCH_FLAG_TUNER_A],
            .tunerParamB = radio.SEARCH_FLAG[SEARCH_FLAG_TUNER_B],
            .wrongLowest = radio.WRONG_FREQ_RANGE[WRONG_FREQ_LOWEST],
            .wrongHighest = radio.WRONG_FREQ_RANGE[WRONG_FREQ_HIGHEST],
            .playFirstFound = playFirstFound};
}

bool StationSearch::Prepare()
{
    if (m_stopped)
        return false;
    if (m_worker.IsRunning()
        || m_worker.Start(
            "CQV_FMPlayerDlg::SearchInThread", [this] { Serve(); }, kSearchPriority))
        return true;
    // The worker's start is the shared library's, and logs under its tag.
    LogTagged("PUBLIC", "CQV_TextDecode::Init: CreateThread return NULL!\r\n", {});
    m_searching = false;
    m_stopped = true;
    return false;
}

bool StationSearch::Start(DWORD from)
{
    if (!Prepare())
        return false;
    m_current = from;
    m_searching = true;
    m_worker.Wake();
    return true;
}

void StationSearch::RequestStop()
{
    m_searching = false;
    m_worker.Wake();
}

void StationSearch::End()
{
    m_searching = false;
    m_stopped = true;
    m_worker.Stop();
}

void StationSearch::Serve()
{
    while (m_worker.WaitForWork()) {
        if (m_searching)
            RunPass();
        else
            m_hooks.post(WM_FMPLY_SEARCH_END, 0, 0);
    }
}

void StationSearch::RunPass()
{
    DWORD skip = 0;
    // The dialog has emptied its channels for this pass, and stores the stations only as their messages arrive.
    bool foundAny = false;
    while (m_searching && !m_worker.StopRequested()) {
        const Band band = m_hooks.band();
        const DWORD start = m_current + skip;
        const DWORD end = std::min(start + m_config.window, band.highest);
        if (start >= end)
            break;
        const DWORD found = m_hooks.scan(start, end, m_config.tunerParamA, m_config.tunerParamB);
        Log("CQV_FMPlayerDlg::SearchInThread() ScanOne: %d, %d ~ %d\r\n", found, start, end);

        if (found == 0 || found < start) {
            // Nothing in this window: the next one begins at its end.
            m_current = end;
            skip = 0;
            m_hooks.post(WM_FMPLY_STATION_FOUND, end, kProgress);
            if (end >= band.highest)
                break;
        } else if (found < m_config.wrongLowest || found > m_config.wrongHighest) {
            m_current = found;
            skip = std::max(m_config.skip, kStepPast);
            foundAny = true;
            m_hooks.post(WM_FMPLY_STATION_FOUND, found, kStation);
        } else {
            // The band's upper end belongs to it: the next window begins just above.
            m_current = m_config.wrongHighest;
            skip = kStepPast;
            m_hooks.post(WM_FMPLY_STATION_FOUND, m_config.wrongHighest, kProgress);
        }
    }
    m_searching = false;
    if (m_config.playFirstFound && foundAny) {
        m_hooks.post(WM_FMPLY_STATION_FOUND, 0, 0);
        if (m_searching)
            return;
    }
    m_hooks.post(WM_FMPLY_SEARCH_END, 0, 0);
}

} // namespace qv::radio

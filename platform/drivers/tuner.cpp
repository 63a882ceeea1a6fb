// The FM chip, which either receives or sends. It may be opened any number of times.
#include "platform/drivers/driver_table.h"

#include <algorithm>

namespace qv::platform {
namespace {

bool Tune(DWORD receiving, DWORD sending)
{
    Outputs& outputs = GetHardware().outputs;
    outputs.receiving = receiving;
    return SetOutput(outputs.sending, sending);
}

/// The transmitter sends only within the broadcast band, in units of 10 kHz; elsewhere it keeps what it sent.
bool Send(DWORD frequency)
{
    constexpr DWORD kLowest = 7600;
    constexpr DWORD kHighest = 10800;
    return frequency >= kLowest && frequency <= kHighest && Tune(0, frequency);
}

bool Mute(bool muted)
{
    return SetOutput(GetHardware().outputs.tunerMuted, muted);
}

DWORD Scan(RADIO_SCAN scan)
{
    std::vector<WORD> stations = GetStations();
    if (!scan.upwards) {
        std::ranges::reverse(stations);
        std::swap(scan.start, scan.end);
    }
    const auto found =
        std::ranges::find_if(stations, [&](WORD station) { return station >= scan.start && station <= scan.end; });
    return found == stations.end() ? 0 : *found;
}

} // namespace

DriverEntry TunerDriver()
{
    return {kTunerDriver,
            {
                {RADIO_OPEN, Action([] { return Mute(false); })},
                {RADIO_RECEIVE_PLAY, Taking([](DWORD frequency) { return Tune(frequency, 0); })},
                {RADIO_SEND, Taking(Send)},
                {RADIO_STOP, Action([] { return Tune(0, 0); })},
                {RADIO_MUTE, Action([] { return Mute(true); })},
                {RADIO_DISMUTE, Action([] { return Mute(false); })},
                {RADIO_AUTO_SCAN_ONE, Giving<RADIO_SCAN>(Scan)},
            }};
}

} // namespace qv::platform

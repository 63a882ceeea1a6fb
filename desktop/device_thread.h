// Registers the desktop for the drivers' events. Each driver answers with its present state.
#pragma once

#include "core/util/worker.h"

namespace qv::desktop {

struct State;

class DeviceThread {
public:
    /// The cables are registered at once, so that their events come before the first erase: they decide
    /// what the first screen is. The other devices follow in the background.
    DeviceThread(HWND desktop, State& state);

private:
    void InitInBkgndThread();
    bool Try(int step, const std::function<bool()>& action);
    bool Register(int step, UINT device, UINT message);
    void WaitForDesktop();

    const HWND m_desktop;
    State& m_state;
    Worker m_worker;
};

} // namespace qv::desktop

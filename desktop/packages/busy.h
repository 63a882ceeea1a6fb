// For work that keeps the screen's thread from its messages: the busy indicator turns meanwhile.
#pragma once

#include "apppub/pub/pub.h"
#include "core/frame/sys_busy.h"
#include "core/state/core_ui.h"

namespace qv::desktop {

template <typename Work>
auto WhileBusy(HWND window, Work work, DWORD delayMs = g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY)
{
    CQV_SysBusy busy;
    busy.Start(window, delayMs);
    return work();
}

/// The same, with a watchdog that is patient enough for a large package.
template <typename Work>
auto WhileUnpacking(HWND window, Work work)
{
    constexpr DWORD kPatienceSeconds = 600;
    CQV_Pub::SetWatchDogCount(kPatienceSeconds);
    const auto result = WhileBusy(window, work);
    CQV_Pub::SetWatchDogCount(0);
    return result;
}

} // namespace qv::desktop

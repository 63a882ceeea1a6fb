// For a scope that keeps the screen's thread busy, as parsing a chapter does: the busy indicator turns,
// and the watchdog is patient.
#pragma once

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/frame/sys_busy.h"
#include "core/state/core_ui.h"

namespace qv::ebook {

class [[nodiscard]] LongWork {
public:
    explicit LongWork(HWND window)
    {
        constexpr DWORD kPatienceSeconds = 60;
        CQV_Pub::SetWatchDogCount(kPatienceSeconds);
        m_busy.Start(window, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY, CQV_DeviceAPI::IsLcdVerticalRotated());
    }
    ~LongWork()
    {
        CQV_Pub::SetWatchDogCount(0);
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    }

private:
    CQV_SysBusy m_busy;
};

} // namespace qv::ebook

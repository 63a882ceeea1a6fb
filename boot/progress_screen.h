// The screen of an upgrade: a row of dots while it works, then how it ended. It draws from a thread
// of its own, and with nothing from the skin, whose files are being replaced.
#pragma once

#include "package/format.h"
#include "platform/kernel/handle.h"

#include <atomic>

namespace qv::boot {

class ProgressScreen {
public:
    /// Starts drawing on a window that covers the screen.
    explicit ProgressScreen(HWND window);
    ProgressScreen(const ProgressScreen&) = delete;
    ProgressScreen& operator=(const ProgressScreen&) = delete;
    ~ProgressScreen() { Finish(DEC_INCOMPLETE); }

    bool IsShown() const { return m_thread != nullptr; }
    /// Shows the result, and returns when a failure has stood long enough to be read.
    void Finish(DEC_ERROR_CODE result);

private:
    void DrawUpgradeProgress(HWND window) const;

    std::atomic<DEC_ERROR_CODE> m_result = DEC_OK;
    UniqueHandle m_finished;
    UniqueHandle m_thread;
};

} // namespace qv::boot

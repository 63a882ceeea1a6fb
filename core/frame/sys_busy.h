// The busy indicator. A worker draws it, so it turns while the window's own thread is at work:
//
//     CQV_SysBusy busy;
//     busy.Start(window, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
//     CopyFiles();
#pragma once

#include "core/controls/output_dc.h"
#include "core/util/worker.h"

#include <utility>

struct SYSBUSY_ADVPM {
    /// In the window, or in the lent context.
    RECT rect;
    WORD frameCount = 0;
    HMODULE module = nullptr;
    /// The frames side by side; the standard one is IMG_SYSBUSY of core/frame/images.h.
    UINT imageId = 0;
};

class CQV_SysBusy {
public:
    /// Ends a running animation and starts a new one, which shows only after the delay. Without `advanced`
    /// it is the standard one in the middle of the screen, whose sides `rotated` exchanges.
    bool Start(HWND parent, DWORD delayMs, bool rotated = false, const SYSBUSY_ADVPM* advanced = nullptr);
    /// Returns when the indicator has gone. The destructor does the same.
    void End() { m_worker.Stop(); }
    bool IsPlaying() const { return m_worker.IsRunning(); }

    // These hold from the next Start.

    /// Whether what lay under the indicator is put back at the end. It is at first.
    void RecoverBkgnd(bool recover) { m_options.recoversBackground = recover; }
    /// Takes what lies under the indicator from the screen, not from the parent window.
    void NotUseParentBkgnd() { m_options.readsScreen = true; }
    /// Draws into a lent context; the functions are called on the worker's thread.
    void RegisterHdcCBFunc(qv::LendDc lend, qv::ReturnDc takeBack)
    {
        m_options.lender = {std::move(lend), std::move(takeBack)};
    }

private:
    struct Options {
        bool recoversBackground = true;
        bool readsScreen = false;
        qv::DcLender lender;
    };

    void Animate(HWND parent, const SYSBUSY_ADVPM& look, const Options& options);

    Options m_options;
    qv::Worker m_worker;
};

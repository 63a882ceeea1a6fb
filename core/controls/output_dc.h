// Where a control's drawing reaches the screen: its parent window, or a device context that the
// owner lends for each drawing (an overlay's, as a rule).
#pragma once

#include "platform/types.h"

#include <functional>

namespace qv {

using LendDc = std::function<HDC()>;
using ReturnDc = std::function<void(HDC)>;

/// What RegisterHdcCBFunc stores. It counts only when both functions are set.
struct DcLender {
    LendDc lend;
    ReturnDc takeBack;

    explicit operator bool() const { return lend && takeBack; }
};

/// For one drawing: `given` if there is one, else the lender's context, else the window's.
/// It is null when none can be had. The lender must outlive it.
class OutputDc {
public:
    OutputDc(HWND window, const DcLender& lender, HDC given = nullptr);
    ~OutputDc();
    OutputDc(const OutputDc&) = delete;
    OutputDc& operator=(const OutputDc&) = delete;

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    const DcLender& m_lender;
    HDC m_dc;
    bool m_taken;
};

} // namespace qv

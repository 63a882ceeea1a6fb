// Reading keys and touches the same way in every control.
//
// A short key press arrives as a key-up alone, with lParam 0. A held key arrives as key-downs that
// count up in lParam; some windows also get its key-up, with the last count.
#pragma once

#include "platform/types.h"

struct MSG;

namespace qv {

/// Never posted: an owner hands it to a control from which it takes away a touch in progress.
inline constexpr UINT kCancelTouchMessage = 0x001F;

/// The key-up that ends a hold, whose key-downs have done the work already.
bool EndsKeyHold(const MSG& msg);
/// True once for each press of a key, short or held.
bool BeginsKeyPress(const MSG& msg);
/// The OK key, or the menu key on a device where it stands in for it.
bool IsOkKey(WPARAM key);
/// -1 for up and left, 1 for down and right, 0 for any other key.
int ArrowDirection(WPARAM key);
/// A message that continues a touch: a move, the pen-up, or a long-press tick.
bool ContinuesTouch(const MSG& msg);

/// Counts long-press ticks and says when a held control repeats.
class HoldRepeat {
public:
    HoldRepeat() = default;
    HoldRepeat(int firstDelay, int interval) : m_firstDelay(firstDelay), m_interval(interval > 0 ? interval : 1) {}

    void Restart() { m_ticks = 0; }
    bool Tick() { return IsEnabled() && ++m_ticks >= m_firstDelay && (m_ticks - m_firstDelay) % m_interval == 0; }
    bool IsEnabled() const { return m_firstDelay > 0; }
    bool HasRepeated() const { return IsEnabled() && m_ticks >= m_firstDelay; }

private:
    int m_firstDelay = 0;
    int m_interval = 1;
    int m_ticks = 0;
};

} // namespace qv

// Puts right a display that a killed program has left turned, hidden or on a TV.
#pragma once

namespace qv {

/// For the first process, which knows nothing of what its predecessors did.
void ResetDisplay();

/// For those that live on: acts once the process that last turned or hid the screen is gone.
void ReclaimDisplay();

} // namespace qv

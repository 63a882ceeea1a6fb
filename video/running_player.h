// The player runs once on the device: a second start, such as the file manager's for another file,
// takes the place of the player that runs.
#pragma once

namespace qv::video {

/// Closes the player of another process, if one runs, and returns once it has gone: it has kept its
/// resume point and its settings by then, for this start to read.
void CloseRunningPlayer();

} // namespace qv::video

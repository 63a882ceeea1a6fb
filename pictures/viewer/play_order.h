// The order in which the viewer and the slide show go through the pictures of a listing.
#pragma once

#include "platform/types.h"

namespace qv::pictures {

/// The position after (or before) `position` among `count` pictures, for a PLAY_SEQU; they wrap around.
/// Random order draws from `random` and never gives `previous` again. With fewer than two pictures: 0.
int NeighbourPosition(DWORD playSequ, bool forward, int position, int count, int previous, UINT random);

} // namespace qv::pictures

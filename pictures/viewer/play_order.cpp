#include "pictures/viewer/play_order.h"

#include "pictures/settings/picbrw_setting.h"

namespace qv::pictures {

int NeighbourPosition(DWORD playSequ, bool forward, int position, int count, int previous, UINT random)
{
    if (count < 2)
        return 0;
    if (playSequ == PLAY_SEQU_SORTED || playSequ == PLAY_SEQU_REVERSED) {
        const int step = (forward == (playSequ == PLAY_SEQU_SORTED)) ? 1 : -1;
        return ((position + step) % count + count) % count;
    }
    const int drawn = static_cast<int>(random % static_cast<UINT>(count));
    return drawn == previous ? (drawn + 1) % count : drawn;
}

} // namespace qv::pictures

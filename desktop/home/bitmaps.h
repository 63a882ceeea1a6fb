// The desktop's alpha bitmaps. Each is loaded when it is first asked for and keeps its address, so a
// control can hold on to it while its pixels are given up for a program that needs the memory.
#pragma once

#include "core/graphics/ibitmap.h"

#include <map>
#include <string>

enum DSKTP_ABMP_ID {
    DSKTP_ABMP_ZOOMBAR_BKGND,
    DSKTP_ABMP_ZOOMBAR_SELANI,
    DSKTP_ABMP_PHOTOBAR_BKGND,
    DSKTP_ABMP_WHEEL_SELANI,
    DSKTP_ABMP_ITEMLIST_BKGND,
    DSKTP_ABMP_ITEMLIST_ITEMBK,
    DSKTP_ABMP_ITEMLIST_ITEMBK_SEL,
    DSKTP_ABMP_ITEMLIST_SELANI,
    DSKTP_ABMP_EXPTOOL_BKGND,
    DSKTP_ABMP_EXPTOOL_ICONS,
    DSKTP_ABMP_DGTCLK_BKGND,
    DSKTP_ABMP_HANDCLK_BKGND,
    DSKTP_ABMP_HANDCLK_HOUR,
    DSKTP_ABMP_HANDCLK_MINUTE,
    DSKTP_ABMP_HANDCLK_SECOND,
    DSKTP_ABMP_BALLCLK_BKGND,
    DSKTP_ABMP_BALLCLK_HOUR,
    DSKTP_ABMP_BALLCLK_MINUTE,
    DSKTP_ABMP_BALLCLK_SECOND,
    DSKTP_ABMP_CALENDAR_BKGND,
    DSKTP_ABMP_NUM,
};

namespace qv::desktop {

/// No result is null; a bitmap that cannot be loaded has no pixels.
class Bitmaps {
public:
    const BitmapData* Get(DSKTP_ABMP_ID id);
    /// A strip with one cell for each entry of DSKTP.ICON_APP_ID.
    const BitmapData* IconFrame(int frame);
    const BitmapData* BigIconFrame(int frame);

    /// Frees the pixels of all, until Reload.
    void Unload();
    void Reload();
    /// Forgets all: nothing may point to them any more.
    void Clear() { m_bitmaps.clear(); }

private:
    const BitmapData* Named(std::u16string_view name);

    std::map<std::u16string, CQV_IBitmap> m_bitmaps;
    bool m_unloaded = false;
};

} // namespace qv::desktop

/*
 * Turns an id or a frame number into a skin bitmap's name and loads that bitmap on first use.
 * Every lookup ends in Named, which keeps one entry per name. Unload empties the entries but
 * leaves them in the map, so pointers handed out stay valid and Reload can fill them again.
 */
#include "desktop/home/bitmaps.h"

#include "apppub/pub/screen/skin_bitmap.h"
#include "apppub/savers/clock_bitmaps.h"
#include "desktop/main_ui.h"
#include "platform/text/format.h"

#include <utility>

namespace qv::desktop {
namespace {

// In the order of DSKTP_ABMP_ID, which is the index.
constexpr std::u16string_view kNames[DSKTP_ABMP_NUM] = {
    u"Dsktp_ZoomBar_Bkgnd",  u"Dsktp_ZoomBar_SelAni",   u"Dsktp_PhotoBar_Bkgnd",      u"Dsktp_Wheel_SelAni",
    u"Dsktp_ItemList_Bkgnd", u"Dsktp_ItemList_ItemBk",  u"Dsktp_ItemList_ItemBk_Sel", u"Dsktp_ItemList_SelAni",
    u"Dsktp_ExpTool_Bkgnd",  u"Dsktp_ExpTool_IconList", u"Dsktp_DgtClk_Bkgnd",        u"Dsktp_HandClk_Bkgnd",
    u"Dsktp_HandClk_Hour",   u"Dsktp_HandClk_Minute",   u"Dsktp_HandClk_Second",      u"Dsktp_BallClk_Bkgnd",
    u"Dsktp_BallClk_Hour",   u"Dsktp_BallClk_Minute",   u"Dsktp_BallClk_Second",      u"Dsktp_Calendar_Bkgnd",
};

bool IsBorrowedFromSaver(DSKTP_ABMP_ID id)
{
    if (id < DSKTP_ABMP_DGTCLK_BKGND || id > DSKTP_ABMP_BALLCLK_SECOND)
        return false;
    if (id == DSKTP_ABMP_DGTCLK_BKGND)
        return g_MainUI.DSKTP_DGTCLK.USE_SCRNSAVER_DATA;
    return id < DSKTP_ABMP_BALLCLK_BKGND ? g_MainUI.DSKTP_HANDCLK.USE_SCRNSAVER_DATA
                                         : g_MainUI.DSKTP_BALLCLK.USE_SCRNSAVER_DATA;
}

} // namespace

const BitmapData* Bitmaps::Get(DSKTP_ABMP_ID id)
{
    // The saver's list starts at the digital clock: DSKTP_ABMP_HANDCLK_MINUTE is 13, less 10 gives
    // its entry 3.
    return Named(IsBorrowedFromSaver(id) ? SCRNSV_CLOCK_ABMP_LIST[id - DSKTP_ABMP_DGTCLK_BKGND] : kNames[id]);
}

const BitmapData* Bitmaps::IconFrame(int frame)
{
    // Two digits at least: frame 3 is "Dsktp_Icon_List03".
    return Named(Format(u"Dsktp_Icon_List%02d", frame));
}

const BitmapData* Bitmaps::BigIconFrame(int frame)
{
    return Named(Format(u"Dsktp_BigIcon_List%02d", frame));
}

const BitmapData* Bitmaps::Named(std::u16string_view name)
{
    // Any lookup after Unload brings back all bitmaps, not just this one.
    Reload();
    const auto [entry, isNew] = m_bitmaps.try_emplace(std::u16string(name));
    if (isNew)
        LoadSkinBitmap(entry->second, name);
    return &entry->second.Data();
}

void Bitmaps::Unload()
{
    for (auto& [name, bitmap] : m_bitmaps)
        bitmap.Release();
    m_unloaded = true;
}

void Bitmaps::Reload()
{
    // Clears the mark as it reads it, so repeated calls load nothing twice.
    if (!std::exchange(m_unloaded, false))
        return;
    for (auto& [name, bitmap] : m_bitmaps)
        LoadSkinBitmap(bitmap, name);
}

} // namespace qv::desktop

#include "desktop/home/bitmaps.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "apppub/savers/clock_bitmaps.h"
#include "desktop/main_ui.h"

#include <utility>

namespace qv::desktop {
namespace {

constexpr struct {
    std::u16string_view name;
    bool convertible;
} kSlots[DSKTP_ABMP_NUM] = {
    {u"Dsktp_ZoomBar_Bkgnd", false},       {u"Dsktp_ZoomBar_SelAni", true},  {u"Dsktp_PhotoBar_Bkgnd", false},
    {u"Dsktp_Wheel_SelAni", true},         {u"Dsktp_ItemList_Bkgnd", false}, {u"Dsktp_ItemList_ItemBk", false},
    {u"Dsktp_ItemList_ItemBk_Sel", false}, {u"Dsktp_ItemList_SelAni", true}, {u"Dsktp_ExpTool_Bkgnd", false},
    {u"Dsktp_ExpTool_IconList", false},    {u"Dsktp_DgtClk_Bkgnd", true},    {u"Dsktp_HandClk_Bkgnd", true},
    {u"Dsktp_HandClk_Hour", true},         {u"Dsktp_HandClk_Minute", true},  {u"Dsktp_HandClk_Second", true},
    {u"Dsktp_BallClk_Bkgnd", true},        {u"Dsktp_BallClk_Hour", true},    {u"Dsktp_BallClk_Minute", true},
    {u"Dsktp_BallClk_Second", true},       {u"Dsktp_Calendar_Bkgnd", true},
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
    const auto name = IsBorrowedFromSaver(id) ? SCRNSV_CLOCK_ABMP_LIST[id - DSKTP_ABMP_DGTCLK_BKGND] : kSlots[id].name;
    return Get({std::u16string(name), kSlots[id].convertible});
}

const BitmapData* Bitmaps::IconFrame(int frame)
{
    return Get({Format(u"Dsktp_Icon_List%02d", frame)});
}

const BitmapData* Bitmaps::BigIconFrame(int frame)
{
    return Get({Format(u"Dsktp_BigIcon_List%02d", frame)});
}

const BitmapData* Bitmaps::Get(const Source& source)
{
    Reload();
    const auto [entry, isNew] = m_bitmaps.try_emplace(source);
    if (isNew)
        Load(source, entry->second);
    return &entry->second.Data();
}

void Bitmaps::Load(const Source& source, CQV_IBitmap& bitmap)
{
    const std::u16string path = CQV_Pub::GetUiPath(ALPHABMP_DIR, source.name + u".abm");
    const bool defaultSkin = CQV_Pub::CurUiIsDefultUI();
    if (AlphaBitmap_LoadFromFile(bitmap.Receive(), path))
        return;
    // The skin's own PNG comes before the default skin's bitmap.
    if (source.convertible && CQV_Upgrade::ConvertABmpFromPNG(path, defaultSkin))
        CQV_DeviceAPI::SaveFileSysFatTable();
    CQV_Upgrade::LoadAlphaBitmapFromFile(bitmap.Receive(), path, std::malloc, !defaultSkin);
}

void Bitmaps::Unload()
{
    for (auto& [source, bitmap] : m_bitmaps)
        bitmap.Release();
    m_unloaded = true;
}

void Bitmaps::Reload()
{
    if (!std::exchange(m_unloaded, false))
        return;
    for (auto& [source, bitmap] : m_bitmaps)
        Load(source, bitmap);
}

} // namespace qv::desktop

/*
 * Fills one shared table of bitmaps from `.abm` files, in two batches that both go through Load.
 * Core_GetAlphaBmpTable attaches the public memory before it hands out the table, because the
 * pixels are allocated there. Callers ask for a bitmap by id and get null while it is empty.
 */
#include "core/state/skin_bitmaps.h"

#include "core/graphics/alpha_bitmap.h"
#include "core/state/shared_section.h"
#include "platform/text/format.h"
#include "pubmemory/pub_memory.h"

namespace {

/// In the order of CORE_ABMP_ID.
constexpr std::string_view kNames[] = {
    "Win_Title_Bkgnd", "Win_IconBar_Bkgnd", "Win_Title_Bkgnd_OSD", "Win_IconBar_Bkgnd_OSD",
    "LstCtl_ItemBk",   "LstCtl_ItemBk_Sel", "MsgBox_Bkgnd",
};
static_assert(std::size(kNames) <= CORE_ABMP_COUNT);

struct Skin {
    static constexpr std::string_view kSharedName = "core.bitmaps";
    std::array<BitmapData, CORE_ABMP_COUNT> bitmaps{};
};

// The folder must end with a separator, since the name follows it directly. The old pixels are
// freed before the new ones are loaded, so a reload does not leak them.
void Load(std::u16string_view dir, std::size_t first, std::size_t end)
{
    for (std::size_t id = first; id < end; ++id) {
        BitmapData& bitmap = Core_GetAlphaBmpTable()[id];
        AlphaBitmap_Release(bitmap, PubMem_Free);
        AlphaBitmap_LoadFromFile(bitmap, qv::Format(u"%s%s.abm", dir, kNames[id]), PubMem_Malloc);
    }
}

} // namespace

BitmapData* Core_LoadDsktpAlphaBmp(std::u16string_view dir)
{
    if (dir.empty() || dir.size() >= MAX_PATH)
        return nullptr;
    Load(dir, 0, CORE_ABMP_FIRST_OTHER);
    return Core_GetAlphaBmpTable();
}

void Core_LoadOtherAlphaBmp(std::u16string_view dir)
{
    // Ends at the last name and not at CORE_ABMP_COUNT, because Load reads kNames[id] for each id.
    Load(dir, CORE_ABMP_FIRST_OTHER, std::size(kNames));
}

void Core_ReleaseAlphaBmp()
{
    for (BitmapData& bitmap : qv::CoreShared<Skin>().bitmaps)
        AlphaBitmap_Release(bitmap, PubMem_Free);
}

BitmapData* Core_GetAlphaBmpTable()
{
    PubMem_Attach(); // the pixels must outlive the process that loaded them
    return qv::CoreShared<Skin>().bitmaps.data();
}

const BitmapData* Core_GetAlphaBmp(CORE_ABMP_ID id)
{
    const BitmapData& bitmap = Core_GetAlphaBmpTable()[id];
    return bitmap.IsValid() ? &bitmap : nullptr;
}

// An alpha bitmap of the skin that only one screen needs, and that is therefore not kept in the pool.
#pragma once

#include "core/graphics/ibitmap.h"

namespace qv {

/// `name` is a file of ALPHABMP_DIR without its extension. One that is missing is restored, or made from its PNG.
bool LoadSkinBitmap(CQV_IBitmap& bitmap, std::u16string_view name, bool tryDefaultUi);
/// The same; `converted` tells whether it had to be made from its PNG, which takes a while.
bool LoadSkinBitmap(CQV_IBitmap& bitmap, std::u16string_view name, bool tryDefaultUi, bool& converted);
/// The default skin stands in for any other.
bool LoadSkinBitmap(CQV_IBitmap& bitmap, std::u16string_view name);

} // namespace qv

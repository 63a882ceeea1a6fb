// Decoded PNG resources, kept for the process so that controls can redraw from them at will.
// Any thread may ask. Null when the resource is missing or damaged.
#pragma once

#include "core/graphics/ibitmap.h"

#include <memory>

namespace qv {

using SharedBitmap = std::shared_ptr<const CQV_IBitmap>;

SharedBitmap ResourceImage(UINT id, HMODULE module);
SharedBitmap ScaledResourceImage(UINT id, HMODULE module, const RECT& source, SIZE size);

} // namespace qv

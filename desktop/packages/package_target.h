// Whether a package is made for this device, by its data version: maker[_product[_version]].
#pragma once

#include <string_view>

namespace qv::desktop {

enum class Mismatch { None, Maker, Product, Version };

/// The first `required` fields must be there; the others count only when given. Logs a mismatch for `caller`.
Mismatch MatchDataVersion(std::u16string_view text, int required, std::string_view logTag, std::string_view caller);

} // namespace qv::desktop

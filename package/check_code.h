// The check code that closes every package: a CRC-32 that is folded field by field.
// It reveals damage, not forgery; packages are not signed.
#pragma once

#include <cstdint>
#include <span>

namespace qv::package {

/// Returns `code` with `block` folded in. A package's code begins at 0; `startValue` is the
/// version of the tool that made the package and enters with every block.
std::uint32_t FoldCheckCode(std::uint32_t code, std::span<const std::uint8_t> block, std::uint32_t startValue = 0);

/// The code as it is stored (little-endian). Its first byte is never small, so that no package has
/// the code 0: installed skins use their package's code as a non-zero mark.
std::uint32_t FinishCheckCode(std::uint32_t code);

} // namespace qv::package

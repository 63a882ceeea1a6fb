// A firmware image (*.qv): a 512-byte header, then the payload for the flash store's reserved area.
// The device reads only the header's three texts; the check code behind them is for the packing
// tool, which tells by it whether an image has been damaged on its way.
#pragma once

#include "platform/binary.h"

namespace qv::package {

struct FirmwareHeader {
    static constexpr std::size_t kSize = 512;
    static constexpr std::size_t kTextSize = 32;
    /// The version of an image that every device accepts.
    static constexpr std::string_view kTestVersion = "TEST_VERSION";

    std::string manufacturer;
    std::string productId;
    std::string version;
    /// Of the payload, as a package's; 0 when the image carries none.
    DWORD checkCode = 0;

    static FirmwareHeader Parse(ByteSpan bytes);
    Bytes Serialize() const;
};

} // namespace qv::package

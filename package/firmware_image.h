// A firmware image (*.qv): a 512-byte header, then the payload for the flash store's reserved area.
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

    static FirmwareHeader Parse(ByteSpan bytes);
    Bytes Serialize() const;
};

} // namespace qv::package

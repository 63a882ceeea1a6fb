/*
 * Turns the header's fields into its 512 bytes and back; both directions must take the texts in
 * the same order.
 */
#include "package/firmware_image.h"

namespace qv::package {

FirmwareHeader FirmwareHeader::Parse(ByteSpan bytes)
{
    ByteReader reader(bytes);
    FirmwareHeader header;
    for (std::string* text : {&header.manufacturer, &header.productId, &header.version})
        *text = reader.PaddedChars(kTextSize);
    header.checkCode = reader.U32();
    return header;
}

Bytes FirmwareHeader::Serialize() const
{
    ByteWriter writer;
    for (const std::string* text : {&manufacturer, &productId, &version})
        writer.PaddedChars(*text, kTextSize);
    writer.U32(checkCode);
    // Three texts of 32 bytes and the code make 100, so 412 zeros follow.
    return writer.Zeros(kSize - writer.Size()).Data();
}

} // namespace qv::package

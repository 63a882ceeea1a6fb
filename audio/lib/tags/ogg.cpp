/*
 * Finds the first Ogg page after leading ID3 tags and feeds the stream in blocks to libogg, which
 * turns them into pages and then packets. The first page that starts like Vorbis or FLAC fixes the
 * codec and the logical stream to follow. Vorbis comments are parsed as their packet arrives; FLAC
 * headers are gathered and given to the FLAC parser at the end. A false from any level stops the
 * feeding.
 */
#include "audio/lib/tags/id3.h"
#include "audio/lib/tags/tag_parsers.h"

#include <ogg/ogg.h>

namespace {

constexpr std::size_t kBlockSize = 4096;
constexpr std::uint64_t kSearchLimit = 0x100000;
/// A damaged packet that never ends would otherwise bring the whole file into memory.
constexpr std::uint64_t kHeadersLimit = 16 * kSearchLimit;
constexpr int kLastHeaderPacket = 10;
/// FLAC headers are collected until there are so many; the last packet may bring a few more.
constexpr std::size_t kEnoughFlacHeaderBytes = 10240;
// With 10000 bytes held, a packet of 1000 adds only 256, and the total of 10256 ends the
// collecting.
constexpr std::size_t kMostFlacHeaderBytes = kEnoughFlacHeaderBytes + 16;

/// Follows the first Vorbis or FLAC stream through its header packets.
class HeaderCollector {
public:
    explicit HeaderCollector(TagItemList& items) : m_items(items) { ogg_sync_init(&m_sync); }
    // The libogg states own buffers that the destructor frees, so a copy would free them twice.
    HeaderCollector(const HeaderCollector&) = delete;
    HeaderCollector& operator=(const HeaderCollector&) = delete;
    ~HeaderCollector()
    {
        // Works without a chosen stream too, because the state starts zeroed and libogg then has
        // nothing to free.
        ogg_stream_clear(&m_stream);
        ogg_sync_clear(&m_sync);
    }

    bool HasChosen() const { return m_codec != Codec::None; }
    qv::ByteSpan FlacHeaders() const { return m_flacHeaders.Data(); }

    /// False once the headers are behind.
    bool Feed(qv::ByteSpan bytes)
    {
        char* buffer = ogg_sync_buffer(&m_sync, static_cast<long>(bytes.size()));
        if (!buffer)
            return false;
        std::ranges::copy(bytes, buffer);
        ogg_sync_wrote(&m_sync, static_cast<long>(bytes.size()));

        ogg_page page;
        // A negative result means that bytes were skipped to regain sync, so the loop goes on;
        // zero asks for more data. The page points into the sync buffer and must be used before
        // the next block is fed.
        for (int found = 0; (found = ogg_sync_pageout(&m_sync, &page)) != 0;) {
            if (found > 0 && !TakePage(page))
                return false;
        }
        return true;
    }

private:
    enum class Codec { None, Vorbis, Flac };

    static Codec CodecOf(std::string_view body)
    {
        // The packet type takes one byte before the name. The minimum keeps substr from throwing
        // on an empty body.
        const std::string_view afterType = body.substr(std::min<std::size_t>(1, body.size()));
        if (afterType.starts_with("vorbis"))
            return Codec::Vorbis;
        return afterType.starts_with("FLAC") || body.starts_with("fLaC") ? Codec::Flac : Codec::None;
    }

    bool TakePage(ogg_page& page)
    {
        if (!HasChosen()) {
            m_codec = CodecOf(qv::AsChars({page.body, static_cast<std::size_t>(page.body_len)}));
            if (!HasChosen())
                return true;
            ogg_stream_init(&m_stream, ogg_page_serialno(&page));
        }
        // libogg refuses pages with another serial number, which keeps multiplexed streams out.
        ogg_stream_pagein(&m_stream, &page);

        ogg_packet packet;
        for (int found = 0; (found = ogg_stream_packetout(&m_stream, &packet)) != 0;) {
            if (found > 0 && !TakePacket(packet))
                return false;
        }
        return true;
    }

    bool TakePacket(const ogg_packet& packet)
    {
        qv::ByteReader in({packet.packet, static_cast<std::size_t>(packet.bytes)});
        // The subtraction cannot wrap, as collecting stops before the size passes
        // kMostFlacHeaderBytes.
        if (m_codec == Codec::Flac)
            return m_flacHeaders.Put(in.Take(std::min(in.Remaining(), kMostFlacHeaderBytes - m_flacHeaders.Size())))
                       .Size()
                   < kEnoughFlacHeaderBytes;
        if (in.Accept("\3vorbis"))
            TagParseVorbisComment(m_items, in.Rest());
        // Packet 10 is still examined, then the feeding ends.
        return packet.packetno < kLastHeaderPacket;
    }

    TagItemList& m_items;
    ogg_sync_state m_sync{};
    ogg_stream_state m_stream{};
    Codec m_codec = Codec::None;
    qv::ByteWriter m_flacHeaders;
};

} // namespace

bool TagParserOgg(const TagStream& stream, TagItemList& items)
{
    const auto start = id3::FindAfterTags(stream, {"OggS"});
    if (!start)
        return false;

    HeaderCollector collector(items);
    // The limit is looked up anew in each round, so it grows from 1 MiB to 16 MiB as soon as a
    // codec is chosen.
    for (std::uint64_t fed = 0; fed <= (collector.HasChosen() ? kHeadersLimit : kSearchLimit); fed += kBlockSize) {
        const qv::Bytes block = stream.Read(*start + fed, kBlockSize);
        if (block.empty() || !collector.Feed(block))
            break;
    }
    // Empty for Vorbis. The result is not used, since the page mark alone makes the format
    // recognised.
    TagParserFlac(TagMemoryStream(collector.FlacHeaders()), items);
    return true;
}

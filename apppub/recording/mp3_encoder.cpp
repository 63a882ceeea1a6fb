#include "apppub/recording/mp3_encoder.h"

#include "apppub/recording/recording_format.h"
#include "core/util/log.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qv {
namespace {

void FreeBlocks(std::span<MPAE_MEMBLK> blocks)
{
    for (MPAE_MEMBLK& block : blocks)
        std::free(std::exchange(block.address, nullptr));
    Log("Delete Encode Memory Space IntDeleteCount=%d!\n", blocks.size());
}

bool AllocateBlocks(std::span<MPAE_MEMBLK> blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].address = std::malloc(blocks[i].size);
        if (!blocks[i].address) {
            Log("Memory Allocate Function Error : memblk[%d]!\n", i);
            FreeBlocks(blocks.first(i));
            return false;
        }
    }
    return true;
}

} // namespace

Mp3Encoder::Mp3Encoder() : m_module(LoadLibrary(u"NVTMPAE.dll"))
{
    const auto entries = std::to_array<EntryPointBase*>(
        {&m_create, &m_configure, &m_getDataLength, &m_run, &m_getBitstreamLength, &m_delete});
    for (EntryPointBase* entry : entries)
        entry->Bind(m_module);
    if (std::ranges::all_of(entries, &EntryPointBase::Address))
        m_encoder = m_create(AllocateBlocks);
}

Mp3Encoder::~Mp3Encoder()
{
    if (m_encoder)
        m_delete(m_encoder, FreeBlocks);
    if (m_module)
        FreeLibrary(m_module);
}

bool Mp3Encoder::SetBitRate(DWORD bitsPerSecond)
{
    const MPAE_CONFIG config{kRecordingFormat.nSamplesPerSec, bitsPerSecond, kRecordingFormat.nChannels};
    if (!m_encoder || m_configure(m_encoder, config) != MPAE_OK)
        return false;
    m_bitsPerSecond = bitsPerSecond;
    m_carry.clear();
    return true;
}

std::optional<Bytes> Mp3Encoder::Encode(ByteSpan sound)
{
    m_carry.insert(m_carry.end(), sound.begin(), sound.end());
    const std::size_t runLength = m_getDataLength(m_encoder);
    Bytes stream;
    ByteSpan rest = m_carry;
    for (; rest.size() >= runLength; rest = rest.subspan(runLength)) {
        std::array<BYTE, MPAE_MOST_OUTPUT> output;
        if (m_run(m_encoder, output, rest) != MPAE_OK)
            return {};
        stream.insert(stream.end(), output.begin(), output.begin() + m_getBitstreamLength(m_encoder));
    }
    m_carry.erase(m_carry.begin(), m_carry.end() - std::ssize(rest));
    return stream;
}

} // namespace qv

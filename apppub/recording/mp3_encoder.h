// The binding to the MP3 encoder, which takes the device's sound in pieces of any length.
#pragma once

#include "apppub/media/entry_point.h"
#include "platform/binary.h"
#include "platform/engines/mp3/nvtmpae.h"

#include <optional>

namespace qv {

class Mp3Encoder {
public:
    Mp3Encoder();
    ~Mp3Encoder();

    /// False when the engine is missing or has no memory.
    bool IsValid() const { return m_encoder != nullptr; }
    bool SetBitRate(DWORD bitsPerSecond);
    /// Forgets the sound that it has held back, so that one recording does not begin with the end of another.
    bool Restart() { return SetBitRate(m_bitsPerSecond); }
    /// What does not fill a run waits for the next call.
    std::optional<Bytes> Encode(ByteSpan sound);

private:
    EntryPoint<decltype(MPAE_Create)> m_create{"MPAE_Create"};
    EntryPoint<decltype(MPAE_Configure), MPAE_FAILED> m_configure{"MPAE_Configure"};
    EntryPoint<decltype(MPAE_GetDataLength)> m_getDataLength{"MPAE_GetDataLength"};
    EntryPoint<decltype(MPAE_Run), MPAE_FAILED> m_run{"MPAE_Run"};
    EntryPoint<decltype(MPAE_GetBitstreamLength)> m_getBitstreamLength{"MPAE_GetBitstreamLength"};
    EntryPoint<decltype(MPAE_Delete)> m_delete{"MPAE_Delete"};

    HMODULE m_module;
    MPAE_ENCODER* m_encoder = nullptr;
    DWORD m_bitsPerSecond = 0;
    Bytes m_carry;
};

} // namespace qv

// The WAV or MP3 file that a recording goes to. It stays playable when a write fails.
#pragma once

#include "apppub/recording/recording_format.h"
#include "platform/binary.h"

#include <memory>

namespace qv {

class Mp3Encoder;

class RecordingFile {
public:
    /// Null on failure. The encoder must outlive the file.
    static std::unique_ptr<RecordingFile> Create(REC_FILE_TYPE type, std::u16string_view path, Mp3Encoder& encoder);
    virtual ~RecordingFile() = default;

    virtual bool Write(ByteSpan sound) = 0;
    /// After the last write. False when its volume has gone.
    virtual bool Finish() = 0;
};

} // namespace qv

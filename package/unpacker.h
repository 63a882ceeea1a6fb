// Checks and unpacks a package that lies on the device.
#pragma once

#include "package/reader.h"

namespace qv::package {

/// What is done besides writing files. A record without an action is passed over.
struct Actions {
    /// May send a file to another place than its own.
    std::function<std::u16string(std::u16string path)> redirect;
    std::function<void(const std::u16string& path)> remove;
    std::function<void(const std::u16string& text)> noteVersion;
    // A false result ends the decoding with DEC_INCOMPLETE.
    std::function<bool()> clean;
    /// The records after it are not read.
    std::function<bool(const std::u16string& destination)> dump;
    /// Runs when all else has succeeded.
    std::function<bool()> finish;
};

class Unpacker {
public:
    Unpacker(std::u16string_view package, UINT codePage, Journal journal);

    CheckResult Check() const;
    /// Writes the files below a folder, which is made when it is missing. The check code is not
    /// compared, and a failure leaves what has been written: check first. `unreadable` tells whether the
    /// storage failed to open or read the package, so that a failure need not be the package's.
    DEC_ERROR_CODE Decode(const std::u16string& targetDir, const Actions& actions = {},
                          bool* unreadable = nullptr) const;

    /// Writes one file, found by its path in the package in any letter case.
    bool Extract(std::u16string_view name, const std::u16string& destination) const;
    std::optional<DWORD> SizeOf(std::u16string_view name) const;

private:
    std::optional<Source> Open(std::string_view failure) const;
    /// A reader whose current record is that file.
    std::optional<Reader> Find(std::u16string_view name) const;
    DEC_ERROR_CODE Apply(Reader& reader, const std::u16string& targetDir, const Actions& actions) const;

    /// Writes the reader's current file, up to three times if it does not read back as it should.
    DEC_ERROR_CODE WriteDecoderFile(Reader& reader, const std::u16string& destination, Compare compare) const;
    DEC_ERROR_CODE WriteOnce(const std::u16string& destination, ByteSpan data) const;
    DEC_ERROR_CODE ReadBack(const std::u16string& destination, ByteSpan data, Compare compare) const;

    std::u16string m_package;
    UINT m_codePage;
    Journal m_journal;
};

} // namespace qv::package

/*
 * Opens a package file as a Source, walks its records with a Reader and turns them into files or
 * calls to the given actions. Check, Decode, Extract and SizeOf each open the package anew, so
 * that no reading position is kept between calls. Decode goes through Apply, Extract and SizeOf
 * through Find; Apply and Extract both hand a file record to WriteDecoderFile, which writes it,
 * reads it back and may write it again. A reader that has failed gives no more records, and its
 * result then ends the work.
 */
#include "package/unpacker.h"

#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/volume.h"
#include "platform/text/case.h"

#include <algorithm>

namespace qv::package {
namespace {

constexpr int kMostWrites = 3;
constexpr std::string_view kOpenFailed = "Open package file(%s) failed!\r\n";

void ReportDiskSpace(std::u16string_view path, const Journal& journal)
{
    const auto space = GetDiskFreeSpaceEx(path);
    if (!space)
        return;
    // A 64-bit size is printed as its high and low 32-bit halves: 50000 gives "0 50000", and 5 GiB
    // gives "1 1073741824".
    const auto report = [&](std::string_view what, std::uint64_t bytes) {
        journal("ERROR_DISK_FULL: %s: %d %d!\r\n", what, bytes >> 32, static_cast<DWORD>(bytes));
    };
    report("Total", space->total);
    report("Free", space->free);
    report("FreeToCaller", space->free);
}

} // namespace

Unpacker::Unpacker(std::u16string_view package, UINT codePage, Journal journal)
    : m_package(package), m_codePage(codePage), m_journal(std::move(journal))
{
}

CheckResult Unpacker::Check() const
{
    auto source = Open(kOpenFailed);
    if (!source)
        return {.code = DEC_OPEN_FAILED, .unreadable = true};
    m_journal("Begin to check %s\r\n", m_package);
    return package::Check(std::move(*source), m_codePage, m_journal);
}

DEC_ERROR_CODE Unpacker::Decode(const std::u16string& targetDir, const Actions& actions, bool* unreadable) const
{
    if (unreadable)
        *unreadable = false;
    auto source = Open(kOpenFailed);
    if (!source) {
        if (unreadable)
            *unreadable = true;
        return DEC_OPEN_FAILED;
    }
    m_journal("Begin to decode %s to %s\r\n", m_package, targetDir);
    (void)CreateDirectories(targetDir); // each file's folder is made again, and its failure journaled, below

    Reader reader(std::move(*source), m_codePage, m_journal);
    // Apply joins paths by plain appending, so the folder must end in a backslash.
    DEC_ERROR_CODE code = Apply(reader, targetDir.ends_with(u'\\') ? targetDir : targetDir + u'\\', actions);
    if (code == DEC_OK && actions.finish && !actions.finish())
        code = DEC_INCOMPLETE;
    // Read after Apply, since a storage failure shows only once the reader has tried to read.
    if (unreadable)
        *unreadable = reader.Unreadable();
    if (code == DEC_OK)
        m_journal("DecoderPacketToDir OK!\r\n");
    else
        m_journal("DecoderPacketToDir failed, error code: %d!\r\n", code);
    return code;
}

bool Unpacker::Extract(std::u16string_view name, const std::u16string& destination) const
{
    auto reader = Find(name);
    if (!reader)
        return false;
    // An extracted file is compared by size, whatever the package's tool record asks for.
    const DEC_ERROR_CODE code = WriteDecoderFile(*reader, destination, Compare::Size);
    if (code != DEC_OK)
        m_journal("GetFileFromPackage: Failed(EC: %d) to get file!\r\n", code);
    return code == DEC_OK;
}

std::optional<DWORD> Unpacker::SizeOf(std::u16string_view name) const
{
    const auto reader = Find(name);
    return reader ? std::optional(reader->Current().number) : std::nullopt;
}

std::optional<Source> Unpacker::Open(std::string_view failure) const
{
    // The file is shared because std::function needs a copyable callable; it stays open as long as
    // a copy of the source lives.
    const auto file = std::make_shared<File>(m_package);
    if (!file->IsOpen()) {
        m_journal(failure, m_package);
        return std::nullopt;
    }
    return Source{file->Size(), [file](std::uint64_t offset, std::span<BYTE> buffer) {
                      // A short read counts as a failure, as a Source must fill the whole buffer.
                      return file->ReadAt(offset, buffer) == buffer.size();
                  }};
}

std::optional<Reader> Unpacker::Find(std::u16string_view name) const
{
    m_journal("GetFileFromPackage: To get: %s!\r\n", name);
    auto source = Open("GetFileFromPackage: Open package file %s failed!\r\n");
    if (!source)
        return std::nullopt;
    Reader reader(std::move(*source), m_codePage, m_journal);
    // The path is checked only for the record whose name matches. If it is bad, the reader has
    // failed, Next gives null and the file counts as not found.
    while (const Record* record = reader.Next())
        if (record->mark == Mark::Copy && EqualsNoCase(reader.Text(), name) && reader.CheckPath())
            return reader;
    m_journal("GetFileFromPackage: Can't find the file in package!\r\n");
    return std::nullopt;
}

DEC_ERROR_CODE Unpacker::Apply(Reader& reader, const std::u16string& targetDir, const Actions& actions) const
{
    while (const Record* record = reader.Next()) {
        // A refused path falls through the other branches; the failed reader then gives null, the
        // loop ends and Result returns the code.
        if (record->mark == Mark::Copy && reader.CheckPath()) {
            // The path is checked before the redirect, whose answer is used as it is.
            const std::u16string path = targetDir + reader.Text();
            const auto code =
                WriteDecoderFile(reader, actions.redirect ? actions.redirect(path) : path, reader.Tool().COMPARE_FLAG);
            if (code != DEC_OK)
                return code;
        } else if (record->mark == Mark::Delete && actions.remove && reader.CheckPath()) {
            actions.remove(targetDir + reader.Text());
        } else if (record->mark == Mark::DataVersion && actions.noteVersion) {
            actions.noteVersion(reader.Text());
        } else if (record->mark == Mark::Clean && actions.clean && !actions.clean()) {
            return DEC_INCOMPLETE;
        } else if (record->mark == Mark::Dump && actions.dump) {
            // Ends the walk here, so the reader's own result is not asked.
            return actions.dump(reader.Text()) ? DEC_OK : DEC_INCOMPLETE;
        }
    }
    return reader.Result();
}

DEC_ERROR_CODE Unpacker::WriteDecoderFile(Reader& reader, const std::u16string& destination, Compare compare) const
{
    // The data is read once, so that repeated writes use the same bytes.
    const auto data = reader.Data();
    if (!data)
        return reader.Result();
    if (data->empty()) {
        m_journal("ERROR: WriteDecoderFile: The parameter is invalid!\r\n");
        return DEC_EMPTY_FILE;
    }

    for (int attempt = 1;; ++attempt) {
        // A failed write ends at once; only a failed read-back leads to another attempt, numbered
        // 2 and then 3.
        if (const DEC_ERROR_CODE code = WriteOnce(destination, *data); code != DEC_OK)
            return code;
        const DEC_ERROR_CODE code = ReadBack(destination, *data, compare);
        if (code == DEC_OK)
            m_journal("OK: %s\r\n", reader.Text());
        // Too little memory for the comparison is no sign of bad data, so the file is not written
        // again.
        if (code == DEC_OK || code == DEC_COMPARE_NO_MEMORY)
            return code;
        if (attempt == kMostWrites) {
            m_journal("ASSERT: Written %s, %d times failed!\r\n", reader.Text(), attempt);
            return code;
        }
        m_journal("WARNING: Re-writting %s, %d times!\r\n", reader.Text(), attempt + 1);
    }
}

// A replacement keeps the old file through a failure, and for a program that is running from it.
DEC_ERROR_CODE Unpacker::WriteOnce(const std::u16string& destination, ByteSpan data) const
{
    // A folder that cannot be made shows as the file below that cannot be written.
    (void)CreateDirectories(destination.substr(0, destination.find_last_of(u"\\/")));
    FileReplacement file(destination);
    if (!file) {
        m_journal("ERROR: Create file(%s) failed!\r\n", destination);
        return DEC_CREATE_FAILED;
    }
    if (file.Content().Write(data) && file.Commit())
        return DEC_OK;

    // Taken before the journal or the disk query can change the thread's last error.
    const DWORD error = GetLastError();
    m_journal("ERROR: Write file(%s) failed, org size: %d, written size: %d, Last error: %d!\r\n", destination,
              data.size(), file.Content().Size(), error);
    if (error == ERROR_DISK_FULL)
        ReportDiskSpace(destination, m_journal);
    return DEC_WRITE_FAILED;
}

DEC_ERROR_CODE Unpacker::ReadBack(const std::u16string& destination, ByteSpan data, Compare compare) const
{
    // Any other flag value means no read-back, and the file is not even opened.
    if (compare != Compare::Size && compare != Compare::Data)
        return DEC_OK;
    File file(destination);
    if (!file) {
        m_journal("ERROR: Open file(%s) to check failed!\r\n", destination);
        return DEC_COMPARE_OPEN_FAILED;
    }
    const auto hasAll = [&](std::uint64_t size) {
        if (size != data.size())
            m_journal("ERROR: Check file(%s) failed, org size: %d, read size: %d!\r\n", destination, data.size(), size);
        return size == data.size();
    };
    if (compare == Compare::Size)
        return hasAll(file.Size()) ? DEC_OK : DEC_COMPARE_SIZE_ERROR;

    auto written = Allocate(data.size(), m_journal);
    if (!written)
        return DEC_COMPARE_NO_MEMORY;
    // Read gives the number of bytes it got, which must reach the full size before the contents
    // are compared.
    if (!hasAll(file.Read(*written)))
        return DEC_COMPARE_READ_FAILED;
    if (std::ranges::equal(*written, data))
        return DEC_OK;
    m_journal("ERROR: Check file(%s) failed, compare file data error!\r\n", destination);
    return DEC_COMPARE_DATA_ERROR;
}

} // namespace qv::package

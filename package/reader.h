// Walks through the records of a package, wherever its bytes come from, and checks a whole one.
#pragma once

#include "package/format.h"
#include "platform/text/format.h"

#include <array>
#include <functional>
#include <optional>

namespace qv::package {

/// Where a package's bytes are.
struct Source {
    std::uint64_t size = 0;
    /// Fills the whole buffer from an offset, or fails.
    std::function<bool(std::uint64_t offset, std::span<BYTE> buffer)> read;

    /// The bytes must outlive the source.
    static Source InMemory(ByteSpan bytes);
};

/// Takes the lines that tell how the work goes.
struct Journal {
    std::function<void(std::string_view line)> write;

    template <typename... Arguments>
    void operator()(std::string_view format, const Arguments&... arguments) const
    {
        if (write)
            write(Format(format, arguments...));
    }
};

struct Record {
    Mark mark = Mark::Unknown;
    std::array<BYTE, kTextSize> field{};
    /// The size of the data, or the ToolParam.
    DWORD number = 0;

    bool HasText() const { return mark != Mark::Clean && mark != Mark::ToolParam && mark != Mark::Unknown; }
    /// The field up to its padding; never all of it, so that it fits a path with its terminator.
    std::string_view RawText() const { return ByteReader(field).PaddedChars(kTextSize - 1); }
};

class Reader {
public:
    Reader(Source source, UINT codePage, Journal journal = {});

    /// The next known record. Null at the end and after a failure; Result tells which.
    const Record* Next();
    const Record& Current() const { return m_record; }
    /// The current record's text.
    std::u16string Text() const;
    /// The data of the current file record.
    std::optional<Bytes> Data();
    /// Fails the reading when the current record's path is empty or leaves the target folder.
    bool CheckPath();

    /// DEC_OK as long as nothing has failed.
    DEC_ERROR_CODE Result() const { return m_result; }
    /// Whether the storage refused to give bytes that the package has, so that a failure is the storage's and not
    /// the package's.
    bool Unreadable() const { return m_unreadable; }
    /// What the last ToolParam record so far has said.
    const ToolParam& Tool() const { return m_tool; }
    /// Known once Next has reached the end.
    DWORD StoredCheckCode() const { return m_storedCode; }

private:
    bool ReadRecord();
    bool ReadNumber(DWORD& number);
    bool Read(std::span<BYTE> buffer);
    bool StepOverData();
    template <typename... Arguments>
    bool Fail(DEC_ERROR_CODE code, std::string_view format, const Arguments&... arguments);

    Source m_source;
    UINT m_codePage;
    Journal m_journal;
    std::uint64_t m_position = 0;
    Record m_record;
    ToolParam m_tool;
    int m_unknownRecords = 0;
    DWORD m_storedCode = 0;
    DEC_ERROR_CODE m_result = DEC_OK;
    bool m_unreadable = false;
};

struct CheckResult {
    DEC_ERROR_CODE code = DEC_OPEN_FAILED;
    std::u16string dataVersion;
    /// The last four bytes as a big-endian number; 0 unless the end was reached.
    DWORD storedCode = 0;
    /// The storage failed a read of it: the package may well be whole.
    bool unreadable = false;
};

/// Whether the package is whole and unaltered, and keeps to its target folder.
CheckResult Check(Source source, UINT codePage, const Journal& journal = {});

/// A buffer of that size, or nothing when memory is short.
std::optional<Bytes> Allocate(std::size_t size, const Journal& journal);

} // namespace qv::package

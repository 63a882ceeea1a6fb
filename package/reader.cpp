/*
 * Walks a package record by record and works out its check code on the way, to compare it with the
 * one stored at the end. Next() reads each record into the same member, and Text(), CheckPath()
 * and Data() work on that current record, so they must be called before the next one is read. The
 * first failure is kept in m_result, which ends the walk; Check() compares the codes only if none
 * occurred.
 */
#include "package/reader.h"

#include "package/check_code.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <new>

namespace qv::package {
namespace {

// The ninth unknown record is still skipped; the tenth ends the walk.
constexpr int kMostUnknownRecords = 9;

Bytes AsStored(DWORD number)
{
    return ByteWriter().U32(number).Data();
}

/// The code of everything that the reader has still to read.
DWORD ComputeCheckCode(Reader& reader, std::u16string& dataVersion, const Journal& journal)
{
    DWORD code = 0;
    // This has to refer to the reader's own parameters: a ToolParam record replaces them in the
    // middle of the walk, and the folds after it use the new version and coverage.
    const ToolParam& tool = reader.Tool();
    const auto fold = [&](ByteSpan block) { code = FoldCheckCode(code, block, tool.TOOL_VERSION); };

    while (const Record* record = reader.Next()) {
        if (record->HasText())
            fold(record->field);
        switch (record->mark) {
        case Mark::Copy:
            fold(AsStored(record->number));
            // Data that the code doesn't cover is not even loaded. If loading fails, the empty
            // block folded instead does no harm, because the failure ends the walk and the code is
            // never compared.
            if (reader.CheckPath() && tool.CoversDataOf(record->RawText()))
                fold(reader.Data().value_or(Bytes()));
            break;
        case Mark::Delete:
            reader.CheckPath();
            break;
        case Mark::DataVersion:
            dataVersion = reader.Text();
            break;
        case Mark::ToolParam:
            journal("TOOL_VERSION: %d, VERIFY_FLAG: %d, COMPARE_FLAG: %d!\r\n", tool.TOOL_VERSION, tool.VERIFY_FLAG,
                    tool.COMPARE_FLAG);
            break;
        default:
            break;
        }
    }
    return FinishCheckCode(code);
}

} // namespace

Source Source::InMemory(ByteSpan bytes)
{
    // Only the view is captured, so the bytes must outlive the source. The range isn't checked
    // here; the reader stays within `size`.
    return {bytes.size(), [bytes](std::uint64_t offset, std::span<BYTE> buffer) {
                std::ranges::copy(bytes.subspan(offset, buffer.size()), buffer.begin());
                return true;
            }};
}

std::optional<Bytes> Allocate(std::size_t size, const Journal& journal)
{
    try {
        return Bytes(size);
    } catch (const std::bad_alloc&) {
        journal("ERROR: malloc(%d) failed!\r\n", size);
        return std::nullopt;
    }
}

Reader::Reader(Source source, UINT codePage, Journal journal)
    : m_source(std::move(source)), m_codePage(codePage), m_journal(std::move(journal))
{
}

// Returns false so that callers can record a failure and return in one statement.
template <typename... Arguments>
bool Reader::Fail(DEC_ERROR_CODE code, std::string_view format, const Arguments&... arguments)
{
    m_journal(format, arguments...);
    m_result = code;
    return false;
}

const Record* Reader::Next()
{
    while (m_result == DEC_OK) {
        // Exactly four bytes left can only be the stored code, as a mark alone takes five. After
        // it nothing is left, so another call would end in DEC_INCOMPLETE.
        if (m_source.size - m_position == kNumberSize) {
            ReadNumber(m_storedCode);
            break;
        }
        // Unknown records are passed over here, so callers don't see them and they stay out of the
        // check code.
        if (ReadRecord() && m_record.mark != Mark::Unknown)
            return &m_record;
    }
    return nullptr;
}

std::u16string Reader::Text() const
{
    return MultiByteToWideChar(m_codePage, m_record.RawText());
}

std::optional<Bytes> Reader::Data()
{
    // The position is already behind the data, so the read goes back by its length and leaves the
    // position alone. This holds for Copy records only; a ToolParam's number is no length.
    auto data = Allocate(m_record.number, m_journal);
    if (!data)
        m_result = DEC_NO_MEMORY;
    else if (!m_source.read(m_position - data->size(), *data)) {
        m_unreadable = true;
        Fail(DEC_READ_FAILED, "ERROR: Read file error!\r\n");
    }
    return m_result == DEC_OK ? std::move(data) : std::nullopt;
}

bool Reader::CheckPath()
{
    // An empty path would name the target folder itself.
    const std::u16string path = Text();
    // A bad path also sets the result, so the walk ends even if the caller ignores the return
    // value, as for Delete records.
    return (!path.empty() && StaysInside(path))
           || Fail(DEC_PATH_INVALID, "ERROR: Path(%s) leaves the target folder!\r\n", path);
}

bool Reader::ReadRecord()
{
    std::array<BYTE, kMarkSize> letters;
    if (!Read(letters))
        return false;
    // The index found is the enum's value: "TOOLV" is at 3, which is Mark::ToolParam. Letters not
    // found give the end, 6, which is Mark::Unknown, so the names and the enum must keep the same
    // order. The assignment also clears the last record's number and text.
    m_record = {.mark = static_cast<Mark>(std::ranges::find(kMarkNames, AsChars(letters)) - kMarkNames)};
    if (m_record.HasText() && !Read(m_record.field))
        return false;

    if (m_record.mark == Mark::ToolParam) {
        if (!ReadNumber(m_record.number))
            return false;
        m_tool = ToolParam::FromNumber(m_record.number);
    } else if (m_record.mark == Mark::Copy || m_record.mark == Mark::Unknown) {
        return ReadNumber(m_record.number) && StepOverData();
    }
    return true;
}

bool Reader::StepOverData()
{
    // The size limit is tested first, so an oversized length is reported as such even when the
    // package also ends too early. A Copy record that is cut short gives DEC_READ_FAILED, an
    // unknown one DEC_INCOMPLETE.
    const DWORD size = m_record.number;
    const bool isWhole = size <= m_source.size - m_position;
    if (m_record.mark == Mark::Copy) {
        if (size > kMaxDataSize)
            return Fail(DEC_FILE_SIZE_INVALID, "ERROR: File size is invalid: %d!\r\n", size);
        if (!isWhole)
            return Fail(DEC_READ_FAILED, "ERROR: Read file error!\r\n");
    } else if (size > kMaxDataSize) {
        return Fail(DEC_DATA_LEN_INVALID, "ERROR: Data len is invalid: %d!\r\n", size);
    } else if (++m_unknownRecords > kMostUnknownRecords) {
        return Fail(DEC_TOO_MANY_MARKS, "ERROR: Too many invalid MARK name!\r\n");
    } else if (!isWhole) {
        m_result = DEC_INCOMPLETE;
        return false;
    }
    m_position += size;
    return true;
}

bool Reader::ReadNumber(DWORD& number)
{
    std::array<BYTE, kNumberSize> bytes;
    if (!Read(bytes))
        return false;
    number = ByteReader(bytes).U32();
    return true;
}

bool Reader::Read(std::span<BYTE> buffer)
{
    // Comparing with what remains, rather than adding to the position, can't overflow, and it
    // keeps the position from passing the size.
    const bool inside = buffer.size() <= m_source.size - m_position;
    if (!inside || !m_source.read(m_position, buffer)) {
        // Both cases give DEC_INCOMPLETE; this flag tells a source that failed to deliver bytes it
        // has from a package that is too short.
        m_unreadable = inside;
        m_result = DEC_INCOMPLETE;
        return false;
    }
    m_position += buffer.size();
    return true;
}

CheckResult Check(Source source, UINT codePage, const Journal& journal)
{
    Reader reader(std::move(source), codePage, journal);
    CheckResult result;
    // This runs the whole walk, so the result, the stored code and the data version are known only
    // after it.
    const Bytes computed = AsStored(ComputeCheckCode(reader, result.dataVersion, journal));
    result.code = reader.Result();
    result.unreadable = reader.Unreadable();
    if (result.code == DEC_OK) {
        const Bytes stored = AsStored(reader.StoredCheckCode());
        // The stored bytes are read in the opposite order: 78 56 34 12 gives 0x78563412. It is set
        // even when the codes turn out to differ.
        result.storedCode = ByteReader(stored).BigU32();
        if (stored != computed) {
            journal("ERROR: CheckCode error, Read: 0x%02x %02x %02x %02x, Cal: 0x%02x %02x %02x %02x!\r\n", stored[0],
                    stored[1], stored[2], stored[3], computed[0], computed[1], computed[2], computed[3]);
            result.code = DEC_CHECK_CODE_ERROR;
        }
    }
    if (result.code == DEC_OK)
        journal("CheckPacket OK!\r\n");
    else
        journal("CheckPacket failed, error code: %d!\r\n", result.code);
    return result;
}

} // namespace qv::package

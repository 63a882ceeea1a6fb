/*
 * Turns the music catalogue into the bytes of the library file and back. Both directions go
 * through the paths first and then the lists in the order of kLists, so a change to one needs the
 * same change to the other. The paths must come first in reading, because their number is the
 * bound for each index in the lists. A count, an index or a read that fails gives up the whole
 * catalogue rather than returning a part of it.
 */
#include "audio/lib/library_file.h"

#include "core/util/log.h"
#include "platform/text/code_page.h"

#include <algorithm>

namespace {

// Two folders of 5000 files each give 10000. The same limit holds for paths, names and indexes.
constexpr std::size_t kLargestCount = 2 * MusicCatalogue::kMostFilesEach;

/// A text's length is a byte; this value announces 16 bits, and 0xFFFF there announces 32.
constexpr BYTE kLongerLength = 0xFF;
constexpr WORD kLongestLength = 0xFFFF;
/// In place of a 16-bit length: the text is UTF-16, and its length follows.
constexpr WORD kWideMark = 0xFFFE;

// Always writes the UTF-16 form. Four characters come out as 0xFF, 0xFFFE, 4 and the text; 300
// characters as 0xFF, 0xFFFE, 0xFF, 300 and the text.
void WriteText(qv::ByteWriter& out, std::u16string_view text)
{
    out.U8(kLongerLength).U16(kWideMark);
    if (text.size() < kLongerLength)
        out.U8(static_cast<BYTE>(text.size()));
    else if (text.size() < kWideMark)
        out.U8(kLongerLength).U16(static_cast<WORD>(text.size()));
    else
        out.U8(kLongerLength).U16(kLongestLength).U32(static_cast<DWORD>(text.size()));
    out.Wide(text);
}

DWORD ReadLength(qv::ByteReader& in)
{
    if (const BYTE length = in.U8(); length != kLongerLength)
        return length;
    const WORD length = in.U16();
    return length != kLongestLength ? length : in.U32();
}

std::u16string ReadText(qv::ByteReader& in)
{
    const DWORD length = ReadLength(in);
    // After the mark, a second length counts UTF-16 units. Without it, the first length counts
    // bytes in the system's code page.
    return length == kWideMark ? in.Wide(ReadLength(in)) : MultiByteToWideChar(CP_ACP, in.Chars(length));
}

/// Reads a count and then that many elements.
template <typename ReadOne>
bool ReadCounted(qv::ByteReader& in, std::string_view step, ReadOne readOne)
{
    const DWORD count = in.U32();
    if (count > kLargestCount) {
        qv::Log("%s: ERROR count: %d!\r\n", step, count);
        return false;
    }
    // Testing the reader each time ends the loop soon after a cut, whatever the count promised.
    for (DWORD i = 0; i < count && in.Ok(); ++i) {
        if (!readOne())
            return false;
    }
    return in.Ok();
}

bool ReadList(qv::ByteReader& in, std::size_t fileCount, MUSIC_CLASSIFY_LIST& list)
{
    return ReadCounted(in, "SerizlizeMap", [&] {
        std::u16string name = ReadText(in);
        std::vector<DWORD> indexes;
        // The index is stored first and compared afterwards; one that is too high fails the list,
        // and with it the file.
        const bool whole =
            ReadCounted(in, "SerizlizeUINTVector", [&] { return indexes.emplace_back(in.U32()) < fileCount; });
        // If a name comes twice, the first entry stays and the second is dropped.
        list.try_emplace(std::move(name), std::move(indexes));
        return whole;
    });
}

} // namespace

qv::Bytes SerializeTags(const MusicCatalogue& catalogue)
{
    qv::ByteWriter out;
    const auto writeCount = [&out](const auto& elements) { out.U32(static_cast<DWORD>(elements.size())); };
    writeCount(catalogue.m_TotalFileList);
    for (const std::u16string& path : catalogue.m_TotalFileList)
        WriteText(out, path);

    for (const auto list : MusicCatalogue::kLists) {
        writeCount(catalogue.*list);
        for (const auto& [name, indexes] : catalogue.*list) {
            WriteText(out, name);
            writeCount(indexes);
            for (const DWORD index : indexes)
                out.U32(index);
        }
    }
    return out.Data();
}

std::optional<MusicCatalogue> DeserializeTags(qv::ByteSpan file)
{
    qv::ByteReader in(file);
    MusicCatalogue catalogue;
    auto& paths = catalogue.m_TotalFileList;
    const auto readPath = [&] {
        paths.push_back(ReadText(in));
        return true;
    };
    const auto readList = [&](auto list) { return ReadList(in, paths.size(), catalogue.*list); };
    // The lists are read only if all paths were, and reading stops at the first bad list.
    if (!ReadCounted(in, "SerizlizeWSTRVector", readPath) || !std::ranges::all_of(MusicCatalogue::kLists, readList))
        return std::nullopt;
    return catalogue;
}

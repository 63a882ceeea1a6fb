// The format in which system files, skins, user programs and patches travel.
//
// A package is a run of records, each opened by five letters, and ends with a 4-byte check code.
// Numbers are little-endian; a text is 260 zero-padded bytes in the default code page.
//
//   QVCPY text length data   a file, with its path below the target folder
//   QVDEL text               a file to delete, or a folder whose files are to be deleted
//   QVCLN                    empty the target's volume first
//   TOOLV number             ToolParam
//   DATAV text               the devices that the package is for: maker[_product[_version]]
//   APDMP text               copy the target folder to this place, and stop
//   other length data        skipped
#pragma once

#include "platform/binary.h"

/// How checking or decoding a package ended. Users see these numbers.
enum DEC_ERROR_CODE : DWORD {
    DEC_OPEN_FAILED = 1,
    DEC_PATH_INVALID = 2, ///< a record names a place outside the target folder
    DEC_CHECK_CODE_ERROR = 3,
    DEC_FILE_SIZE_INVALID = 4,
    DEC_DATA_LEN_INVALID = 5,
    DEC_NO_MEMORY = 6,
    DEC_READ_FAILED = 7,
    DEC_EMPTY_FILE = 8,
    DEC_CREATE_FAILED = 9,
    DEC_WRITE_FAILED = 10,
    DEC_COMPARE_OPEN_FAILED = 11,
    DEC_COMPARE_NO_MEMORY = 12,
    DEC_COMPARE_READ_FAILED = 13,
    DEC_COMPARE_DATA_ERROR = 14,
    DEC_COMPARE_SIZE_ERROR = 15,
    DEC_TOO_MANY_MARKS = 16,
    DEC_INCOMPLETE = 17, ///< the package ends inside a record, or a step of applying it failed
    DEC_OK = 18,
};

namespace qv::package {

/// The copy of all system files that the operating-system image carries.
inline constexpr std::u16string_view kBackupPackage = u"\\Windows\\QVApp.dat";

inline constexpr std::size_t kMarkSize = 5;
inline constexpr std::size_t kTextSize = 260;
inline constexpr std::size_t kNumberSize = 4;
inline constexpr DWORD kMaxDataSize = 20'000'000;
/// The code page of the texts, for those who have no Config.ini to ask.
inline constexpr UINT kDefaultCodePage = 936;

enum class Mark { Copy, Delete, Clean, ToolParam, DataVersion, Dump, Unknown };

/// The letters of each mark but the last.
inline constexpr std::string_view kMarkNames[] = {"QVCPY", "QVDEL", "QVCLN", "TOOLV", "DATAV", "APDMP"};

/// Whose data the check code covers. Paths and lengths are always covered.
enum class Verify : BYTE { NoFile, IniFiles, AllFiles };

/// How a file is compared after it has been written.
enum class Compare : BYTE { Nothing, Size, Data };

struct ToolParam {
    WORD TOOL_VERSION = 0;
    Verify VERIFY_FLAG = Verify::NoFile;
    Compare COMPARE_FLAG = Compare::Nothing;

    static constexpr ToolParam FromNumber(DWORD number)
    {
        return {LOWORD(number), static_cast<Verify>(number >> 16 & 3), static_cast<Compare>(number >> 18 & 3)};
    }
    constexpr DWORD ToNumber() const
    {
        return TOOL_VERSION | static_cast<DWORD>(VERIFY_FLAG) << 16 | static_cast<DWORD>(COMPARE_FLAG) << 18;
    }

    bool CoversDataOf(std::string_view path) const;
};

/// Whether a record's path stays below the folder that it is joined to. Judge it after conversion:
/// in a double-byte code page the second byte of a character can look like a backslash.
bool StaysInside(std::u16string_view path);

} // namespace qv::package

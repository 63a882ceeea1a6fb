// Taking device paths apart. A "dir" ends with the separator and a "path" does not.
// A result that does not exist is empty. The examples are for \SD\Books\tale.txt.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>

class CQV_FileName {
public:
    static constexpr WCHAR kSeparator = u'\\';

    /// "\SD\Books\". Empty, with a warning, for a path of 259 characters or more.
    static std::u16string GetDirFromPath(std::u16string_view path, WCHAR separator = kSeparator);
    /// "\SD\Books": cut at the last separator, with the same limit.
    static std::u16string GetPathFromDir(std::u16string_view dir, WCHAR separator = kSeparator);
    /// The parent: "\SD\" of "\SD\Books\" and of "\SD\Books".
    static std::u16string GetPrevDirFromDir(std::u16string_view dir, WCHAR separator = kSeparator);
    /// "tale.txt"
    static std::u16string GetFileNameFromPath(std::u16string_view path, WCHAR separator = kSeparator);
    /// "tale"
    static std::u16string GetNoextFileNameFromPath(std::u16string_view path, WCHAR separator = kSeparator);
    /// What follows the last dot of a name.
    static std::u16string GetExtFileName(std::u16string_view name);
    /// "txt"
    static std::u16string GetExtFileNameFromPath(std::u16string_view path, WCHAR separator = kSeparator);
    /// "SD": the storage root.
    static std::u16string GetDriverNameFromPath(std::u16string_view path, WCHAR separator = kSeparator);
    static bool IsDir(std::u16string_view path, WCHAR separator = kSeparator);

    /// The folder of the running program.
    static std::u16string GetModuleDir();
    /// A file beside the running program.
    static std::u16string GetModulePath(std::u16string_view name);
};

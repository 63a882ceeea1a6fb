// Install descriptors: the Index.ini of a user program or a patch.
#pragma once

#include "core/ini/ini.h"

#include <array>

class CQV_AppInstall {
public:
    /// Lowest, then highest.
    template <typename T>
    using Range = std::array<T, 2>;

    /// The screen sizes that the package suits. A highest value of 0 becomes 9999.
    static void GetScreenSize(const CQV_IniW& index, Range<WORD>& x, Range<WORD>& y);
    /// The library versions that the package needs; 0 where it names none.
    static void GetVersion(const CQV_IniW& index, Range<DWORD>& core, Range<DWORD>& pub);
    /// The versions of the core and the public library that a patch brings.
    static void GetNewVersion(const CQV_IniW& index, std::array<DWORD, 2>& versions);

    /// The folder for the package's resources, with its macro expanded; empty when it names none.
    static std::u16string GetResInstDir(const CQV_IniW& index);
    /// A resource that the running program installed, by the Index.ini beside it. Empty when there is no such
    /// folder or the path would be too long.
    static std::u16string GetResInstPath(std::u16string_view name);
    /// Expands a leading "$(RES_INSTALL_DIR)" to `resInstDir`, and any other leading macro as the system does.
    static std::u16string ReplaceDestDirMacroDef(std::u16string_view path, std::u16string_view resInstDir);

    /// The key's text in the language's section, else in LANG_DEFAULT, else empty.
    static std::u16string GetMessageW(const CQV_IniW& index, std::string_view language, std::string_view key);

    /// What an entry of INI_WRITE_TYPE, "kind, counted, stop", does with its entry of INI_VALUE_LIST. The list
    /// edits need an existing key; `counted` says that its first number is the count, which they keep true.
    enum class WriteKind {
        ReplaceText = 0, ///< only where the key exists; so does any unknown kind
        WriteText = 1,
        Append = 2,
        AppendMissing = 3,
        Prepend = 4,
        Remove = 5,
        ReplaceValues = 6, ///< pairs of old and new value
        SetElements = 7,   ///< pairs of position (from 0) and value
    };

    /// Carries out the numbered writes on the target. False when one fails that has its stop flag set.
    static bool IniWriteParser(const CQV_IniW& index, qv::IniFile& target, int first, int last);
};

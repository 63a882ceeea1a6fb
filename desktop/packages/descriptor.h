// What the Index.ini of a user program or a patch asks for. It comes from outside, so every path that
// leaves this file has been checked to stay where it claims to be.
#pragma once

#include "core/ini/ini.h"

/// The values of PATCH_FLAG.
enum PATCH_KIND : WORD { PATCH_NONE, PATCH_PLAIN, PATCH_WITH_VERSIONS };

namespace qv::desktop {

inline constexpr std::u16string_view kIndexIni = u"Index.ini";
inline constexpr std::string_view kInstallLogTag = "USERAPP";

/// One numbered pair of FROM and TO_DIR.
struct FileEntry {
    enum class Kind {
        Packed,
        /// A file or a folder that lies beside the package.
        Loose,
        /// A relative destination in a patch, which has no folder.
        Homeless,
        /// Its paths lead out of their folders, or name nothing.
        Unsafe,
    };

    int number = 0;
    Kind kind = Kind::Unsafe;
    /// Inside the package, or relative to its folder.
    std::u16string source;
    /// The full path of the copy; of the last two kinds, TO_DIR as it stands.
    std::u16string target;
};

std::u16string AppName(const CQV_IniW& index);
/// The folder of an installed program; empty for a name that no program may have.
std::u16string UserAppDir(std::u16string_view name);
/// A program is installed once its folder holds its descriptor: a folder without one is what an install cut
/// short left behind, and no program.
bool IsInstalledApp(std::u16string_view name);
/// `appDir` is empty for a patch. Loose files go to the user flash only, and are left out otherwise.
std::vector<FileEntry> FileEntries(const CQV_IniW& index, std::u16string_view appDir);
/// The file that a key of BRIEF names in the program's folder, or nothing.
std::u16string FileOfApp(const CQV_IniW& index, std::u16string_view appDir, std::string_view key);

/// A text of the package, in the current language.
std::u16string PackageMessage(const CQV_IniW& index, std::string_view key);

// These log a refusal for `caller`.
bool SuitsScreen(const CQV_IniW& index, bool eitherWayUp, std::string_view caller);
bool SuitsLibraries(const CQV_IniW& index, std::string_view caller);

} // namespace qv::desktop

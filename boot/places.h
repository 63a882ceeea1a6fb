// Where the launcher finds the system, its packages and its own files.
#pragma once

#include <string>

namespace qv::boot {

inline constexpr std::u16string_view kStandardSysDir = u"\\HideNand\\Sys\\";
inline constexpr std::u16string_view kBootParamFile = u"\\HideNand\\Sys\\App\\BootParam_NT.ini";
inline constexpr std::u16string_view kPackageName = u"QVApp.dat";
inline constexpr std::u16string_view kLogName = u"Log\\LogBootQV.txt";

/// Folders, each with its closing backslash.
struct Places {
    std::u16string system{kStandardSysDir};
    std::u16string flashDisk = u"\\NandFlash\\";
    std::u16string card = u"\\Storage Card\\";
    std::u16string usbDisk = u"\\USB Disk\\";

    /// Takes the storages' folders from the registry, where it names them.
    void LoadStorageProfiles();
    /// Takes another system folder, unless it lies outside the standard one.
    void SetSystem(const std::u16string& dir);

    std::u16string DesktopProgram() const { return system + u"App\\QV_Main.exe"; }
    std::u16string FlashDiskPackage() const { return flashDisk + std::u16string(kPackageName); }
    std::u16string CardPackage() const { return card + std::u16string(kPackageName); }
};

} // namespace qv::boot

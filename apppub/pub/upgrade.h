// Opens the system's files so that damage heals: what is missing comes back from the backup package.
// Also reads packages and firmware images for those who install them.
#pragma once

#include "apppub/pub/directories.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/ini/ini.h"
#include "package/format.h"

#include <optional>

class CQV_Upgrade {
public:
    CQV_Upgrade() = delete;

    // ---- Opening with fallback ----

    /// Looks beside the program, in the skin, in the backup, and among what user programs installed.
    static HMODULE LoadResLibrary(UI_DIR dir, std::u16string_view name);

    static bool OpenIniFile(std::u16string_view path, CQV_Ini& ini);
    /// Restores the file first.
    static bool ReOpenIniFile(std::u16string_view path, CQV_Ini& ini);
    static bool ReOpenIniFile(std::u16string_view path, CQV_IniW& ini);
    /// A layout file of the current skin; with `moduleFirst`, one beside the program wins.
    static bool OpenUiIniFile(std::u16string_view name, CQV_Ini& ini, bool moduleFirst = false);
    /// A language file; the default language stands in for one that lacks it.
    static bool OpenLangIniFile(UINT lang, std::u16string_view name, CQV_IniW& ini);
    /// The user's copy of a program's settings, or else the default copy. `useDefault` asks for the
    /// default copy, and tells that it was taken: the caller then writes a new user copy.
    static bool OpenSettingIniFile(std::u16string_view name, CQV_Ini& ini, bool& useDefault);

    /// With `tryDefaultUi`, the default skin's file stands in for the current skin's.
    static bool LoadAlphaBitmapFromFile(BitmapData& bitmap, std::u16string_view path,
                                        PixelAllocator allocate = std::malloc, bool tryDefaultUi = false,
                                        PIXEL_LAYOUT layout = PIXEL_LAYOUT_RGB565_ALPHA);
    /// Makes an alpha bitmap's file from the PNG beside it.
    static bool ConvertABmpFromPNG(std::u16string_view abmPath, bool fromPackage,
                                   PIXEL_LAYOUT layout = PIXEL_LAYOUT_RGB565_ALPHA);

    // ---- Packages ----

    /// Without a `destDir`, checks the package; with one, writes its files there. Check first: only
    /// that pass compares the check code and gives `checkCode`. Both give `unreadable`: whether the
    /// storage failed to open or read the package, so that a failure need not be the package's.
    static DEC_ERROR_CODE DecoderPacketToDir(std::u16string_view package, std::u16string_view destDir = {},
                                             std::u16string* dataVersion = nullptr, DWORD* checkCode = nullptr,
                                             bool* unreadable = nullptr);
    /// Without a `destDir`, `name` is a full path below SYS_DIR and the file is written there. With
    /// one, it is the path inside the package, and the file goes into that folder under its own name.
    static bool GetFileFromPackage(std::u16string_view package, std::u16string_view name,
                                   std::u16string_view destDir = {});
    /// `name` is the path inside the package.
    static std::optional<DWORD> GetFileSizeInPackage(std::u16string_view package, std::u16string_view name);
    /// Brings back one file below SYS_DIR.
    static bool RestoreFile(std::u16string_view path) { return GetFileFromPackage(qv::package::kBackupPackage, path); }
    /// Asks the launcher to end all programs, restore the whole system and start again.
    static void UpgradeAppFromBackup();

    // ---- Firmware images ----

    /// Whether the image is meant for this device; `version` receives its version either way.
    static bool CheckUpgradeData(std::u16string_view path, std::u16string& version);
    /// An interrupted write leaves no valid image in the flash store.
    static bool WriteUpgradeDataToFlash(std::u16string_view path);
};

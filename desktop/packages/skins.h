// The built-in skins and those that the user has imported. UI ids from CQV_Pub::GetSysUiNum on are the
// user's slots; a slot is free while its folder does not exist.
#pragma once

#include "package/format.h"

#include <string>
#include <vector>

/// Users see these numbers.
enum IMPORT_SKIN_RESULT {
    SKIN_IMPORT_OK = 0,
    SKIN_DISK_FULL = 1,
    SKIN_FREE_SPACE_UNKNOWN = 2,
    SKIN_OTHER_MAKER = 3,
    SKIN_OTHER_PRODUCT = 4,
    SKIN_OTHER_VERSION = 5,
    SKIN_IS_EXISTED = 6,
    SKIN_DECODE_FAILED = 7,
    /// Beside it: the package check failed because the storage could not open or read the package, which may be
    /// whole.
    SKIN_PACKAGE_UNREADABLE = 14,
    SKIN_CONFIG_INVALID = 8,
    SKIN_INBUILT_CONFIG_MISSING = 9,
    SKIN_NO_FREE_SLOT = 10,
    SKIN_NO_PACKAGE = 11,
    /// The new skin's configuration could not be stored.
    SKIN_SAVE_FAILED = 12,
    /// The new skin's configuration, unpacked whole, could not be opened again.
    SKIN_CONFIG_UNREADABLE = 13,
};

/// In the current language.
std::u16string GetSkinName(UINT uiId);
/// Whether the import into that folder was completed.
bool UserSkinIsValid(std::u16string_view dir);
/// The slots that are taken.
UINT CountUserSkins();
/// Slots count from 0.
bool DeleteUserSkin(UINT slot);

/// A failure leaves nothing behind.
IMPORT_SKIN_RESULT ImportNewSkin(std::u16string_view package, DEC_ERROR_CODE& decoded);
/// What the user is told of an import's result; `detailed` tells where the new skin is chosen. `package` names the
/// package, so that one that went away with its storage is told as such.
std::u16string ImportSkinResultText(IMPORT_SKIN_RESULT result, DEC_ERROR_CODE decoded, bool detailed,
                                    std::u16string_view package = {});
void ShowImportSkinResult(IMPORT_SKIN_RESULT result, DEC_ERROR_CODE decoded, bool detailed,
                          std::u16string_view package = {});

namespace qv::desktop {

/// The UI ids that can be chosen.
std::vector<UINT> ListSkins();
/// Frees the slots that an interrupted import has left taken.
void DeleteInvalidSkins();

} // namespace qv::desktop

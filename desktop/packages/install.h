// Installing user programs and patches, in three steps, and removing programs again.
//
// A package's check code shows that it is whole, not who made it: installing one means trusting it.
#pragma once

#include "desktop/packages/descriptor.h"
#include "package/format.h"

/// Users see these numbers.
enum INSTALL_RESULT {
    INSTALL_OK = 0,
    INSTALL_SYS_DISK_FULL = 1,
    INSTALL_USER_DISK_FULL = 2,
    INSTALL_FREE_SPACE_UNKNOWN = 3,
    INSTALL_OTHER_MAKER = 4,
    INSTALL_OTHER_PRODUCT = 5,
    INSTALL_OTHER_VERSION = 6,
    INSTALL_NO_INDEX = 7,
    INSTALL_INDEX_UNREADABLE = 8,
    INSTALL_NO_PATCH_FLAG = 9,
    INSTALL_WRONG_PATCH_FLAG = 10,
    INSTALL_IS_EXISTED = 11,
    INSTALL_OTHER_SCREEN = 12,
    INSTALL_OTHER_LIBRARIES = 13,
    INSTALL_BAD_APP_NAME = 14,
    INSTALL_DECODE_FAILED = 15,
    INSTALL_INDEX_NOT_COPIED = 16,
    INSTALL_COPY_FAILED = 17,
    INSTALL_INI_EDIT_FAILED = 18,
    INSTALL_NEEDLESS = 19,
    INSTALL_TOUCH_NEEDED = 20,
    /// Also for a descriptor with an unsafe path.
    INSTALL_BAD_ARGUMENTS = 21,
    /// The package check failed because the storage could not open or read the package, which may be whole.
    INSTALL_PACKAGE_UNREADABLE = 22,
};

/// Checks the package and whether it suits the device, and opens its descriptor in `index`.
INSTALL_RESULT GetIndexIni(std::u16string_view package, bool patchMode, DEC_ERROR_CODE& decoded, CQV_IniW& index,
                           PATCH_KIND& kind);
INSTALL_RESULT CheckPackageSize(std::u16string_view package, const CQV_IniW& index, PATCH_KIND kind);
/// A program that cannot be copied is taken away again; a patch is left as far as it got.
INSTALL_RESULT ImportByIndexIni(std::u16string_view package, const CQV_IniW& index, PATCH_KIND kind);

/// Deletes the program's folder, and what it has installed elsewhere. False when anything is left.
bool UninstallUserApp(std::u16string_view name);

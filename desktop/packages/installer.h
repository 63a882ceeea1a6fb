// The conversation around an installation: its questions, its result and the restart that it may need.
#pragma once

#include "desktop/packages/install.h"

#include <functional>

/// The first number of REBOOT_FLAG.
enum REBOOT_MESSAGE : WORD { REBOOT_NOT_NEEDED, REBOOT_ASK, REBOOT_INFORM };
/// The second.
enum REBOOT_KIND : WORD { REBOOT_PROGRAMS, REBOOT_DEVICE, REBOOT_UPGRADE_FROM_FLASH, REBOOT_UPGRADE_FROM_BACKUP };

/// With the package's own text, if it has one. True when the restart is to follow.
bool ShowInstallRebootMsg(REBOOT_MESSAGE type, std::u16string_view packageText, bool patch);
void RequestReboot(REBOOT_KIND kind);
/// What the user is told of an install's result. `package` names the package, so that one that went away with its
/// storage is told as such.
std::u16string InstallResultText(INSTALL_RESULT result, DEC_ERROR_CODE decoded, bool patch,
                                 std::u16string_view package = {});
void ShowInstallResult(INSTALL_RESULT result, DEC_ERROR_CODE decoded, bool patch, std::u16string_view package = {});

namespace qv::desktop {

/// From the first check to the last message. `redraw` makes the window whole again between the steps.
void InstallPackage(std::u16string_view package, bool patch, HWND window, const std::function<void()>& redraw);

} // namespace qv::desktop

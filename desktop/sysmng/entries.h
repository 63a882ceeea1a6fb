// The ways from the home screen into the settings.
#pragma once

#include "platform/types.h"

class CQV_DsktpDlg;

namespace qv::desktop {

/// The built-in program: the menu or the tabbed dialog, as the layout has it. False without their texts.
bool RunSettings();
/// A SYSMNG_MENU_ID that stands on a page as an icon of its own.
void RunSettingsFunction(CQV_DsktpDlg& desktop, UINT id);

} // namespace qv::desktop

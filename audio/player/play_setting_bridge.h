// The play screen still keeps its settings in a record of its own. Until it works on g_AdoPlySetting,
// these keep the two records alike, so that the file is read and written through one.
#pragma once

/// After g_AdoPlySetting was read: the play screen starts from the same values.
void AdoPly_GiveSettingToPlayScreen();
/// Before g_AdoPlySetting is written: what the play screen has changed.
void AdoPly_TakeSettingFromPlayScreen();

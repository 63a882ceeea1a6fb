// The state machine that dims the screen, locks the keys, starts the screen saver and powers off.
// It has no timer of its own: the desktop posts its steps, and the message filter of the program in
// front runs them.
#pragma once

#include "platform/types.h"

void StepSystemState(DWORD seconds);
void EnterStandby();
/// Asks the desktop to power off, or enters standby where that is not allowed.
void SystemPowerOff(WPARAM automatic, bool announceToDriver);

/// What the user has chosen for the present supply; 0 is never.
DWORD BackLightOffSeconds();

void ReloadBackLightTimer();
void ReloadPowerOffTimer();
void ReloadStandbyTimer();
void ReloadKeyLockTimer();
void ReloadScrnSaverTimer();

// The camera program: a still camera and camcorder, or, started with the command line "AVIN", a recorder
// of the AV input.
#pragma once

#include "camera/camera_setting.h"

/// Set at the start from the command line, and never changed.
extern bool g_CameraAvIn;

/// What the settings depend on besides their file.
CAMERA_SETTING::Context CameraSettingContext();

/// The whole program; gives its exit code.
int RunCamera();

// Starting the built-in programs. For the desktop's own icons, go through Launcher::OnRunApp.
#pragma once

#include "apppub/pub/inbuilt_apps.h"

#include <string_view>

/// Starts a program, or runs a folder or a dialog until it closes. A program that does not start is
/// reported to the user.
bool RunInbuiltApp(UINT id, std::u16string_view commandLine = {});

namespace qv::desktop {

/// Restores the file from the backup if it is missing, starts it, and has the desktop free memory.
bool StartProgram(std::u16string_view path, std::u16string_view commandLine = {});
void ReportFailedStart(std::u16string_view path);

/// The named event on which a program waits before it ends, so that it does not leave a hole in the screen.
inline constexpr std::u16string_view kErasedEvent = u"DesktopEraseBkgnd";
/// For the window that has started a program and has now drawn itself again: lets that program end.
void AcknowledgeProgramEnd();

/// True, after telling the user, when a TV or HDMI output rules the program out.
bool RefusedOnTv(UINT id);

/// Until the main menu has finished answering a tap.
void WaitForSelectAnimation();

} // namespace qv::desktop

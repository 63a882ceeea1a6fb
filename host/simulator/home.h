// A device's home: a plain folder for each volume, filled from the built image.
#pragma once

#include <string>

namespace qv::simulator {

/// The build folder of the running executable.
std::string BuildFolder();

/// Makes the volumes' folders where they are missing.
void MakeVolumes(const std::string& home);

/// Brings over what has changed in the image since the last time. On the system volumes that replaces
/// and removes files; on the user's it only adds. Everything else stays as the device or the user left it.
void UpdateFromImage(const std::string& home, const std::string& image);

/// Removes the files of all volumes, and the memory of the image.
void EmptyVolumes(const std::string& home);

} // namespace qv::simulator

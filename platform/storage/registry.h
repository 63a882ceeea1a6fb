// The operating system's registry: a few texts under the local-machine root, kept over a power cut.
// Keys and names ignore letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The value "Folder" of each is the name of a volume.
inline constexpr std::u16string_view kFlashDiskProfileKey = u"System\\StorageManager\\Profiles\\FlashDisk";
inline constexpr std::u16string_view kMemoryCardProfileKey = u"System\\StorageManager\\Profiles\\SDMemory";
inline constexpr std::u16string_view kUsbDiskProfileKey = u"System\\StorageManager\\Profiles\\USBHDProfile";
inline constexpr std::u16string_view kProfileFolderValue = u"Folder";

/// Five points, as "400,240 160,96 ...".
inline constexpr std::u16string_view kTouchKey = u"HARDWARE\\DEVICEMAP\\TOUCH";
inline constexpr std::u16string_view kCalibrationDataValue = u"CalibrationData";

std::optional<std::u16string> ReadRegistry(std::u16string_view key, std::u16string_view name);
/// A text is one line.
bool WriteRegistry(std::u16string_view key, std::u16string_view name, std::u16string_view text);

} // namespace qv

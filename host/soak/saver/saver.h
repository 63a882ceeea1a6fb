// Where the saving program of the soak tests keeps what it saves.
#pragma once

#include <string_view>

namespace qv::soak {

inline constexpr std::u16string_view kFolder = u"\\NandFlash\\Soak\\";
inline constexpr std::u16string_view kScratchFolder = u"\\NandFlash\\Soak\\Scratch\\";
inline constexpr std::u16string_view kSettingsName = u"SoakSet.ini";
inline constexpr std::u16string_view kNoteName = u"Note.txt";
inline constexpr std::u16string_view kBookName = u"book.txt";
/// What the saving program logs as it begins to save.
inline constexpr std::string_view kSavingBegins = "soak saving";
/// What it logs once its first generation of every kind is saved, followed by that generation.
inline constexpr std::string_view kFirstSaved = "soak saved";
/// What it logs once it has tried to save each kind once.
inline constexpr std::string_view kSavedOnce = "soak tried once";

} // namespace qv::soak

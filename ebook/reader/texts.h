// The reader's texts and pictures, and its short ways to ask and tell the user something.
#pragma once

#include "skeleton/program.h"

#include <array>
#include <string>

inline CQV_IniW& g_EBookLangIni = g_AppLangIni;
inline HMODULE& g_hEBookRes = g_hAppResDLL;

namespace qv::ebook {

/// The names of the font sizes, in the public [FONT].
inline constexpr std::array kFontSizeKeys = {"SMALLEST", "SMALL", "MIDDLE", "BIG", "BIGGEST"};

std::u16string ReaderText(std::string_view section, std::string_view key);
std::u16string PublicText(std::string_view section, std::string_view key);
/// From [EBOOK], or from [NOTEBOOK] while the program is the notebook.
std::u16string ModeText(std::string_view key);

/// A question of the reader's [MESSAGE]; true for yes.
bool Ask(std::string_view key);
/// A notice of the public [MESSAGE].
void Tell(std::string_view key);
/// Says that something the user asked for was done, in a box over the page that goes by itself: with
/// kNoteTimer, the window draws itself again.
void Note(HWND window, std::u16string_view text);
/// Takes an EPUB_ERROR_CODE, and shows nothing for any other value.
void TellEpubError(LPARAM code);

} // namespace qv::ebook

// Choosing and switching the language of the user interface. All of this needs a SettingsTexts scope.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string>

/// Sets the platform's locales and interface language.
bool SetLanguageByID(WORD languageId);
/// Moves the locale, the open language files and the programs' titles to the new language, or leaves all
/// of them in the old one. LANGUAGE_ID is the caller's to store.
bool Main_ChangeLanguage(UINT newLanguage, UINT oldLanguage);
/// The chosen language, or a negative number.
int SelectLanguageMenu();

namespace qv::desktop {

std::u16string LanguageCaption(UINT language);

/// Lets the user choose, and switches. True when LANGUAGE_ID has changed; it is not saved yet.
/// `redraw` puts the caller's screen back before a question is asked over it.
bool SwitchLanguageByMenu(const std::function<void()>& redraw);

} // namespace qv::desktop

// The texts of the settings, and what their log lines and questions have in common.
#pragma once

#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "desktop/texts.h"

#include <vector>

namespace qv::desktop {

using Captions = std::vector<std::u16string>;

inline constexpr std::string_view kSettingsTag = "SYSMNG";

template <typename... Arguments>
void SettingsLog(const char* format, const Arguments&... arguments)
{
    LogTagged(kSettingsTag, format, {FormatArgument(arguments)...});
}

/// qv::Succeeded under the settings' tag: logs the text when the step has failed, and passes its result on.
template <typename... Arguments>
bool SettingsSucceeded(bool succeeded, const char* failure, const Arguments&... arguments)
{
    if (!succeeded)
        SettingsLog(failure, arguments...);
    return succeeded;
}

/// A text of SysMngLang.ini.
inline std::u16string SettingsText(std::string_view section, std::string_view key)
{
    return g_SysMngLangIni.ReadText(section, key);
}

/// A text of PublicLang.ini.
inline std::u16string SharedText(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

std::u16string OnOffCaption(bool on);
/// "5 minutes"; for 0 it is `never`, if there is such a text.
std::u16string DelayCaption(DWORD seconds, std::u16string_view never = {});
/// For each value of a counted list.
template <typename List>
Captions DelayCaptions(const List& seconds, std::u16string_view never = {})
{
    Captions captions;
    for (const DWORD delay : ListValues(seconds))
        captions.push_back(DelayCaption(delay, never));
    return captions;
}
/// In the order of COLOR_ID.
Captions ColorCaptions();

/// Asks a question of SysMngLang.ini, and after a yes stops the music or radio. A question whose yes cannot be
/// undone starts on no.
enum class Answer { Yes, No };
bool AskToStopBackgroundPlay(std::string_view key, Answer focused = Answer::Yes);

} // namespace qv::desktop

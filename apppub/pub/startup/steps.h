// The steps that fill the shared records, in the order in which the first process takes them.
// One that fails has logged why.
#pragma once

#include "apppub/pub/shared_section.h"

#include <algorithm>

namespace qv::pub {

inline constexpr std::u16string_view kConfigFile = u"Config.ini";
/// The skins for TV output, in SYS_UI_DIR.
inline constexpr std::u16string_view kHdmiSkinDir = u"1280_720\\";
inline constexpr std::u16string_view kCompositeSkinDir = u"720_576\\";

/// The storage roots and the system's folders.
bool LoadBootParam();
/// The factory settings and the user's.
bool LoadPubSetting();
/// The system's Config.ini.
bool LoadConfig();
/// The skin's folders, and the lists of its own Config.ini.
bool LoadPubUiPath(UINT uiId);
/// This process's public image library; later processes take this step alone.
bool LoadPubResLib();
/// The skin's PublicUI.ini.
bool LoadPubUI();
/// Gives this process's core library its callbacks and the public texts.
bool BindCoreLibrary();
bool SetCoreParam();
/// Brings the device into the state that the settings describe.
void ApplyPubSetting();

// What the steps share.

void LoadUserDirs(const IniSection& section);
void LoadAppConfig(const CQV_Ini& ini);
/// Keeps REC_QUALITY within the list of bit rates, once that is known.
void LimitRecQuality(PUB_SETTING& setting);

/// A folder below another; the base alone when both together do not fit.
FixedDir JoinDir(std::u16string_view base, std::u16string_view subDir, std::string_view caller);

/// Takes the ids that `unwanted` names out of a list.
template <typename Predicate>
void RemoveApps(APP_ID_LIST_DATA& list, Predicate unwanted)
{
    const auto ids = ListValues(list);
    list[0] = static_cast<WORD>(std::remove_if(ids.begin(), ids.end(), unwanted) - ids.begin());
}

template <typename List>
bool ListHas(const List& list, DWORD value)
{
    const auto values = ListValues(list);
    return std::ranges::find(values, value) != values.end();
}

/// While one exists, this thread's log records wait: the settings say which file they belong in.
class LogDelay {
public:
    LogDelay();
    LogDelay(const LogDelay&) = delete;
    LogDelay& operator=(const LogDelay&) = delete;
    ~LogDelay();
};

} // namespace qv::pub

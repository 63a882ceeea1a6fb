// The library's shared section. Programs reach its records through the g_ references of the public
// headers; the rest is for this folder alone.
#pragma once

#include "apppub/pub/pub.h"
#include "platform/kernel/shared_sync.h"

namespace qv::pub {

struct Language {
    FixedString<32, char> name;
    WORD id = 0;
    WORD codePage = 0;
    FixedDir subDir;
};

struct SharedSection {
    static constexpr UINT kMaxLanguages = 20;

    /// The records are filled. The count of attached processes cannot tell: one may have been killed.
    bool ready = false;

    std::array<FixedDir, APP_DIR_NUM> appDirs;
    FixedDir sdCardDir;
    std::array<FixedDir, UI_DIR_NUM> uiDirs;
    /// The skin that CUR_UI_DIR was chosen for. The setting runs ahead of it during a change of skin.
    UINT currentUiId = 0;
    /// The system's Config.ini while it is read, then the current skin's.
    FixedPath configPath;

    PUB_SETTING setting;
    PUB_SETTING defaultSetting;
    bool settingsLoaded = false;
    /// The user's settings were made at this start.
    bool firstRun = false;

    APP_CONFIG config;
    APP_KEY_MAP keyMap;
    std::array<Language, kMaxLanguages> languages;
    UINT languageCount = 0;
    DWORD defaultLangId = 0;
    DWORD defaultCodePage = 0;
    bool setUiLanguage = false;

    PUB_UI ui;
    APP_SHARED_DATA runTime;
    APP_TITLE_LIST appTitles;
    std::array<BitmapData, PUB_ABMP_NUM> bitmaps;
    SharedIniText languageText;

    SharedMutex logMutex;
    /// Empty until the first record.
    FixedPath logPath;
};

extern SharedSection& g_Section;

} // namespace qv::pub

// The player's rules in the test's own process, on a device with the built image.
#pragma once

#include "apppub/pub/upgrade.h"
#include "apppub/testing/app_test.h"
#include "core/ini/ini.h"
#include "skeleton/program.h"
#include "video/video_setting.h"
#include "video/video_ui.h"

namespace qv::video {

struct LayoutChange {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

class VideoTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, u"VdoPlyLang.ini", g_AppLangIni));
        LoadLayout();
        g_VdoPlySetting = {.PLAY_BOOKMARK = 1};
    }
    void TearDown() override { g_AppLangIni.Close(); }

    /// The skin's layout, with some keys changed.
    static void LoadLayout(std::initializer_list<LayoutChange> changes = {})
    {
        CQV_Ini ini;
        ASSERT_TRUE(CQV_Upgrade::OpenUiIniFile(u"VdoPlyUI.ini", ini, true));
        for (const LayoutChange& change : changes)
            ini.WriteText(change.section, change.key, change.value);
        VdoPly_LoadUI(ini);
    }
};

} // namespace qv::video

// The shipped system on the test's own device, not yet started, so that its files can be changed first.
#pragma once

#include "apppub/pub/library.h"
#include "apppub/pub/shared_section.h"
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

namespace qv::pub {

inline constexpr std::u16string_view kConfig = u"\\HideNand\\Sys\\Config.ini";
inline constexpr std::u16string_view kSkinConfig = u"\\HideNand\\Sys\\UI\\Dark\\Config.ini";
inline constexpr std::u16string_view kLayout = u"\\HideNand\\Sys\\UI\\Dark\\PublicUI.ini";
inline constexpr std::u16string_view kDefaults = u"\\HideNand\\Sys\\DefSet\\PublicSet.ini";
inline constexpr std::u16string_view kSettings = u"\\HideNand\\Sys\\Set\\PublicSet.ini";

class StartupTest : public testing::Test {
protected:
    using Values = std::vector<std::pair<std::string_view, std::string_view>>;

    StartupTest() { PowerOff(); }

    static void Edit(std::u16string_view path, std::string_view section, const Values& values)
    {
        CQV_Ini ini;
        ASSERT_TRUE(ini.Open(path));
        for (const auto& [key, value] : values)
            ini.WriteText(section, key, value);
        ASSERT_TRUE(ini.Save());
    }

    /// Starts the library as the first program after power-on does.
    [[nodiscard]] bool Boot()
    {
        PowerOff();
        return static_cast<bool>(m_library.emplace());
    }

    void PowerOff()
    {
        m_library.reset();
        std::construct_at(&g_Section);
    }

    LocalDevice device{LocalDevice::Volumes::Image};

private:
    std::optional<AppPubLibrary> m_library;
};

} // namespace qv::pub

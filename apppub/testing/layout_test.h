// A test that reads a program's layout from a text (link apppub_testing). The reading consults the common
// layout and whether the device has touch; a test may change both, and gets them back afterwards.
#pragma once

#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/testing/app_test.h"
#include "core/ini/ini.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace qv {

class LayoutTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_com = g_PubUI.COM;
        m_touch = g_AppConfig.SUPPORT_TOUCH;
    }

    void TearDown() override
    {
        g_PubUI.COM = m_com;
        g_AppConfig.SUPPORT_TOUCH = m_touch;
    }

    /// Takes the text as the layout file; the test fails where it is refused.
    static void LoadText(CQV_Ini& ini, std::string_view text)
    {
        EXPECT_TRUE(ini.Load(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size())));
    }

private:
    decltype(PUB_UI::COM) m_com;
    decltype(APP_CONFIG::SUPPORT_TOUCH) m_touch{};
};

} // namespace qv

// A running device whose settings a test works through keys and taps.
#pragma once

#include "apppub/pub/inbuilt_apps.h"
#include "desktop/app_ids.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/desktop_page.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"

#include <gmock/gmock.h>

#include <regex>

class SettingsTest : public testing::Test {
protected:
    /// The home screen shows its settings on the first page, as a page of six does.
    void SetUp() override
    {
        qv::PinDesktopPage(
            device, {APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG, APP_ID_TOOLBX, APP_ID_USERAPP, APP_ID_SYSMNG});
    }

    static constexpr std::string_view kHome = "CQV_DsktpDlg";
    static constexpr std::string_view kMenu = "CQV_SysMngMenuDlg";
    static constexpr std::string_view kDialog = "CQV_SysManageDlg";
    static constexpr std::string_view kSavedFile = "HideNand/Sys/Set/PublicSet.ini";
    static constexpr POINT kOk{312, 444};

    /// Changes a key of the desktop's layout before the device starts.
    void SetLayout(const std::string& key, const std::string& value)
    {
        constexpr std::string_view kFile = "HideNand/Sys/UI/Dark/MainUI.ini";
        qv::SetIniValue(device, kFile, key, value);
    }

    std::string Saved(const std::string& key) const
    {
        const std::string file = device.Read(kSavedFile);
        std::smatch match;
        return std::regex_search(file, match, Line(key)) ? match.str(1) : "missing";
    }

    /// Starts an application id from the home screen, and waits for that window.
    void Open(UINT id, std::string_view window = kDialog)
    {
        if (!device.IsOn())
            device.Start();
        Reach(kHome);
        device.Post(kHome, WM_DSKTP_RUN_APP, id);
        Reach(window);
    }

    void Reach(std::string_view window)
    {
        ASSERT_TRUE(device.WaitWindow(window));
        ASSERT_TRUE(device.WaitIdle());
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    void Tap(POINT point)
    {
        device.Tap(point.x, point.y);
        ASSERT_TRUE(device.WaitIdle());
    }

    qv::Device device{{.start = false}};

private:
    static std::regex Line(const std::string& key) { return std::regex('\n' + key + "=([^\r]*)"); }
};

// The reader on a whole device of its own, driven by keys and touches.
#pragma once

#include "ebook/reader/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

namespace qv::ebook {

inline constexpr std::string_view kListTitle = "CQV_EBookListDlg";
inline constexpr std::string_view kNormalTitle = "CQV_EBookDispDlg";
inline constexpr std::string_view kOsdTitle = "CQV_EBookOsdDispDlg";
inline constexpr std::string_view kLayoutFile = "HideNand/Sys/UI/Dark/EBookUI.ini";
inline constexpr std::string_view kConfigFile = "HideNand/Sys/Config.ini";
inline constexpr std::string_view kDefaultsFile = "HideNand/Sys/DefSet/EBookSet.ini";

/// "line 0", "line 1" and so on.
inline std::string NumberedLines(int count, std::string_view word = "line")
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += Format("%s %d\r\n", word, line);
    return text;
}

class ReaderTest : public ::testing::Test {
protected:
    static constexpr int kLinesPerPage = 8;

    /// As a rule the reader runs alone, without the launcher and the desktop.
    explicit ReaderTest(DeviceOptions options = {.boot = ""}) : device(std::move(options))
    {
        // The user's guide, in each language.
        for (const char* title : {"User guide", "用户指南"}) {
            for (const char* kind : {"txt", "epub", "pdf"})
                device.Remove(Format("NandFlash/Books/%s.%s", title, kind));
        }
    }

    void TearDown() override { EXPECT_THAT(device.Log(), ::testing::Not(::testing::HasSubstr("crashed"))); }

    /// Changes a key of `section`, for the next start.
    void Configure(std::string_view file, std::string_view section, std::string_view key, std::string_view value)
    {
        SetIniValue(device, file, section, key, value);
    }

    void Launch(std::string_view commandLine = {})
    {
        device.ForgetTexts();
        m_logAtLaunch = device.Log().size();
        device.Launch("HideNand/Sys/App/QV_EBook.exe", commandLine);
        ASSERT_TRUE(device.WaitProgram("QV_EBook.exe"));
        ASSERT_TRUE(device.WaitIdle());
    }

    void Open(std::string_view book) { Launch(Format("\\NandFlash\\Books\\%s", book)); }

    /// Waits until the program has gone, with its settings saved.
    void WaitForEnd()
    {
        ASSERT_TRUE(device.WaitUntil(
            [&] { return device.Log().find("QV_AppPub.dll terminating!", m_logAtLaunch) != std::string::npos; }));
    }

    void Leave()
    {
        Keys({"exit"});
        WaitForEnd();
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

    /// Does what a button or a menu item does.
    void Command(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        device.Post(screen, message, wParam, lParam);
        ASSERT_TRUE(device.WaitIdle());
    }

    void Answer(std::string_view question, bool yes)
    {
        ASSERT_TRUE(device.WaitText(question));
        ASSERT_TRUE(device.WaitIdle());
        device.ForgetTexts();
        Keys({yes ? "ok" : "exit"});
    }

    /// The texts of the reading screen as it is now.
    std::vector<std::string> Page()
    {
        device.ForgetTexts();
        Command(WM_EBK_REDRAW);
        return device.Texts();
    }

    /// The size of the screen as the user holds it.
    SIZE Screen()
    {
        const std::string shot = device.Home() + "/shot.png";
        device.Shot(shot);
        const std::string png = device.Read("shot.png");
        const auto word = [&](int at) {
            return static_cast<BYTE>(png.at(at)) << 8 | static_cast<BYTE>(png.at(at + 1));
        };
        return {word(18), word(22)};
    }

    /// The number of the first of the NumberedLines on the page, or -1.
    int TopLine(std::string_view word = "line")
    {
        for (const std::string& text : Page()) {
            if (text.starts_with(Format("%s ", word)))
                return std::stoi(text.substr(word.size()));
        }
        return -1;
    }

    Device device;
    std::string_view screen = kNormalTitle;

private:
    std::size_t m_logAtLaunch = 0;
};

} // namespace qv::ebook

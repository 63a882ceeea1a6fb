// The settings dialog: one page, or with SYSMNG_MENU_ALL every page under a column of tabs. The pages
// edit a working copy of the public settings, which OK applies and Cancel drops.
#pragma once

#include "apppub/frame/screen.h"
#include "core/controls/tab.h"
#include "desktop/app_ids.h"
#include "desktop/settings/clock_setting.h"
#include "desktop/settings/dialog_setting.h"
#include "desktop/settings/disp_setting.h"
#include "desktop/settings/other_setting.h"
#include "desktop/settings/power_setting.h"
#include "desktop/sysmng/system_info.h"

/// Takes a SYSMNG_MENU_ID, and needs a SettingsTexts scope. The display page is refused on a TV.
void RunSysManageDlg(UINT menuId, HWND parent = 0);

class CQV_SysManageDlg : public qv::Screen {
public:
    static constexpr std::u16string_view kTitle = u"CQV_SysManageDlg";

    explicit CQV_SysManageDlg(UINT menuId, HWND parent = 0);

    /// Makes the settings live, tells whom it concerns, and saves them. A `time` is moved from the old
    /// time zone to the new one and set. False, once the user is told, when the storage did not keep them.
    static bool ApplyPubSetting(const PUB_SETTING& settings, std::optional<SYSTEMTIME> time = {});
    /// Gives the platform the locale of a language of the list.
    static void SetLanguageID(UINT language);

    // For the pages.

    using Screen::On;
    using Screen::OnClick;
    using Screen::Redraw;
    PUB_SETTING& WorkingSettings() { return m_settings; }
    /// Makes all texts and controls anew from the working copy, and draws them.
    void Rebuild();
    /// Loads that wallpaper and puts it behind the dialog, without drawing.
    bool ShowWallpaper(DWORD picture);

private:
    struct Tab {
        SYSMNG_MENU_ID id;
        qv::desktop::SettingsPage& page;
        std::string_view logName;
    };

    static constexpr UINT kDefaultMessage = 33370;
    static constexpr UINT kOkMessage = 33371;
    static constexpr UINT kCancelMessage = 33372;
    static constexpr UINT kContainerMessage = 33373;
    static constexpr UINT kTabMessage = 33374;
    static_assert(kDefaultMessage == 0x825A);
    static_assert(kOkMessage == 0x825B);
    static_assert(kCancelMessage == 0x825C);
    static_assert(kContainerMessage == 0x825D);
    static_assert(kTabMessage == 0x825E);

    bool HasTabs() const { return m_menuId < SYSMNG_MENU_DISPLAY || m_menuId >= SYSMNG_MENU_ALL; }
    const Tab& ShownTab() const { return m_tabs[m_Tab.GetFocusedButtonID()]; }

    // sys_manage_dlg.cpp
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    UINT FilterFlags() const override;
    bool HandleMessage(MSG& msg) override;
    bool HandleKey(WPARAM key);
    qv::ControlList FocusChain() { return {&m_Container, &m_btnDefault, &m_btnOK, &m_btnCancel}; }
    void MoveFocus(bool forward, bool redraw = true);
    void ShowPage();
    void OnTab(WPARAM code);
    void OnTimer(UINT id) override;
    void OnSetTvOutType(WPARAM type, LPARAM change);
    void Confirm();
    void OnCloseWnd(LPARAM lParam) override;

    // sys_manage_layout.cpp
    void DrawBackground() override;
    void DrawPanels();
    [[nodiscard]] bool InitContainer();
    [[nodiscard]] bool InitTab();
    [[nodiscard]] bool InitButton();
    void SetTexts();

    const UINT m_menuId;
    PUB_SETTING m_settings = g_PubSetting;

    CQV_DispSetting m_cDispSetting{*this};
    CQV_DialogSetting m_cDialogSetting{*this};
    CQV_ClockSetting m_cClockSetting{*this};
    CQV_PowerSetting m_cPowerSetting{*this};
    CQV_OtherSetting m_cOtherSetting{*this};
    CQV_MiscSetting m_cMiscSetting{*this};
    CQV_SystemInfo m_cSystemInfo{*this};
    /// From the top down.
    const std::array<Tab, 7> m_tabs{{
        {SYSMNG_MENU_DIALOG, m_cDialogSetting, "m_cDialogSetting"},
        {SYSMNG_MENU_DISPLAY, m_cDispSetting, "m_cDispSetting"},
        {SYSMNG_MENU_CLOCK, m_cClockSetting, "m_cClockSetting"},
        {SYSMNG_MENU_POWER, m_cPowerSetting, "m_cOtherSetting"},
        {SYSMNG_MENU_CAMERA, m_cOtherSetting, "m_cOtherSetting"},
        {SYSMNG_MENU_OTHERS, m_cMiscSetting, "m_cOtherSetting"},
        {SYSMNG_MENU_SYSTEM_INFO, m_cSystemInfo, "m_cOtherSetting"},
    }};

    CQV_Container m_Container;
    CQV_Tab m_Tab;
    CQV_Button m_btnDefault;
    CQV_Button m_btnOK;
    CQV_Button m_btnCancel;
};

namespace qv::desktop {

/// Whether a SYSMNG_MENU_ID is that of a page; the others are choices and actions.
bool HasSettingsPage(UINT id);
/// Sets the panel's values that differ between two records, without saving them.
void ChangeLcdParams(const PUB_SETTING& from, const PUB_SETTING& to);
/// True, after telling the user, while the picture goes to a TV.
bool RefusedUnlessOnLcd();
/// Saves the live settings; when the storage does not keep them, the user is told, and they stay live.
bool SaveSettings();
/// Tells the user that the settings could not be saved.
void TellSettingsNotSaved();

/// Creates buttons side by side, centred between `left` and the screen's right edge; or, with a pitch that
/// has no width, one below the other at the bottom right.
[[nodiscard]] bool CreateButtonBar(HWND window, HDC background, std::span<CQV_Button* const> buttons, SIZE pitch,
                                   int left = 0);
/// What such a bar leaves of an area.
RECT ClearOfButtonBar(RECT area);

} // namespace qv::desktop

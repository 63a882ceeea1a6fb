// The settings menu: a list whose rows open a page, offer a choice or toggle a switch.
// It needs a SettingsTexts scope.
#pragma once

#include "apppub/dialogs/list_dlg.h"

class CQV_SysMngMenuDlg : public qv::ListDialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_SysMngMenuDlg";

    explicit CQV_SysMngMenuDlg(HWND parent = 0);
    ~CQV_SysMngMenuDlg() override { m_ListCtrl.StopAutoDraging(); }

    /// Puts everything back as it left the factory, but for the touch calibration and the skin.
    static void FactorySetting();

private:
    struct Entry {
        UINT id = 0;
        std::u16string caption;
        std::u16string value;
    };

    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitMenuList();
    void BuildEntries();
    /// Draws the rows with their present values.
    void Refresh();
    void EraseBkgnd() override;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;

    UINT FilterFlags() const override;
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override;
    void OnCloseWnd(LPARAM lParam) override;
    void OnChangeBkgndPic(WPARAM reload, LPARAM tvOutChange);
    void OnChangeTextColor();
    void OnTvOutExit();
    void RefreshBackground();

    UINT IdOfRow(LPARAM row) const { return row >= 0 && row < std::ssize(m_entries) ? m_entries[row].id : 0; }
    void Choose(UINT id);
    void Toggle(LONG& setting);
    void ChooseLanguage();
    void ChooseKeyLockTime();
    void AskForFactoryReset();

    std::vector<Entry> m_entries;
    /// The live settings have changes that are saved when the menu closes.
    bool m_settingsChanged = false;
    const DWORD m_languageAtStart = g_PubSetting.LANGUAGE_ID;
};

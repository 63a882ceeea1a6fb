// The slide-show settings: how the pictures follow each other and how long each stays. It works on a
// copy of the settings record, which its caller takes when the result is IDOK.
#pragma once

#include "apppub/frame/setting_screen.h"
#include "core/controls/text_sel.h"
#include "pictures/settings/picbrw_setting.h"

#include <memory>
#include <vector>

/// A selector for each setting; what the user picks lands in the record at once.
class CQV_PicSetting {
public:
    [[nodiscard]] bool Init(HWND window, CQV_Container& container, PICBRW_APP_SETTING& settings);
    /// Sets every selector from the record.
    void Take();
    /// The effect has changed: the directions that it offers. True when the selector has changed.
    void FillSwitchDir();
    void OnSwitchType(DWORD step);
    void OnSwitchDir(DWORD step);
    CQV_TextSel* SwitchDir() const { return m_switchDir.get(); }
    CQV_TextSel* SwitchType() const { return m_switchType.get(); }

private:
    void FillSwitchType();

    PICBRW_APP_SETTING* m_settings = nullptr;
    std::unique_ptr<CQV_TextSel> m_stayTime;
    std::unique_ptr<CQV_TextSel> m_switchType;
    std::unique_ptr<CQV_TextSel> m_switchDir;
    std::unique_ptr<CQV_TextSel> m_playSequ;
    std::unique_ptr<CQV_TextSel> m_rotate;
    std::unique_ptr<CQV_TextSel> m_mirror;
    std::vector<DWORD> m_typeValues;
    std::vector<DWORD> m_dirValues;
};

class CQV_PicSettingDlg : public qv::SettingScreen {
public:
    CQV_PicSettingDlg(const PICBRW_APP_SETTING* settings, HWND parent);

    const PICBRW_APP_SETTING& Settings() const { return m_settings; }

private:
    [[nodiscard]] bool InitContent() override;
    bool HandleMessage(MSG& msg) override;
    void OnDefValue();

    PICBRW_APP_SETTING m_settings;
    CQV_PicSetting m_cPicSetting;
};

// Lets the user choose a firmware image, writes it to the flash store and restarts the device.
// It needs a SettingsTexts scope.
#pragma once

#include "apppub/frame/screen.h"
#include "core/controls/button.h"

class CQV_UpgradeDlg : public qv::Screen {
public:
    static constexpr std::u16string_view kTitle = u"CQV_UpgradeDlg";

    explicit CQV_UpgradeDlg(HWND parent = 0);

private:
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitButton();
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    void Upgrade();
    bool Confirm(std::u16string_view image);
    bool Write(std::u16string_view image);

    CQV_Button m_btnSelect;
    CQV_Button m_btnExit;
    CQV_Button m_info;
};

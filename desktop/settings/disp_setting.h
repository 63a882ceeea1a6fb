// The display page. Brightness, language and wallpaper show at once, and Cancel undoes them.
#pragma once

#include "desktop/settings/page.h"

class CQV_DispSetting : public qv::desktop::SettingsPage {
public:
    explicit CQV_DispSetting(CQV_SysManageDlg& dialog);

    void SetDefault() override;
    void UndoPreviews();

private:
    void AddRows() override;
    void AddBrightness();
    void AddWallpaper();

    void PreviewBrightness(DWORD value);
    void PreviewLanguage(DWORD language);
    void PreviewWallpaper(DWORD picture);
    void Calibrate();
};

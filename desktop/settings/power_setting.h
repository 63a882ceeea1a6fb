// The page of the power delays, the screen saver and the daily power-off. Nothing on it acts before OK.
#pragma once

#include "desktop/settings/page.h"

class CQV_PowerSetting : public qv::desktop::SettingsPage {
public:
    explicit CQV_PowerSetting(CQV_SysManageDlg& dialog);

    void SetDefault() override;

private:
    void AddRows() override;
    void AddDelay(std::u16string_view title, const qv::desktop::Captions& delays, POWER_TIME which);
    void AddScreenSaver();
    void AddTimedPowerOff();

    std::u16string PowerOffTime() const;
    void EditPowerOffTime();

    CQV_Button* m_timeButton = nullptr;
};

// The two small pages: the camera's, and "Others".
#pragma once

#include "desktop/settings/page.h"

/// The frequency of the mains that the camera works against, and where it stores its files.
class CQV_OtherSetting : public qv::desktop::SettingsPage {
public:
    using SettingsPage::SettingsPage;

    void SetDefault() override;

private:
    void AddRows() override;
    void AddFrequency();
    void AddStorage();
};

/// "Others": no model has anything to set here.
class CQV_MiscSetting : public qv::desktop::SettingsPage {
public:
    using SettingsPage::SettingsPage;
};

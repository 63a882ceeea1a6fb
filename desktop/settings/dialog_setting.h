// The page of the transition that plays when a dialog opens, with a preview.
#pragma once

#include "core/graphics/slide_types.h"
#include "desktop/settings/page.h"

class CQV_DialogSetting : public qv::desktop::SettingsPage {
public:
    explicit CQV_DialogSetting(CQV_SysManageDlg& dialog);

    void SetDefault() override { m_settings.DIALOG_SLIDE_PARAM = g_PubSettingDef.DIALOG_SLIDE_PARAM; }

private:
    void AddRows() override;
    /// Offers the directions of the chosen effect, and keeps the chosen one if it is among them.
    void ShowDirections();
    void Preview();

    CQV_TextSel* m_direction = nullptr;
};

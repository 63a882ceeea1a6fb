// The service mode's one top-level screen: the list of the device's tests with the result of each,
// the manual and the automatic run, and the maintenance commands of its pop-up menu.
#pragma once

#include "apppub/frame/screen.h"
#include "core/lists/list_ctrl.h"
#include "servicemode/em_template.h"
#include "servicemode/engmode_ui.h"

#include <array>

class CQV_EngModeDlg final : public qv::Screen {
public:
    CQV_EngModeDlg();

    /// Runs the screen of the item's test until it ends; an item without a test does nothing.
    void RunTestDlg(BYTE item);
    void OnNextItemTest(BYTE ended);

private:
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnCloseWnd(LPARAM lParam) override;

    [[nodiscard]] bool InitItemList();
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const;
    BYTE FocusedItem() const;
    void OnManualTest();
    void OnAutoTest();
    void OnTestResult(WPARAM item, LPARAM result);
    void OnCleanState();
    void OnPopMenu(LPARAM where);
    void OnSimulateUserTest();

    CQV_ListCtrl m_ListCtrl;
    qv::engmode::ResultBook m_results;
    bool m_auto = false;
    bool m_stopAuto = false;
};

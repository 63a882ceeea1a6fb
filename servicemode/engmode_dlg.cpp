#include "servicemode/engmode_dlg.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/media/media_lib.h"
#include "apppub/pub/screen/pub_images.h"
#include "core/lists/pop_menu_data.h"
#include "servicemode/audio_test_dlg.h"
#include "servicemode/data_out_test_dlg.h"
#include "servicemode/key_script_run.h"
#include "servicemode/maintenance.h"
#include "servicemode/other_test_dlg.h"
#include "servicemode/screen_test_dlg.h"
#include "servicemode/tvout_test_dlg.h"
#include "skeleton/main_dialog.h"

using qv::Format;
using qv::Log;

using namespace qv::engmode;

namespace {

/// The values of ICONBAR_ICON_LIST.
constexpr BUTTON_RES_EX kIcons[] = {
    IconBarButton(true, WM_PUB_POP_MENU, IDB_PUB_MENU),
};

/// The pre-translation that the whole device applies while the service mode runs: the camera's keys
/// reach the key tests instead of starting the camera.
constexpr UINT kDeviceFilterFlags = PRETRANS_NO_CAMERA_KEYS;
constexpr int kPixelLayouts = 4;
constexpr bool kAndUnInit = true;
/// What a held key's first key-down carries in lParam.
constexpr LPARAM kFirstRepeat = 1;
/// The layout that the sub-menu of the conversion offers first.
constexpr int kUsualPixelLayout = 1;

std::u16string_view Suffix(ENGMODE_RESULT result)
{
    switch (result) {
    case ENGMODE_RESULT_PASS:
        return u"--PASS";
    case ENGMODE_RESULT_NG:
        return u"--NG";
    default:
        return {};
    }
}

} // namespace

CQV_EngModeDlg::CQV_EngModeDlg()
    : Screen({.name = "CQV_EngModeDlg", .title = u"CQV_EngModeDlg", .slideId = qv::kMainDialogId})
{
    On(WM_ENGMODE_MANUAL_TEST, [this](WPARAM code) {
        if (code == 0)
            OnManualTest();
    });
    On(WM_ENGMODE_AUTO_TEST, [this](WPARAM code) {
        if (code == 0)
            OnAutoTest();
    });
    On(WM_ENGMODE_CLEAN_STATE, [this] { OnCleanState(); });
    On(WM_ENGMODE_TEST_RESULT, [this](WPARAM item, LPARAM result) { OnTestResult(item, result); });
    On(WM_ENGMODE_NEXT_ITEM_TEST, [this](WPARAM item) { OnNextItemTest(static_cast<BYTE>(item)); });
    On(WM_ENGMODE_STOP_AUTO_TEST, [this] { m_stopAuto = true; });
    On(WM_ENGMODE_CAPTURE_SWITCH, [this] {
        Redraw();
        SwitchCaptureKeyOn(m_hWnd);
    });
    On(WM_ENGMODE_SYSTEM_INFO, [this] {
        Redraw();
        ShowSystemInfo(m_hWnd);
    });
    On(WM_ENGMODE_RECOVER_AP_PLATFORM, [this] {
        Redraw();
        RecoverFromBackup(m_hWnd);
    });
    On(WM_ENGMODE_PNG_TO_ALPHA_BMP, [this](WPARAM, LPARAM layout) { ConvertPngFolder(m_hWnd, layout); });
    On(WM_ENGMODE_SIMU_USER_TEST, [this] { OnSimulateUserTest(); });
    On(WM_PUB_POP_MENU, [this](WPARAM code, LPARAM where) {
        if (code == 0)
            OnPopMenu(where);
    });
}

bool CQV_EngModeDlg::InitContent()
{
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    m_Window.SetTitleText(Text("ENG_MODE", "ENG_MODE_TITLE"));
    if (FrameType() & WINDOW_ICONBAR) {
        const ENGMODE_UI& ui = g_EngModeUI;
        CQV_Pub::InitListWindowIconList(m_Window, kIcons, ui.ICONBAR_ICON_LIST, ui.ICONBAR_ICON_ATLEFT, nullptr);
    }
    if (!qv::Succeeded(InitItemList(), "CQV_EngModeDlg::OnInitDialog:InitItemList return FALSE!\r\n"))
        return false;
    CQV_Pub::SetPubPreTranslateFlag(kDeviceFilterFlags);
    CQV_Pub::DisableAutoPowerOff(true);
    CQV_Pub::DisableAutoKeyLock(true);
    return true;
}

bool CQV_EngModeDlg::InitItemList()
{
    m_results.Clear();
    const ENGMODE_UI& ui = g_EngModeUI;
    if (!m_ListCtrl.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(),
                                    .Mode = LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_ON,
                                    .Rect = ui.ITEM_LIST_RECT}))
        return false;
    m_ListCtrl.AttachMessage(WM_ENGMODE_MANUAL_TEST);
    m_ListCtrl.DisableInertia();
    m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawItem(surface, item); });
    m_ListCtrl.SetTotalNumber(static_cast<int>(ui.TEST_ITEM_LIST.size()));
    if (ui.ITEM_LIST_COLUMN > 1)
        m_ListCtrl.SetMultiColumnParam({.Columns = ui.ITEM_LIST_COLUMN});
    return true;
}

bool CQV_EngModeDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const
{
    const auto& items = g_EngModeUI.TEST_ITEM_LIST;
    if (item.Part != LISTCTRL_PART_TEXT || item.Index < 0 || item.Index >= std::ssize(items))
        return false;
    const BYTE id = items[item.Index];
    const ENGMODE_RESULT result = m_results.Of(id);
    const ENGMODE_UI& ui = g_EngModeUI;
    const COLORREF colours[] = {ui.ITEM_CL_UK, ui.ITEM_CL_PASS, ui.ITEM_CL_NG};
    if (result >= std::size(colours))
        return false;
    const std::u16string text = Text("TEST_ITEM", Format("ITEM_%02d", id)) + std::u16string(Suffix(result));
    // A row that choosing does nothing for reads as disabled.
    const bool hasTest = EngMode_ScreenOf(id) != ENGMODE_SCREEN::None;
    SetTextColor(surface.GetHdc(), hasTest ? colours[result] : ui.ITEM_CL_NO_TEST.value_or(ui.ITEM_CL_UK));
    return item.DrawText(surface.GetHdc(), text);
}

void CQV_EngModeDlg::DrawContent(HDC dc)
{
    m_ListCtrl.Update(dc);
}

void CQV_EngModeDlg::EraseBkgnd()
{
    Redraw();
}

BYTE CQV_EngModeDlg::FocusedItem() const
{
    const auto& items = g_EngModeUI.TEST_ITEM_LIST;
    if (items.empty())
        return ENGMODE_ITEM_KEYPAD;
    const bool inList = m_ListCtrl.HasFocItem() && m_ListCtrl.GetFocItemID() < std::ssize(items);
    return inList ? items[m_ListCtrl.GetFocItemID()] : items.front();
}

void CQV_EngModeDlg::OnManualTest()
{
    m_auto = false;
    if (!g_EngModeUI.TEST_ITEM_LIST.empty())
        RunTestDlg(FocusedItem());
}

void CQV_EngModeDlg::OnAutoTest()
{
    m_auto = true;
    m_stopAuto = false;
    if (!g_EngModeUI.TEST_ITEM_LIST.empty())
        RunTestDlg(FocusedItem());
}

void CQV_EngModeDlg::OnNextItemTest(BYTE ended)
{
    const NextItem next = NextAutoItem(g_EngModeUI.TEST_ITEM_LIST, ended);
    if (next.end == AutoEnd::LastItem) {
        Log("End -- CQV_EngModeDlg::OnNextItemTest failed!\r\n");
        return;
    }
    if (next.end == AutoEnd::PastLastItem) {
        Log("iTestType > MaxItemID CQV_EngModeDlg::OnBnClickedAutoTest failed!\r\n");
        return;
    }
    if (m_auto && !m_stopAuto)
        RunTestDlg(next.item);
}

void CQV_EngModeDlg::RunTestDlg(BYTE item)
{
    const auto run = [&]<typename Screen>(std::string_view kind) {
        Log("CQV_EngModeDlg::RunTestDlg: %s, item %d\r\n", kind, item);
        Screen(item, m_auto, m_hWnd).DoModal();
    };
    switch (EngMode_ScreenOf(item)) {
    case ENGMODE_SCREEN::Other:
        return run.operator()<CQV_EMOtherTestDlg>("CQV_EMOtherTestDlg");
    case ENGMODE_SCREEN::Screen:
        return run.operator()<CQV_EMScreenTestDlg>("CQV_EMScreenTestDlg");
    case ENGMODE_SCREEN::Audio:
        return run.operator()<CQV_EMAudioTestDlg>("CQV_EMAudioTestDlg");
    case ENGMODE_SCREEN::DataOut:
        return run.operator()<CQV_EMDataOutTestDlg>("CQV_EMDataOutTestDlg");
    case ENGMODE_SCREEN::TvOut:
        return run.operator()<CQV_EMTvOutTestDlg>("CQV_EMTvOutTestDlg");
    case ENGMODE_SCREEN::None:
        Log("CQV_EngModeDlg::RunTestDlg: item %d has no test\r\n", item);
    }
}

void CQV_EngModeDlg::OnTestResult(WPARAM item, LPARAM result)
{
    if (item >= ResultBook::kIds)
        return;
    m_results.Record(item, static_cast<ENGMODE_RESULT>(result));
    m_ListCtrl.Update();
}

void CQV_EngModeDlg::OnCleanState()
{
    m_ListCtrl.SetFocItem(0);
    m_results.Clear();
    m_ListCtrl.Update();
}

void CQV_EngModeDlg::OnPopMenu(LPARAM where)
{
    m_ListCtrl.StopAutoDraging();
    const auto text = [](std::string_view key) { return Text("ENG_MODE", key); };
    CQV_PopMenuData layouts;
    for (int layout = 0; layout < kPixelLayouts; ++layout)
        layouts.AddItem(text(Format("ABMP_%d", layout)), WM_ENGMODE_PNG_TO_ALPHA_BMP);
    layouts.SetFocusItem(kUsualPixelLayout);

    CQV_PopMenuData menu;
    menu.AddItem(text("AUTO_TEST"), WM_ENGMODE_AUTO_TEST);
    menu.AddItem(text("MANUAL_TEST"), WM_ENGMODE_MANUAL_TEST);
    menu.AddItem(text("CLEAN_STATE"), WM_ENGMODE_CLEAN_STATE);
    if (CaptureKeyOffered())
        menu.AddItem(text("CAPTURE_SWITCH"), WM_ENGMODE_CAPTURE_SWITCH);
    menu.AddItem(g_DesktopLangIni.ReadText("SYS_MANAGE", "SYSTEM_INFO"), WM_ENGMODE_SYSTEM_INFO);
    menu.AddItem(text("RECOVER_AP_PLATFORM"), WM_ENGMODE_RECOVER_AP_PLATFORM);
    menu.AddItem(text("PNG_TO_ALPHA_BMP"), WM_ENGMODE_PNG_TO_ALPHA_BMP, &layouts);
    menu.AddItem(text("SIMU_USER_TEST"), WM_ENGMODE_SIMU_USER_TEST);
    if (g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersExit])
        menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);

    const POINT point = where != 0 ? PointFromLParam(where) : CQV_PopMenuDlg::GetDefPos();
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &point, 0, m_hWnd);
    if (chosen == WM_ENGMODE_PNG_TO_ALPHA_BMP)
        PostAfterErase(WM_ENGMODE_PNG_TO_ALPHA_BMP, 0, layouts.GetFocusedItemID());
    else if (chosen >= 0)
        PostAfterErase(static_cast<UINT>(chosen));
}

void CQV_EngModeDlg::OnSimulateUserTest()
{
    RunKeyScript(m_hWnd, [this] { Redraw(); });
}

bool CQV_EngModeDlg::HandleMessage(MSG& msg)
{
    if (msg.message == WM_KEYDOWN && msg.wParam == APP_KEY_ESC) {
        // A press that a test screen has ended goes on repeating here: only a press of its own closes.
        if (msg.lParam == kFirstRepeat)
            PostClose();
        return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
        PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == APP_KEY_ESC) {
        PostClose();
        return true;
    }
    return m_ListCtrl.PreTranslateMessage(msg);
}

void CQV_EngModeDlg::OnCloseWnd(LPARAM lParam)
{
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoPowerOff(false);
    CQV_Pub::DisableAutoKeyLock(false);
    MediaLib_UnLoad(kAndUnInit);
    Screen::OnCloseWnd(lParam);
}

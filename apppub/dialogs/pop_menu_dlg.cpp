#include "apppub/dialogs/pop_menu_dlg.h"

#include "apppub/dialogs/images.h"
#include "apppub/dialogs/pop_menu_place.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/ibitmap.h"
#include "core/state/skin_bitmaps.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

#include <mutex>
#include <utility>

namespace {

constexpr UINT WM_POPMENU_NOTIFY = 1257;
static_assert(WM_POPMENU_NOTIFY == 1257); // OnListClick
constexpr UINT kUpdateTimer = 110;

qv::PopMenuMetrics SkinMetrics()
{
    const auto& ui = g_PubUI.POPMENU;
    return {.screen = qv::ApplicationArea().Size(),
            .bottomMargin = g_PubUI.COM.DLG_BKGND_MARGIN.back(),
            .lineHeight = ui.ITEM_CY,
            .padding = ui.YMARGIN[kMarginAbove] + ui.YMARGIN[kMarginBelow]};
}

/// The focus of a skin that lacks its alpha bitmap. The list draws the images of its items only as pixels,
/// so the public library's picture is loaded, and kept for every menu of the process until the skin changes.
const BitmapData* FallbackFocusImage()
{
    static std::mutex lock;
    static CQV_IBitmap image;
    static HMODULE loadedFrom = nullptr;
    const std::lock_guard guard(lock);
    if (std::exchange(loadedFrom, g_hPubResDLL) != g_hPubResDLL || !image.IsValid())
        (void)image.CreateBitmapDataFromRes(IDB_PUB_POPMENU_ITEM_SEL, g_hPubResDLL); // without it the menu gets none
    return image.IsValid() ? &image.Data() : nullptr;
}

} // namespace

int CQV_PopMenuDlg::PopMenu(CQV_PopMenuData& items, const POINT* point, int lines, HWND parent, const RECT& keepWhole)
{
    const qv::PopMenuMetrics metrics = SkinMetrics();
    POPMENU_DLG_PARAM param{
        .width = g_PubUI.POPMENU.DEF_WIDTH[kMenuInDialog],
        .maxHeight = lines > 0 ? lines * metrics.lineHeight + metrics.padding : metrics.screen.cy,
        .minLines = g_PubUI.POPMENU.MIN_LINENUM,
        .keepWhole =
            keepWhole.IsEmpty() ? RECT{} : keepWhole.Offset(-qv::ApplicationArea().left, -qv::ApplicationArea().top),
        .blocksInput = true};
    if (point) {
        param.placement = POPMENU_BELOW_POINT;
        param.point = {qv::PopMenuLeft(point->x, param.width, metrics.screen.cx, items.HasSubMenu()), point->y};
    }
    return PopMenuEx(items, param, parent);
}

int CQV_PopMenuDlg::PopMenuEx(CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param, HWND parent)
{
    if (items.GetCount() == 0) {
        qv::Log("CQV_PopMenuDlg::SetParam: No PopMenu item!\r\n");
        return kWrongParameter;
    }
    CQV_PopMenuDlg dialog(items, param, parent);
    const int result = dialog.DoModal();
    if (result != IDOK && result != IDCANCEL)
        return kWrongParameter;
    // Until the screen beneath has drawn itself whole again.
    if (param.blocksInput)
        CQV_Pub::BlockInputUntilDrawn(dialog.m_owner);
    return result == IDOK ? dialog.m_choice : kNoChoice;
}

POPMENU_PARAM CQV_PopMenuDlg::GetDefPopMenuParam(bool withIcons)
{
    const auto& ui = g_PubUI.POPMENU;
    const auto [left, right, scrollBarGap, scrollBarRight] = ui.XMARGIN;
    POPMENU_PARAM param{
        .List = {.ItemCY = ui.ITEM_CY, .Mode = withIcons ? LISTCTRL_ICON_LEFT : LISTCTRL_TEXT_ONLY},
        .ListAdv = {.Margins = {left, right, scrollBarGap, scrollBarRight, ui.YMARGIN[kMarginAbove],
                                ui.YMARGIN[kMarginBelow]},
                    .ContentXMargin = ui.CONTENT_XMARGIN,
                    .IconXMargin = withIcons ? ui.ICON_XMARGIN : 0,
                    .TextXMargin = ui.TEXT_XMARGIN,
                    .MarginsGiven = true,
                    .ImagesGiven = true},
        .IconSize = withIcons ? ui.ICON_SIZE : SIZE{},
        .AutoPopSub = ui.AUTO_POP_SUBMENU != 0,
        .KeyMode = static_cast<POPMENU_KEY_MODE>(std::min<int>(ui.POP_KEY, POPMENU_KEY_BY_SIDE)),
        .TxtNorColor = ui.TXT_NOR_CL,
        .TxtFocColor = ui.TXT_FOC_CL,
    };

    LISTCTRL_ADVPM& look = param.ListAdv;
    const BitmapData& panel = g_PubAlphaBmp[PUB_ABMP_POPMENU_BKGND];
    const BitmapData& focus = g_PubAlphaBmp[PUB_ABMP_POPMENU_ITEM_SEL];
    if (panel.IsValid() && focus.IsValid()) {
        look.BkgndImage = &panel;
        look.SelItemImage = &focus;
        look.NorItemImage = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK);
        look.Placement = LISTCTRL_PLACE_BOTTOM;
    } else {
        look.hModule = g_hPubResDLL;
        look.BkgndImage = IDB_PUB_POPMENU_BKGND;
        look.SelItemImage = FallbackFocusImage();
    }
    return param;
}

POINT CQV_PopMenuDlg::GetDefPos()
{
    const auto& ui = g_PubUI.POPMENU;
    return {CQV_DeviceAPI::IsLcdVerticalRotated() ? ui.DEF_X_V : ui.DEF_POS.x, ui.DEF_Y};
}

CQV_PopMenuDlg::CQV_PopMenuDlg(CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param, HWND parent)
    : Dialog(
        {.name = "CQV_PopMenuDlg", .title = kTitle, .filterFlags = PRETRANS_PASS_PUB_DLG, .showsScreenBeneath = true},
        parent),
      m_items(items), m_param(param)
{
    On(WM_POPMENU_NOTIFY, &CQV_PopMenuDlg::OnListClick);
    On(WM_PUB_POP_PUB_DLG, &CQV_PopMenuDlg::GiveWayToPubDlg);
}

bool CQV_PopMenuDlg::InitControls()
{
    m_owner = GetParent();
    if (m_param.width <= 0) {
        qv::Log("CQV_PopMenuDlg::OnInitDialog: Width is 0!\r\n");
        return false;
    }
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    return Step("CreateBkgndHDC", CreateBkgndHDC()) && Step("InitPopMenu", InitPopMenu());
}

bool CQV_PopMenuDlg::CreateBkgndHDC()
{
    const RECT area = Placement();
    return m_bkgndDC.Create(m_hWnd, area.Width(), area.Height(), "CQV_PopMenuDlg::CreateBkgndHDC")
           && BitBlt(m_bkgndDC.GetHdc(), 0, 0, area.Width(), area.Height(), qv::DisplayDC(), area.left, area.top);
}

bool CQV_PopMenuDlg::InitPopMenu()
{
    const qv::PopMenuMetrics metrics = SkinMetrics();
    const qv::PopMenuPlace place = qv::PlacePopMenu(m_param, m_items.GetCount(), m_items.HasSubMenu(), metrics);
    POPMENU_PARAM param = GetDefPopMenuParam(m_items.GetIconRes() != nullptr);
    param.List.hBkgndDC = m_bkgndDC.GetHdc();
    param.List.Rect = place.rect;
    param.MaxHeight = place.maxHeight;
    param.MinLines = m_param.minLines;
    param.KeepWhole = m_param.keepWhole;
    // Ground below the last whole line, where a list was sized to a foot it was given, is its own margin.
    if (!m_items.HasSubMenu())
        param.ListAdv.Margins.Bottom += (place.rect.Height() - metrics.padding) % std::max(metrics.lineHeight, 1);

    m_PopMenu.SetScreenSize(metrics.screen.cx, metrics.screen.cy);
    if (!m_PopMenu.Create(m_hWnd, param))
        return false;
    m_PopMenu.AttachMessage(WM_POPMENU_NOTIFY);
    m_PopMenu.SetCountDown(static_cast<int>(g_PubUI.POPMENU.DISAPPEAR_TIME * qv::kMsPerSecond));
    return m_PopMenu.AttachPopMenuData(&m_items);
}

void CQV_PopMenuDlg::Draw(HDC dc)
{
    BitBlt(dc, 0, 0, m_bkgndDC.GetWidth(), m_bkgndDC.GetHeight(), m_bkgndDC.GetHdc(), 0, 0);
    m_PopMenu.Update(dc);
}

bool CQV_PopMenuDlg::HandleMessage(MSG& msg)
{
    const bool leavesLevel = msg.wParam == APP_KEY_ESC && m_PopMenu.GetCurLevelNum() > 1;
    if (m_outsideTap.Ends(msg, m_PopMenu.PtInPopMenu(PointFromLParam(msg.lParam)))
        || (qv::IsDismissKey(msg) && !leavesLevel)) {
        PostClose();
        return true;
    }
    return m_PopMenu.PreTranslateMessage(msg);
}

void CQV_PopMenuDlg::OnTimer(UINT)
{
    m_PopMenu.ScrollFocusedItem();
    if (m_PopMenu.GetCountDown() != 0 && m_PopMenu.CountDown(g_AppConfig.UI_UPDATE_TIME) == 0)
        PostClose();
}

void CQV_PopMenuDlg::OnListClick(WPARAM code)
{
    if (code != CTL_NOTIFY_CLICK)
        return;
    if (POPMENU_ITEM item; m_PopMenu.GetActivePopMenu()->GetFocusedItem(item))
        m_choice = static_cast<int>(item.ID);
    End(IDOK);
}

void CQV_PopMenuDlg::End(int result)
{
    m_PopMenu.HideAllSumMenu();
    EndDialog(result);
}

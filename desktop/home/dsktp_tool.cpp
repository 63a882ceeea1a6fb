/*
 * Owns the two extras of the desktop, the widget and the sliding express panel, and creates, draws
 * and frees each on its own. Each Init first frees what was there and gives false when the current
 * style or layout has no place for it. The panel calls back into DrawExpressItem for its rows,
 * with icons borrowed from the shared bitmaps, so those must outlive it. The other panel methods
 * can be called without a panel and then do nothing or give an empty or false result.
 */
#include "desktop/home/dsktp_tool.h"

#include "core/lists/express_tool.h"
#include "core/util/log.h"
#include "desktop/home/bitmaps.h"
#include "desktop/home/recent_items.h"
#include "desktop/images.h"
#include "desktop/main_setting.h"
#include "desktop/messages.h"
#include "desktop/texts.h"
#include "platform/graphics/scoped.h"

using namespace qv::desktop;

CQV_DsktpTool::CQV_DsktpTool(Bitmaps& bitmaps, const RecentItems& recent) : m_bitmaps(bitmaps), m_recent(recent) {}

CQV_DsktpTool::~CQV_DsktpTool() = default;

bool CQV_DsktpTool::InitDsktpTool(HWND window)
{
    // Comes before the checks, so a style without a widget also gets rid of the old one.
    FreeDsktpTool();
    if (CurrentWidget() == 0 || !StyleShows(g_MainUI.DSKTP_STYLE.SUPPORT_TOOL))
        return false;
    qv::Log("InitDsktpTool[%d]: %d!\r\n", g_MainAppSetting.DSKTP_TOOL_ID, CurrentWidget());
    m_widget = CreateWidget(CurrentWidget(), window, m_bitmaps);
    return m_widget != nullptr;
}

void CQV_DsktpTool::FreeDsktpTool()
{
    if (m_widget)
        qv::Log("FreeDsktpTool[%d]: %d!\r\n", g_MainAppSetting.DSKTP_TOOL_ID, CurrentWidget());
    m_widget.reset();
    // A widget created later must not start out as lifted.
    m_lifted = false;
}

void CQV_DsktpTool::DrawDsktpTool(HDC dc) const
{
    // Drawn at its own place on the desktop; a drag draws the same widget at 0, 0 of its overlay
    // instead.
    if (Widget())
        m_widget->Draw(dc, m_widget->Rect().TopLeft());
}

bool CQV_DsktpTool::InitExpressTool(HWND window, HDC background)
{
    FreeExpressTool();
    const auto& ui = g_MainUI.DSKTP_EXP_TOOL;
    if (ui.RECT.IsEmpty() || !StyleShows(g_MainUI.DSKTP_STYLE.SUPPORT_EXP_TOOL))
        return false;

    // Has to be set before the parameters, which take the icon size from it. DrawExpressItem uses
    // it again for each icon.
    m_expressIcons = m_bitmaps.Get(DSKTP_ABMP_EXPTOOL_ICONS);
    const EXP_TOOL_PARAM param{
        .hBkgndDC = background,
        .Rect = ui.RECT.ToRect(),
        .BkgndRect = ui.BKGND_RECT.ToRect(),
        .SlideWidth = ui.FIX_AUTO_RIGHT,
        .TitleRect = ui.TITLE_RECT.ToRect(),
        .ListRect = ui.LIST_RECT.ToRect(),
        .ListMode = ListModeOf(ui.LIST_MODE),
        .ListItemSize = ui.LIST_ITEM_SIZE,
        .ListMargin = ui.LIST_MARGIN,
        .ListIconYMargin = ui.LIST_CONTENT_YMARGIN,
        .ListIconSize = m_expressIcons->Frame(0, ui.ICON_EXP_ID[qv::kListCount]).Size(),
        .DrawItem = std::bind_front(&CQV_DsktpTool::DrawExpressItem, this),
        .BtnRect = ui.BTN_RECT.ToRect(),
        .TxtColor = ui.TXT_CL,
        .TitleFontSize = ui.TXT_FSIZE[MAIN_UI::kTitleFont],
        .ListFontSize = ui.TXT_FSIZE[MAIN_UI::kListFont],
        .SlideFrames = ui.ANI_PARAM[MAIN_UI::kSlideFrames],
        .SlideFrameDelay = ui.ANI_PARAM[MAIN_UI::kSlideFrameMs],
    };
    // A button's focused picture has the id right after its normal one.
    const EXP_TOOL_RES res{.hModule = g_hMainResDLL,
                           .Bkgnd = m_bitmaps.Get(DSKTP_ABMP_EXPTOOL_BKGND),
                           .ExpandedBtn = UINT{IDB_EXPRESS_COLLAPSE},
                           .ExpandedBtnFoc = IDB_EXPRESS_COLLAPSE + 1,
                           .CollapsedBtn = UINT{IDB_EXPRESS_EXPAND},
                           .CollapsedBtnFoc = IDB_EXPRESS_EXPAND + 1};
    if (!qv::Succeeded(qv::SafeNew(m_pExpressTool, WM_DSKTP_EXPRESS_ITEM, window, param, res),
                       "CQV_DsktpTool::InitExpressTool: m_pExpressTool->Create() return FALSE!\r\n"))
        return false;
    // Title and row count can only be set once the panel exists.
    SetExpressTitle();
    m_pExpressTool->SetListNumber(ui.EXP_ID_LIST[qv::kListCount]);
    // A panel that cannot slide is always open.
    m_pExpressTool->SetExpanded(param.SlideFrames == 0);
    return true;
}

void CQV_DsktpTool::FreeExpressTool()
{
    m_pExpressTool.reset();
}

void CQV_DsktpTool::SetExpressTitle()
{
    if (m_pExpressTool)
        m_pExpressTool->SetTitle(MainText("DSKTP_EXPRESS", "DSKTP_EXPRESS"));
}

// Called for one part of one row. The row's index gives an id, and the id gives either the title
// or the icon. The icon's cell is the position of the id in ICON_EXP_ID: if that lists 5, 2, 9, id
// 9 is drawn from cell 2. An id without an icon draws nothing and gives false.
bool CQV_DsktpTool::DrawExpressItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const
{
    const auto& ui = g_MainUI.DSKTP_EXP_TOOL;
    const WORD id = qv::ListValues(ui.EXP_ID_LIST)[item.Index];
    if (item.Part == LISTCTRL_PART_TEXT)
        return item.DrawText(surface.GetHdc(), m_recent.ExpressTitle(id));

    const auto icons = qv::ListValues(ui.ICON_EXP_ID);
    const auto icon = std::ranges::find(icons, id);
    return icon != icons.end()
           && qv::DrawImageCell(surface.GetHdc(), item.Rect, nullptr, m_expressIcons,
                                static_cast<int>(icon - icons.begin()));
}

// The part of the screen that the panel takes up now. Hidden, that is just its handle, at the
// panel's left edge: with the panel at 0, 40 and a handle of 20 x 60 at y 100, it is 20 x 60 at 0,
// 140.
RECT CQV_DsktpTool::ExpressArea() const
{
    if (!m_pExpressTool)
        return {};
    const RECT panel = m_pExpressTool->GetRect();
    const QV_RECT handle = g_MainUI.DSKTP_EXP_TOOL.BTN_RECT;
    return m_pExpressTool->IsHidden() ? RECT::At(panel.left, panel.top + handle.y, handle.cx, handle.cy) : panel;
}

void CQV_DsktpTool::DrawExpressTool(HDC dc) const
{
    if (!m_pExpressTool)
        return;
    // Keeps a hidden panel from painting beyond its handle; the clip ends with this function.
    const qv::ScopedClip area(dc, ExpressArea());
    m_pExpressTool->Update(dc);
}

void CQV_DsktpTool::CollapseExpressTool()
{
    if (m_pExpressTool)
        m_pExpressTool->Hide(true);
}

bool CQV_DsktpTool::IsExpressToolBusy() const
{
    return m_pExpressTool && m_pExpressTool->IsUpdating();
}

bool CQV_DsktpTool::IsPointInExpressTool(POINT point) const
{
    // Without a panel the area is empty and holds no point.
    return ExpressArea().Contains(point);
}

bool CQV_DsktpTool::PreTranslateMessage(MSG& msg)
{
    return m_pExpressTool && m_pExpressTool->PreTranslateMessage(msg);
}

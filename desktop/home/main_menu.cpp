/*
 * Hosts the home screen's menu control and, where the layout asks for one, a big icon that shows
 * the focused program. Creation builds the control for the current style first, then the big icon,
 * then colours and titles, since each later step looks at what the earlier ones made. Item numbers
 * in the control are positions in the settings' page lists, so a drop has to change both together.
 * A drag runs from BeginIconDrag through the edge checks and the countdown to EndIconDrag, with
 * its state in m_drag.
 */
#include "desktop/home/main_menu.h"

#include "apppub/pub/pub.h"
#include "core/controls/input.h"
#include "core/graphics/gdi_obj.h"
#include "core/lists/styles/item_list.h"
#include "core/lists/styles/wheel.h"
#include "core/lists/styles/zoom_bar.h"
#include "core/util/log.h"
#include "desktop/home/bitmaps.h"
#include "desktop/home/menu_styles.h"
#include "desktop/messages.h"

using namespace qv::desktop;

namespace {

constexpr DWORD kPageFlipMs = 600;
// Programs hands out a span onto this, so it has to outlive the call.
constexpr WORD kProgramFolder[] = {APP_ID_PROGRAM};

// Removes the id at index and closes the gap. The span was taken before the count drops, so its
// last element is still the removed id: A B C with index 0 turns into B C A, the count becomes 2
// and A is returned. The index must be below the count.
WORD TakeOut(APP_ID_LIST_DATA& page, int index)
{
    const auto ids = qv::ListValues(page);
    std::rotate(ids.begin() + index, ids.begin() + index + 1, ids.end());
    --page[qv::kListCount];
    return ids.back();
}

// Inserts id so that it ends up at index. The count grows first so that the span takes in the new
// slot: A C with B at index 1 becomes A C B and is then rotated to A B C. The caller makes sure
// that the page has room and that index is at most the old count.
void PutIn(APP_ID_LIST_DATA& page, int index, WORD id)
{
    ++page[qv::kListCount];
    const auto ids = qv::ListValues(page);
    ids.back() = id;
    std::rotate(ids.begin() + index, ids.end() - 1, ids.end());
}

} // namespace

CQV_DsktpMainMenu::CQV_DsktpMainMenu(Bitmaps& bitmaps, TitleOf titleOf)
    : m_bitmaps(bitmaps), m_titleOf(std::move(titleOf))
{
}

CQV_DsktpMainMenu::~CQV_DsktpMainMenu() = default;

bool CQV_DsktpMainMenu::CreateMainMenu(HWND window, HDC background)
{
    FreeMainMenu();
    m_style = CurrentStyle();
    m_menu = CreateMenuControl(m_style, window, background, m_bitmaps);
    if (!m_menu)
        return false;
    m_menu->AttachMessage(WM_DSKTP_MAINMENU_NOTIFY);
    // The menu works without a big icon, so a false result is only logged; a layout that has none
    // for this style ends up here too.
    if (!CreateBigIcon(window, background))
        qv::Log("CQV_DsktpMainMenu::CreateMainMenu: the big icon could not be made!\r\n");
    SetColors();
    // Has to follow CreateBigIcon, because a zoom bar gets titles only when there is no big icon.
    SetTexts();
    return true;
}

bool CQV_DsktpMainMenu::CreateBigIcon(HWND window, HDC background)
{
    const auto& ui = g_MainUI.DSKTP_BIGICON;
    if (ui.RECT.IsEmpty() || ui.FRAME_NUM == 0 || ui.DSKTP_STYLE != m_style)
        return false;

    // Strip 0 serves twice, as the normal picture and as the first of the focused ones.
    ICON_RES res{.normal = IconStrip(m_bitmaps.BigIconFrame(0)), .focusedCount = ui.FRAME_NUM};
    for (int frame = 0; frame < ui.FRAME_NUM; ++frame)
        res.focused[frame] = IconStrip(m_bitmaps.BigIconFrame(frame));
    if (!CQV_Icon::SafeNewPIcon(m_bigIcon, window, {.bkgndDC = background, .rect = ui.RECT.ToRect()}, &res))
        return false;
    m_bigIcon->SetTextColor(ui.TXT_PARAM.color);
    m_bigIcon->SetTextFontSize(ui.TXT_PARAM.fontSize);
    if (ui.FRAME_NUM > 1) {
        m_bigIcon->SetAniDelay(ui.ANI_DELAY_CS[MAIN_UI::kFirstFrameDelay], ui.ANI_DELAY_CS[MAIN_UI::kNextFrameDelay]);
        // The animation strips are the focused ones, so an icon with several of them is kept
        // focused; one with a single strip stays as it is.
        m_bigIcon->Focused(true);
    }
    return true;
}

void CQV_DsktpMainMenu::FreeMainMenu()
{
    m_menu.reset();
    m_bigIcon.reset();
    // Item and page of a drag refer to the control just destroyed, so the drag ends with it.
    m_drag = {};
}

// Null without a menu and for every style but the item list, so callers also use it to ask whether
// the menu has pages.
CQV_ItemList* CQV_DsktpMainMenu::ItemList() const
{
    return dynamic_cast<CQV_ItemList*>(m_menu.get());
}

int CQV_DsktpMainMenu::CurrentPage() const
{
    return ItemList() ? ItemList()->GetCurPageID() : 0;
}

// The span looks straight into the settings, so its ids shift when a drop reorders the page. The
// single icon stands for a fixed program and ignores the user's pages.
std::span<const WORD> CQV_DsktpMainMenu::Programs() const
{
    if (m_style == DSKTP_STYLE_SINGLE_ICON)
        return kProgramFolder;
    return qv::ListValues(g_MainAppSetting.APP_ID_LIST[CurrentPage()]);
}

void CQV_DsktpMainMenu::SetTexts()
{
    const auto setPage = [this](int page, std::span<const WORD> programs) {
        for (int item = 0; item < std::ssize(programs); ++item)
            m_menu->SetItemText(page, item, m_titleOf(programs[item]));
    };
    if (ItemList()) {
        // All pages are titled at once, not just the shown one, so turning a page needs no further
        // call.
        for (int page = 0; page < g_MainAppSetting.APP_PAGE_NUM; ++page)
            setPage(page, qv::ListValues(g_MainAppSetting.APP_ID_LIST[page]));
    } else if (m_bigIcon && m_style == DSKTP_STYLE_ZOOMBAR) {
        // The big icon already names the focused program; a caption over the bar would say it twice.
    } else if (m_menu) {
        setPage(0, Programs());
    }
}

void CQV_DsktpMainMenu::SetColors()
{
    if (!m_menu)
        return;
    const DWORD id =
        g_PubSetting.TEXT_COLOR_ID[g_MainUI.SYSMNG.ENABLE_TXT_COLOR_SET[kDesktopText] ? kDesktopText : kSystemText];
    // Ids from kSkinTextColor upwards are not palette entries; they leave the colours to the
    // control's own defaults.
    if (id >= PUB_SETTING::kSkinTextColor) {
        m_menu->SetSysDefColor();
        return;
    }
    const COLORREF color = CQV_GdiObj::GetColor(static_cast<int>(id));
    m_menu->SetTextColor(color, color, color);
}

void CQV_DsktpMainMenu::ChangeBackground(HDC background)
{
    if (m_menu)
        m_menu->ChangeWinBackground(background);
    if (m_bigIcon)
        m_bigIcon->ChangeWinBackground(background);
}

void CQV_DsktpMainMenu::FreeTempMemory(bool full)
{
    if (m_menu)
        m_menu->FreeTempMemory(full);
    if (m_bigIcon)
        m_bigIcon->FreeTempMemory(full);
}

void CQV_DsktpMainMenu::UnfocusMainMenu(bool animate)
{
    if (auto* bar = dynamic_cast<CQV_ZoomBar*>(m_menu.get()))
        bar->Unfocus(animate);
    else if (ItemList())
        ItemList()->StopAutoDraging();
}

// Only the icon grid has its negative index replaced by the layout's first focus; other styles get
// it passed on unchanged.
void CQV_DsktpMainMenu::ResetMainMenuFocus(int index)
{
    if (index < 0 && m_style == DSKTP_STYLE_ICON_GRID)
        index = g_MainUI.MAGIC.MAGIC_FLAG[MAGIC_FIRST_FOCUS];
    if (m_menu)
        m_menu->ChangeFocus(index, true);
}

// An index outside the shown page changes nothing, so a menu that reports no focus as -1 leaves
// the last program standing.
void CQV_DsktpMainMenu::UpdateBigIcon(int index, bool redraw)
{
    if (!m_bigIcon || index < 0 || index >= std::ssize(Programs()))
        return;
    m_bigIconItem = index;
    m_bigIcon->SetCell(IconOf(Programs()[index]));
    m_bigIcon->SetText(m_titleOf(Programs()[index]));
    if (redraw)
        m_bigIcon->Update();
}

void CQV_DsktpMainMenu::DrawBigIcon(HDC dc)
{
    if (!m_bigIcon)
        return;
    // The big icon is made only after a menu and freed along with it, so m_menu is there. Without
    // a focus the first program is shown. No redraw is asked for, as the next line draws into dc.
    UpdateBigIcon(std::max(m_menu->GetFocusedItemID(), 0), false);
    m_bigIcon->Update(dc);
}

void CQV_DsktpMainMenu::ShowNextFrame()
{
    if (m_bigIcon) {
        // Not every style reports that its focus has moved.
        if (const int focus = m_menu->GetFocusedItemID(); focus != m_bigIconItem)
            UpdateBigIcon(focus, true);
        m_bigIcon->ShowNextFrame();
    }
    if (auto* grid = dynamic_cast<CQV_IconList*>(m_menu.get()))
        grid->ShowNextFrame();
    else if (auto* wheel = dynamic_cast<CQV_Wheel*>(m_menu.get()))
        wheel->ShowNextFrame();
}

bool CQV_DsktpMainMenu::IsPointInMenu(POINT point) const
{
    if (!m_menu)
        return false;
    // The title band above a bar belongs to the desktop, when the bar has one.
    const auto belowTitle = [](RECT area, SIZE title) {
        // A band counts only if both its sides are above zero: an area from 100 with a title 30
        // high then starts at 130, and with a width of 0 it stays at 100.
        area.top += title.cx > 0 && title.cy > 0 ? title.cy : 0;
        return area;
    };
    RECT area = m_menu->GetRect();
    if (m_style == DSKTP_STYLE_ZOOMBAR)
        area = belowTitle(area, g_MainUI.ZOOMBAR.TXT_BKGND_SIZE);
    else if (m_style == DSKTP_STYLE_PHOTOBAR)
        area = belowTitle(area, g_MainUI.PHOTOBAR.TXT_BKGND_SIZE);
    else if (!ItemList() || (ItemList()->GetMode() & LISTCTRL_HORIZONTAL_MASK) != LISTCTRL_HORIZONTAL)
        return false;
    return area.Contains(point);
}

void CQV_DsktpMainMenu::CancelTouch()
{
    // Handed directly to the control rather than posted, so the touch is over before the caller
    // goes on.
    MSG cancel{.message = qv::kCancelTouchMessage};
    if (m_menu)
        m_menu->PreTranslateMessage(cancel);
}

void CQV_DsktpMainMenu::BeginIconDrag(int index)
{
    // The page is noted now because it may turn during the drag, while the item number keeps
    // referring to the page the icon came from.
    m_drag = {.item = index, .page = CurrentPage()};
    CancelTouch();
}

bool CQV_DsktpMainMenu::CanFlip(int step) const
{
    return ItemList() && CurrentPage() + step >= 0 && CurrentPage() + step < ItemList()->GetTotalPageNum();
}

void CQV_DsktpMainMenu::CheckDragPageFlip(POINT point)
{
    const RECT middle = m_menu->GetRect().Inflated(-g_pCoreUI->GESTURE.DRAG_MIN_OFFSET.cx, 0);
    // Gives -1 at the left edge, 1 at the right and 0 between. With a menu from 0 to 240 and an
    // offset of 10, x = 5 gives -1, x = 235 gives 1 and x = 120 gives 0.
    const int step = (point.x >= middle.right) - (point.x <= middle.left);
    // Moves within the same zone must not restart the countdown, or a slightly trembling pen would
    // hold the page back.
    if (step == m_drag.flipStep)
        return;
    m_drag.flipStep = step;
    m_drag.flipCountdown.Start(step != 0 && CanFlip(step) ? kPageFlipMs : 0);
}

void CQV_DsktpMainMenu::OnDragPageFlipTimer(DWORD elapsedMs)
{
    // The style may have changed to one without pages since the countdown began.
    if (!ItemList() || !m_drag.flipCountdown.Tick(elapsedMs))
        return;
    ItemList()->SetCurPageID(CurrentPage() + m_drag.flipStep);
    // Armed again from the page now shown, so an icon held at the edge goes on page by page until
    // the last one in that direction.
    m_drag.flipCountdown.Start(CanFlip(m_drag.flipStep) ? kPageFlipMs : 0);
}

bool CQV_DsktpMainMenu::EndIconDrag(POINT point)
{
    // On its own page an icon let go past the last one goes last; on another page it needs an icon whose place
    // it takes.
    const bool samePage = CurrentPage() == m_drag.page;
    const int target = m_menu->GetItemIdByPos(point, nullptr, !samePage);
    const bool moved = target >= 0 && (samePage ? DropOnSamePage(target) : DropOnOtherPage(target));
    // Cleared only after the drop, which still reads the item and page from it; this also ends a
    // pending page turn.
    m_drag = {};
    return moved;
}

bool CQV_DsktpMainMenu::DropOnSamePage(int target)
{
    target = std::min(target, m_menu->GetItemNumber(m_drag.page) - 1);
    qv::Log("DRAG_MENU_ICON: %d ==> %d!\r\n", m_drag.item, target);
    // The control moves first, and the settings follow only if it agrees, so a refusal leaves both
    // as they were.
    if (!m_menu->MoveItemID(m_drag.item, target, true))
        return false;
    APP_ID_LIST_DATA& page = g_MainAppSetting.APP_ID_LIST[m_drag.page];
    // Target is the place after the removal: moving item 0 of A B C D to 2 leaves B C D and then
    // gives B C A D.
    PutIn(page, target, TakeOut(page, m_drag.item));
    return true;
}

bool CQV_DsktpMainMenu::DropOnOtherPage(int target)
{
    const int targetPage = CurrentPage();
    APP_ID_LIST_DATA& from = g_MainAppSetting.APP_ID_LIST[m_drag.page];
    APP_ID_LIST_DATA& to = g_MainAppSetting.APP_ID_LIST[targetPage];
    // The other styles show only the first page, and the settings file needs a program on it.
    const bool emptiesFirstPage = m_drag.page == 0 && from[qv::kListCount] == 1;
    if (to[qv::kListCount] >= g_MainUI.DSKTP.MAX_ITEM_PER_PAGE || emptiesFirstPage)
        return false;

    // A target past the end appends: on a page with 3 programs, 7 becomes 3.
    target = std::min<int>(target, to[qv::kListCount]);
    qv::Log("DRAG_MENU_ICON: %d(Page %d) ==> %d(Page %d)!\r\n", m_drag.item, m_drag.page, target, targetPage);
    PutIn(to, target, TakeOut(from, m_drag.item));
    // Both pages changed length, so each is loaded again from the settings. That hands over icons
    // alone, hence SetTexts below; the focus goes along with the moved icon.
    for (const int page : {m_drag.page, targetPage})
        ItemList()->SetItemList(page, IconsOfPage(page));
    ItemList()->SetFocItem(targetPage, target);
    SetTexts();
    return true;
}

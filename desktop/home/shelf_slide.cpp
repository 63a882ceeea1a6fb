#include "desktop/home/shelf_slide.h"

#include "core/graphics/animation.h"
#include "core/graphics/slide_types.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/view.h"
#include "desktop/shelf/book_list_dlg.h"
#include "platform/kernel/clock.h"

#include <cmath>

namespace qv::desktop {
namespace {

constexpr LONG kFlickSpeed = 500;
constexpr DWORD kFlickMs = 200;
constexpr DWORD kSettleMs = 200;
/// A swipe let go beyond this share of the screen, as 1 / kCompletingParts, goes on to the other side.
constexpr int kCompletingParts = 3;

int ScreenWidth()
{
    return g_PubUI.LCD.SIZE.cx;
}

} // namespace

ShelfSlide::ShelfSlide(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_CLOSE_CHILD_LIST, this, &ShelfSlide::CloseBookShelf);
    desktop.On(WM_PUB_BOOKSHELF_CHANGED, [this] {
        FreeBookImages();
        m_stale = true;
    });
}

bool ShelfSlide::CreateBookShelf()
{
    if (m_shelf)
        return true;
    auto shelf = std::make_unique<CQV_DsktpBookListDlg>(*this);
    if (shelf->Create() && shelf->IsReady())
        m_shelf = std::move(shelf);
    return m_shelf != nullptr;
}

void ShelfSlide::ReloadBookShelf()
{
    if (m_shelf)
        m_shelf->ReloadBookList();
    m_stale = false;
}

void ShelfSlide::FreeBookImages()
{
    if (m_shelf)
        m_shelf->FreeBookImages();
}

void ShelfSlide::CloseBookShelf()
{
    if (m_shelf)
        m_shelf->SendMessage(WM_PUB_CLOSE_WND);
    m_shelf.reset();
    m_side = Side::Desktop;
}

void ShelfSlide::SlideScreen()
{
    Log("SlideScreen: uID = %d, Screen = %d\r\n", static_cast<int>(SLIDE_TYPE_NONE), static_cast<int>(m_side));
    if (m_stale)
        ReloadBookShelf();
    if (!CreateBookShelf())
        return;
    m_side = m_side == Side::Desktop ? Side::Shelf : Side::Desktop;
    m_shelf->ShowWindow(m_side == Side::Shelf ? SW_SHOW : SW_HIDE);
    if (m_side == Side::Shelf)
        m_shelf->SetForegroundWindow();
}

void ShelfSlide::BeginSlideTracking(POINT point)
{
    m_start = m_last = point;
    m_tracking = true;
}

int ShelfSlide::Pulled() const
{
    const int leftwards = m_start.x - m_last.x;
    return std::clamp(m_side == Side::Desktop ? leftwards : -leftwards, 0, ScreenWidth());
}

bool ShelfSlide::TrackSlide(POINT point)
{
    m_last = point;
    if (m_tracking && Pulled() > ScreenWidth() / std::max<int>(g_PubUI.EBOOK_LIST.SUPPORT[kShelfSwipeShare], 1)) {
        ReleaseSlideScreens();
        if (PrepareScreens())
            m_preparedAt = GetTickCount();
    }
    if (IsSlidePrepared())
        ShowScreens(Pulled());
    return IsSlidePrepared();
}

bool ShelfSlide::PrepareScreens()
{
    const auto [width, height] = g_PubUI.LCD.SIZE;
    const HWND window = m_desktop.GetSafeHwnd();
    if (m_stale)
        ReloadBookShelf();
    if (!CreateBookShelf() || !m_desktopPicture.Create(window, width, height, "CQV_DsktpDlg::DragHDC1")
        || !m_shelfPicture.Create(window, width, height, "CQV_DsktpDlg::DragHDC2"))
        return false;
    CQV_TopBar::GetSystemTime();
    m_desktop.view->DrawInto(m_desktopPicture.GetHdc());
    m_shelf->DrawInto(m_shelfPicture.GetHdc());
    return true;
}

void ShelfSlide::ShowScreens(int pulled) const
{
    const auto [width, height] = g_PubUI.LCD.SIZE;
    const auto [x, y] = g_PubUI.LCD.POS;
    const int shelfColumns = m_side == Side::Desktop ? pulled : width - pulled;
    const DisplayDC display;
    BitBlt(display, x, y, width - shelfColumns, height, m_desktopPicture.GetHdc(), shelfColumns, 0);
    BitBlt(display, x + width - shelfColumns, y, shelfColumns, height, m_shelfPicture.GetHdc(), 0, 0);
}

bool ShelfSlide::SwipeCompletes() const
{
    if (Pulled() == 0 || Pulled() > ScreenWidth() / kCompletingParts)
        return Pulled() != 0;

    GESTURE_DRAG_PM flick;
    const APP_KEY onwards = m_side == Side::Desktop ? APP_KEY_LEFT : APP_KEY_RIGHT;
    if (CQV_Gesture::GetGestureDirectionEx() == onwards && CQV_Gesture::GetDragParam(flick, false)
        && std::abs(flick.lDragSpeed) > kFlickSpeed) {
        Log("CQV_DsktpDlg::DoSlideScreen: gdp.lDragSpeed = %d\r\n", flick.lDragSpeed);
        return true;
    }
    const DWORD held = GetTickCount() - *m_preparedAt;
    if (held < kFlickMs)
        Log("CQV_DsktpDlg::DoSlideScreen: TickCount = %d\r\n", held);
    return held < kFlickMs;
}

void ShelfSlide::DoSlideScreen()
{
    const bool completes = SwipeCompletes();
    const int from = Pulled();
    const int to = completes ? ScreenWidth() : 0;
    Animate(kSettleMs, [&](double progress) { ShowScreens(static_cast<int>(std::lerp(from, to, progress))); });
    if (completes)
        SlideScreen();
}

bool ShelfSlide::EndSlide()
{
    DropInterruptedSlide();
    const bool prepared = IsSlidePrepared();
    if (prepared)
        DoSlideScreen();
    ReleaseSlideScreens();
    return prepared;
}

void ShelfSlide::DropInterruptedSlide()
{
    if (!IsSlidePrepared())
        return;
    const HWND screen = m_side == Side::Shelf ? m_shelf->GetSafeHwnd() : m_desktop.GetSafeHwnd();
    const bool inFront = screen == GetForegroundWindow();
    if (inFront && CQV_Pub::GetSystemState() != SYS_STATE_STANDBY)
        return;
    ReleaseSlideScreens();
    if (inFront)
        PostMessage(screen, WM_ERASEBKGND);
}

void ShelfSlide::ReleaseSlideScreens()
{
    m_desktopPicture.Destroy();
    m_shelfPicture.Destroy();
    m_tracking = false;
    m_preparedAt.reset();
}

} // namespace qv::desktop

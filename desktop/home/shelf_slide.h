// The book shelf as the desktop's second screen, and the swipe that moves between the two.
#pragma once

#include "apppub/frame/screen.h"

class CQV_DsktpDlg;

namespace qv::desktop {

/// What the slide needs of the shelf, a modeless dialog.
class Shelf : public Screen {
public:
    virtual void ReloadBookList() = 0;
    virtual void FreeBookImages() = 0;
    void DrawInto(HDC dc) { Draw(dc); }

protected:
    using Screen::Screen;
};

enum class Side { Desktop, Shelf };

/// Also handles WM_PUB_BOOKSHELF_CHANGED and WM_PUB_CLOSE_CHILD_LIST.
class ShelfSlide {
public:
    explicit ShelfSlide(CQV_DsktpDlg& desktop);

    static bool IsEnabled() { return g_PubUI.EBOOK_LIST.SUPPORT[kBookShelf] != 0; }
    Side GetCurScreen() const { return m_side; }

    /// Makes the shelf, hidden, unless it exists.
    [[nodiscard]] bool CreateBookShelf();
    void ReloadBookShelf();
    /// Lets go of the books' files.
    void FreeBookImages();
    void CloseBookShelf();
    /// Brings the other screen to the front at once.
    void SlideScreen();

    // The pen, on either screen.

    void BeginSlideTracking(POINT point);
    /// True while the screens follow the pen.
    bool TrackSlide(POINT point);
    /// Completes a swipe or lets it spring back. False when the stroke was none.
    bool EndSlide();
    /// Gives up a swipe over which a window has opened, or during which the device has gone to standby.
    void DropInterruptedSlide();
    bool IsSlidePrepared() const { return m_preparedAt.has_value(); }

private:
    /// How far the pen has pulled the other screen in.
    int Pulled() const;
    bool PrepareScreens();
    void ShowScreens(int pulled) const;
    bool SwipeCompletes() const;
    void DoSlideScreen();
    void ReleaseSlideScreens();

    CQV_DsktpDlg& m_desktop;
    std::unique_ptr<Shelf> m_shelf;
    bool m_stale = false;
    Side m_side = Side::Desktop;

    bool m_tracking = false;
    POINT m_start;
    POINT m_last;
    std::optional<DWORD> m_preparedAt;
    CQV_DDrawHDC m_desktopPicture;
    CQV_DDrawHDC m_shelfPicture;
};

} // namespace qv::desktop

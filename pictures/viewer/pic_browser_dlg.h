// The picture browser's full-screen viewer. It shows one picture of a listing at a time through its
// display engine, moves through the listing's pictures, runs the slide show, zooms and pans, plays
// pictures of several frames, and offers its commands on a console that shows over the picture on
// demand: buttons, a pop-up menu and message boxes, all drawn into the console's overlay, since the
// picture's overlay would cover any window.
//
// The dialog opens, shows and moves through the pictures, and keeps the console and its controls. Three
// parts (qv::pictures) each own one concern, hold a reference to the dialog and read what they share
// from it:
//
// pic_browser_dlg.cpp      opening, showing, moving, the input and the timers
// pic_browser_console.cpp  the console, its buttons and the volume bar
// pic_browser_info.cpp     what the console tells of the picture: state, size, number, name, zoom
// pic_browser_turn.cpp     turning the screen and the picture
// pic_browser_menu.h       the pop-up menu and the settings it changes
// pic_browser_tvout.h      the display output
// pic_browser_files.h      wallpaper, delete, attributes, the message boxes and the interruptions
#pragma once

#include "apppub/frame/dialog.h"
#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/controls/prog_bar.h"
#include "core/controls/volume.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"
#include "core/util/countdown.h"
#include "pictures/display/pic_osd_disp.h"
#include "pictures/picbrw_ui.h"
#include "pictures/viewer/pic_browser_files.h"
#include "pictures/viewer/pic_browser_menu.h"
#include "pictures/viewer/pic_browser_tvout.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CQV_FileManage;

namespace qv::pictures {

/// What the zoom bar says at a step: its name and how large the picture is shown, in percent.
std::u16string ZoomTitle(std::u16string_view name, int step);
/// The room before the zoom bar for its title, wide enough for what it says at every step to be drawn whole
/// in the bar's font, with the bar's margins around it.
LONG ZoomTitleRoom(HDC dc, std::u16string_view name);

} // namespace qv::pictures

/// The values of the viewer's play state.
enum PICVIEW_PLAY_STATE : DWORD { PICVIEW_NOT_STARTED = 0, PICVIEW_STOPPED = 1, PICVIEW_PLAYING = 2 };

/// The viewer's message boxes, and what closing each does.
enum PICVIEW_BOX : UINT {
    PICVIEW_BOX_ATTRIBUTES = 0,
    PICVIEW_BOX_DELETE = 1,
    PICVIEW_BOX_NO_FILE = 2,
    PICVIEW_BOX_TOP_MESSAGE = 301,
    PICVIEW_BOX_ALARM = 304,
};

class CQV_PicOsdBrowserDlg : public qv::Dialog {
public:
    CQV_PicOsdBrowserDlg(CQV_FileManage* files, int index, HWND parent = 0);
    ~CQV_PicOsdBrowserDlg() override;

    /// The picture shown last, for the list to focus.
    int GetCurrentIndex() const { return static_cast<int>(m_current); }
    /// Before the viewer opens: while a TV shows the screens, the desktop readies the set's background.
    static void PrepareTvBackground();
    /// The viewer's own orientation differs from the screen's.
    static bool TurnsScreen();

    /// The closest view: the zoom goes from 0, the picture fitted, to this.
    static constexpr int kZoomLastStep = CQV_PicOsdDisp::kMostZoomSteps;

    /// For tests.
    DWORD GetPlayState() const { return m_playState; }
    const CQV_PicOsdDisp& Engine() const { return m_PicOsdDisp; }
    bool IsConsoleShown() const { return m_consoleOSD.IsShown(); }

private:
    friend class qv::pictures::ViewerMenu;
    friend class qv::pictures::ViewerTvOut;
    friend class qv::pictures::ViewerFiles;

    /// How a step to another picture was asked for: the lParam of WM_PICVIEW_PREV and WM_PICVIEW_NEXT.
    enum STEP_CAUSE : LPARAM {
        kStepByButton = 0,
        kStepReload = 1,
        kStepBySlideShow = 2,
        kStepByMenu = 3,
        kStepByFlick = 4,
    };

    // Opening, showing and moving: pic_browser_dlg.cpp.
    RECT Placement() const override;
    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool InitWindow();
    void InitGround();
    void Draw(HDC dc) override;
    void EraseBkgnd() override;
    bool Route(MSG& msg) override { return HandleMessage(msg); }
    bool HandleMessage(MSG& msg) override;
    bool HandleKey(const MSG& msg);
    bool HandleTouch(const MSG& msg);
    /// True when the stroke was one.
    bool OnStroke(int gesture);
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    bool LoadPicAndShow(bool forward);
    /// The index of the picture after or before the current one, in the order of play.
    int GetNeighbourFile(bool forward) const;
    void OnStep(bool forward, LPARAM how);
    void Play(bool play);
    void StartSlideTime();
    void ApplySlideSettings();
    void Zoom(int step);
    /// A double tap: to the closest view and back.
    void AutoZoom();
    void UpdateFileInfo();
    std::u16string CurrentPath() const;

    // The console: pic_browser_console.cpp.
    [[nodiscard]] bool InitConsoleOSD();
    [[nodiscard]] bool InitContainer();
    void AddButton(PICVIEW_BTN row);
    void DrawConsole();
    void ShowConsole(bool show, bool fade = true);
    void UpdatePlayButton();
    /// Greys the step buttons while there is no other picture to step to.
    void UpdateFileButtons();
    void ShowMusicState(bool redraw);
    /// The volume bar, made when it is first asked for.
    [[nodiscard]] bool InitVolume();
    /// A shown volume bar takes the input first.
    bool HandleVolume(MSG& msg);
    /// The volume dialog, as a bar on the console: a dialog of its own would be hidden by the picture.
    void ShowVolume();
    void HideVolume();
    MSG InConsole(MSG msg) const;
    /// The skin lets the keys move over the console's buttons.
    bool ConsoleTakesKeys() const;
    bool MenuShown() const { return m_menu.IsShown(); }
    bool BoxShown() const { return m_files.IsBoxShown(); }
    POINT ConsolePosition() const;
    void LendConsole(qv::Control& control);
    /// While a menu or a box has the keys, the console's buttons show no focus; they have it back after.
    void LendKeys(bool lend);

    // What the console tells of the picture: pic_browser_info.cpp.
    void InitStateIcon();
    void InitTextButtons();
    [[nodiscard]] bool InitZoomBar();
    void UpdateStateIcon();
    /// Shows the picture at the step, and the bar with it.
    void ShowZoom(int step);
    /// Moves the bar's thumb and the value beside it, without drawing.
    void SetZoomBarStep(int step);

    // Turning the screen and the picture: pic_browser_turn.cpp.
    /// The screen's size in the viewer's orientation.
    static SIZE ScreenSize();
    /// True when nothing needed turning, or the screen was turned.
    bool RotateLCD(bool enter);
    /// A quarter turn of the picture shown, in the direction of the settings.
    void OnRotate();

    CQV_FileManage* m_pFileManage;
    DWORD m_current;
    int m_next = -1;
    DWORD m_playState = PICVIEW_NOT_STARTED;
    SIZE m_screen{};
    qv::Countdown m_consoleCountdown;
    /// The console that shows the camera's picture stays until the user first acts.
    bool m_consoleHeldUntilInput = false;
    /// Until the slide show's next picture; a stay of 0 goes on at the next tick.
    qv::Countdown m_nextSlide;
    int m_zoomStep = 0;
    bool m_bShowSuccess = false;
    /// The picture was too large to be decoded, and the screen shows only the background.
    bool m_tooLarge = false;
    bool m_frameTimerOn = false;
    DWORD m_pendingFlyIn = SLIDE_DIR_NONE;
    std::optional<POINT> m_dragStart;
    POINT m_dragLast{};
    bool m_dragging = false;
    /// A tap that a second one may still turn into a double tap.
    bool m_tapPending = false;
    int m_savedFocus = 0;
    bool m_keysLent = false;

    CQV_Window m_Window;
    CQV_DDOVERLAY m_consoleOSD;
    qv::Overlay m_ground;
    CQV_IBitmap m_consoleBkgnd;
    CQV_Container m_container;
    std::array<std::unique_ptr<CQV_Button>, PICVIEW_BTN_NUM> m_buttons;
    CQV_Icon m_stateIcon;
    CQV_Button m_picSizeBtn;
    CQV_Button m_fileIdBtn;
    CQV_Button m_fileNameBtn;
    CQV_ProgBar m_zoomBar;
    CQV_Volume m_volume;
    bool m_screenTurned = false;

    // The parts. After the controls that they draw on, so that they go first.
    qv::pictures::ViewerFiles m_files{*this};
    qv::pictures::ViewerTvOut m_tvOut{*this};
    qv::pictures::ViewerMenu m_menu{*this};

    // Last, so that the worker has ended before anything else goes.
    CQV_PicOsdDisp m_PicOsdDisp;
};

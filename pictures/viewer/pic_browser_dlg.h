// The picture browser's full-screen viewer. It shows one picture of a listing at a time through its
// display engine, moves through the listing's pictures, runs the slide show, zooms and pans, plays
// pictures of several frames, and offers its commands on a console that shows over the picture on
// demand: buttons, a pop-up menu and message boxes, all drawn into the console's overlay, since the
// picture's overlay would cover any window.
#pragma once

#include "apppub/dialogs/alarm_sound.h"
#include "apppub/frame/dialog.h"
#include "apppub/pub/hardware/device_types.h"
#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/controls/prog_bar.h"
#include "core/controls/volume.h"
#include "core/frame/msg_box_array.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/pop_menu.h"
#include "core/util/countdown.h"
#include "pictures/display/pic_osd_disp.h"
#include "pictures/picbrw_ui.h"

#include <memory>
#include <optional>

class CQV_FileManage;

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
    bool MenuShown() const { return m_popMenu.IsValid() && !m_popMenu.IsHidden(); }
    bool BoxShown() const { return m_msgBox.IsValid() && !m_msgBox.IsHidden(); }
    POINT ConsolePosition() const;
    void LendConsole(qv::Control& control);

    // What the console tells of the picture: pic_browser_info.cpp.
    void InitStateIcon();
    void InitTextButtons();
    [[nodiscard]] bool InitZoomBar();
    void UpdateStateIcon();
    /// Shows the picture at the step, and the bar with it.
    void ShowZoom(int step);

    // Turning the screen and the picture: pic_browser_turn.cpp.
    /// The screen's size in the viewer's orientation.
    static SIZE ScreenSize();
    /// True when nothing needed turning, or the screen was turned.
    bool RotateLCD(bool enter);
    /// A quarter turn of the picture shown, in the direction of the settings.
    void OnRotate();

    // The menu: pic_browser_menu.cpp.
    /// The main menu, or a sub-menu on its own.
    void BuildWallpaperMenu();
    void OnPopMenu(CQV_PopMenuData* menu = nullptr);
    void BuildMenu();
    void BuildSwitchTypeMenu();
    void BuildSwitchDirMenu();
    void OnMenuCommand();
    RECT GetPopMenuRect(int items) const;
    int MenuLines() const;

    // The display output: pic_browser_tvout.cpp.
    bool OffersTvOut() const;
    /// A TV or HDMI set shows the pictures, and the viewer is to leave it before it closes.
    bool OnTv() const;
    int BuildTvOutMenu();
    void OnTvOut(WPARAM code, LPARAM type);
    void SwitchTvOut(TVOUT_TYPE type);
    bool HandleTvKey(const MSG& msg);
    bool HandleTvExit(const MSG& msg);
    /// The exit key: back to the LCD first, then out.
    void LeaveViewer();

    // Files and interruptions: pic_browser_files.cpp.
    void OnWallpaper(WPARAM code, LPARAM mode);
    void OnDeleteAnswered();
    void OnAttribute();
    void PopMessageBox(UINT id, std::u16string text, UINT style, bool unique = false);
    void OnMessageBoxEnd(LPARAM button);
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);
    void OnBackgroundPlayToggle();
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);

    CQV_FileManage* m_pFileManage;
    DWORD m_current;
    int m_next = -1;
    DWORD m_playState = PICVIEW_NOT_STARTED;
    SIZE m_screen{};
    qv::Countdown m_consoleCountdown;
    /// Until the slide show's next picture; a stay of 0 goes on at the next tick.
    qv::Countdown m_nextSlide;
    int m_zoomStep = 0;
    bool m_bShowSuccess = false;
    /// The picture was too large to be decoded, and the screen shows only the background.
    bool m_tooLarge = false;
    bool m_frameTimerOn = false;
    bool m_wallpaperChanged = false;
    DWORD m_pendingFlyIn = SLIDE_DIR_NONE;
    std::optional<POINT> m_dragStart;
    POINT m_dragLast{};
    bool m_dragging = false;
    /// A tap that a second one may still turn into a double tap.
    bool m_tapPending = false;
    int m_savedFocus = 0;

    CQV_Window m_Window;
    CQV_DDOVERLAY m_consoleOSD;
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
    CQV_MsgBoxArray m_msgBox;
    CQV_AlarmSound m_AlarmSound;

    CQV_PopMenuData m_mainMenu;
    CQV_PopMenuData m_musicMenu;
    CQV_PopMenuData m_stayTimeMenu;
    CQV_PopMenuData m_switchTypeMenu;
    CQV_PopMenuData m_switchDirMenu;
    CQV_PopMenuData m_playSeqMenu;
    CQV_PopMenuData m_wallpaperMenu;
    CQV_PopMenuData m_brightnessMenu;
    CQV_PopMenuData m_tvOutMenu;
    std::vector<BYTE> m_tvOutTypes;
    std::vector<DWORD> m_switchTypes;
    std::vector<DWORD> m_switchDirs;
    CQV_PopMenu m_popMenu;

    // Last, so that the worker has ended before anything else goes.
    CQV_PicOsdDisp m_PicOsdDisp;
};

// The play screen: one video of a folder's list over the whole screen, with a console that shows on
// a touch or a key and hides itself again. It plays through the media engine, moves on by the repeat
// mode, offers to resume where a video was left, and seeks while a key or button is held.
//
// The dialog itself starts up, keeps the window, the overlays and the controls, and holds the state of
// play. The work of each concern is done by one of its parts (qv::video), each of which holds a
// reference to the dialog and reads the state that the parts share from it.
//
// player_dlg.cpp        start, the timer, the texts, the volume, the bookmarks and closing
// video_window.cpp      the video window, the console overlay and the subtitle size
// subtitle_osd.cpp      the overlay of an external subtitle line
// state_icon.cpp        the state icon and its passing texts
// console.h             the console, its buttons and boxes, and the screen's input
// menus.h               the pop-up menu and the settings it changes; playing from a typed time
// playback.h            starting, stopping and moving through the list
// seeking.h             seeking while a key or a button is held
// tv_out.h              the television output
#pragma once

#include "apppub/dialogs/alarm_sound.h"
#include "apppub/frame/dialog.h"
#include "apppub/media/media_api.h"
#include "apppub/media/player_state.h"
#include "core/controls/container.h"
#include "core/controls/edit_num.h"
#include "core/controls/icon.h"
#include "core/controls/time_prog.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/frame/msg_box_array.h"
#include "core/frame/sys_busy.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/lists/pop_menu.h"
#include "core/util/countdown.h"
#include "video/player/console.h"
#include "video/player/menus.h"
#include "video/player/playback.h"
#include "video/player/seeking.h"
#include "video/player/tv_out.h"
#include "video/video_ui.h"

#include <memory>
#include <optional>

class CQV_FileManage;

/// The ids of the screen's message boxes.
enum VDO_MSGBOX_ID : UINT {
    VDO_MSGBOX_FILE_INFO = 0,
    VDO_MSGBOX_UNSUPPORTED_FILE = 1,
    VDO_MSGBOX_UNSUPPORTED_ASK = 2,
    VDO_MSGBOX_CABLE_MISSING = 3,
    VDO_MSGBOX_RESUME = 4,
    VDO_MSGBOX_TOP_MESSAGE = PUB_DLG_TOP_MSG_BOX,
    VDO_MSGBOX_ALARM = PUB_DLG_ALARM,
    VDO_MSGBOX_USB = PUB_DLG_USB_ATTACH,
};

class CQV_VideoPlayerDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_VideoPlayerDlg";

    /// The list and the index stay the caller's; the index counts over folders and files.
    CQV_VideoPlayerDlg(CQV_FileManage* pFileManage, DWORD uFileIndex, HWND parent = 0);
    ~CQV_VideoPlayerDlg() override;

    /// Where the screen ended.
    DWORD FileIndex() const { return m_uFileIndex; }

private:
    friend class qv::video::Console;
    friend class qv::video::Menus;
    friend class qv::video::Playback;
    friend class qv::video::Seeking;
    friend class qv::video::TvOut;

    // player_dlg.cpp: the screen's life
    RECT Placement() const override;
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    bool HandleMessage(MSG& msg) override;
    void BindCommands();
    [[nodiscard]] bool InitWindow();
    bool RotateLCD(bool enter);
    void FillBkgnd(HDC dc = nullptr);
    void UpdateFileTexts();
    void UpdateTimeProg(bool redraw);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);
    void OnShowFileInfo();
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);
    void ShowAlarm(WPARAM param);
    void OnUsbAttached();
    [[nodiscard]] bool InitVolume();
    void OnVolumeNotify(WPARAM code, LPARAM volume);
    bool IsVolumePopUpShown() const;
    bool HandleVolume(MSG& msg);
    DWORD GetBookMark(bool remove) const;
    /// Keeps where the video was left; a place that the storage did not keep is told, once a run.
    void SaveBookMark();
    std::u16string CurrentPath() const;
    /// Whether the list holds a video to go to besides the one that plays.
    bool HasOtherFiles() const;
    DWORD Duration() const { return m_info.duration; }

    // The state of play, which the parts share
    DWORD GetCurPos() const;
    bool IsActive() const { return m_nPlayState == MEDIA_PLAYER_PAUSED || m_nPlayState == MEDIA_PLAYER_PLAYING; }

    // video_window.cpp
    [[nodiscard]] bool InitConsoleOSD();
    bool SetVideoWindow(UINT mode, bool hideControls);
    void SetSubtitleFontSize();
    /// The font size of external subtitles, from their setting.
    UINT SubtitleFontSizeIndex() const;
    UINT CurrentFitValue() const;
    void DetachConsole();
    /// The frame draws into the console, but where the layout keeps the overlay for the console alone,
    /// or on a television that the turned player shows upright.
    bool DrawsFrameInConsole() const { return !g_PubUI.COM.OSD_ONLY_FOR_CONSOLE && m_bFrameInConsole; }
    void AttachConsole();

    // subtitle_osd.cpp: the overlay of an external subtitle line
    void OnDrawSubtitle();
    bool ShowExtSubtitleOSD(bool show);
    /// Forgets the line and releases the overlay.
    void DropExtSubtitleOSD();

    // state_icon.cpp
    void InitStateIcon();
    void UpdateStateIcon(bool redraw, bool showState);
    void RedrawStateIcon(bool redraw, bool showConsole);
    /// For a while when `lastsMs` is not 0; then the state comes back.
    void ShowStateText(UINT image, std::u16string_view text, DWORD lastsMs, bool redraw = true);
    /// "Balance: left"; on the television the caption shows only where its language file names one.
    static std::u16string BalanceText();
    static bool ShowsBalanceCaption();
    std::optional<std::u16string> FocusedSettingText() const;

    // ---- The parts, each of which owns one concern. They go first, so that they go last: what the menus
    // hold stays until the menu that shows it has gone.
    qv::video::Console m_console{*this};
    qv::video::Seeking m_seeking{*this};
    qv::video::TvOut m_tvOut{*this};
    qv::video::Menus m_menus{*this};
    qv::video::Playback m_playback{*this};

    CQV_DDOVERLAY m_ConsoleOSD;
    CQV_DDOVERLAY m_BusyOSD;
    CQV_DDOVERLAY m_SubtitleOSD;
    CQV_PopMenu m_PopMenu;
    CQV_Window m_Window;
    CQV_TimeProg m_TimeProg;
    CQV_Volume m_Volume;
    CQV_VolumeBtn m_VolumeBtn;
    CQV_Container m_Container;
    CQV_MsgBoxArray m_MsgBoxArray;
    std::array<std::unique_ptr<CQV_Button>, VDO_BTN_NUM> m_pConsoleBtn;
    CQV_EditNum m_EditNum;
    CQV_Icon m_StateIcon;
    CQV_Button m_FileIdBtn;
    CQV_Button m_FileNameBtn;
    CQV_Button m_SubtitleBtn;
    std::u16string m_szSubtitleText;
    int m_nTimeProgCtnID = -1;
    int m_nStateIconCtnID = -1;

    CQV_FileManage* m_pFileManage = nullptr;
    DWORD m_uFileIndex = 0;
    /// The video that played when its storage was removed.
    std::u16string m_szLostPath;
    bool m_bToldPlaceNotSaved = false;
    MEDIA_PLAYER_STATE m_nPlayState = MEDIA_PLAYER_IDLE;
    NTDV_FILEINFO m_info;
    CQV_SysBusy m_SysBusy;
    CQV_AlarmSound m_AlarmSound;

    int m_nScreenCx = 0;
    int m_nScreenCy = 0;
    int m_nConsoleX = 0;
    int m_nConsoleY = 0;
    qv::Countdown m_uConsoleHideCD;
    WORD m_uPopMenuMaxLine = 0;
    bool m_bDblClickArmed = false;
    bool m_bShowOnDblClickTimer = false;
    bool m_bSubtitleOn = true;
    int m_nSubtitleIndex = 0;
    bool m_bConsoleDetached = true;
    bool m_bFrameInConsole = true;
    DWORD m_uResumePos = 0;
    DWORD m_uTimerTicks = 0;
    DWORD m_uFitIndex = 0;
    qv::Countdown m_uStateTextCD;
};

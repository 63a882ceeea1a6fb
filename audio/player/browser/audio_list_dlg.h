// The music player's main dialog: the browser of the music library. It shows one of seven classes
// (all songs, play lists, artists, albums, genres, years, folders), either as a column of class buttons
// beside the list or, where the skin has menus of several levels, as a menu that leads to the list. It
// starts the play screen on the chosen song, hands the music to background play when the user leaves,
// and answers the other programs' background-play controls and a second start of the player.
//
// audio_list_dlg.cpp           building, drawing, keys and the timer
// audio_list_dlg_commands.cpp  what the user and the other programs ask for
// playing.h                    the play screen: its play list, showing, stopping, background play
// music_lib_list.h, music_lib_mng.h, file_info_show.h   the list, its library operations, the box
#pragma once

#include "apppub/frame/screen.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/browser/file_info_show.h"
#include "audio/player/browser/music_lib_list.h"
#include "audio/player/browser/music_lib_mng.h"
#include "audio/player/browser/playing.h"
#include "core/controls/tab.h"
#include "core/graphics/ibitmap.h"
#include "core/util/countdown.h"

#include <array>
#include <memory>

class CQV_AudioListDlg final : public qv::Screen {
public:
    /// With a file, the browser stays hidden, plays the file's folder and ends with the play screen.
    explicit CQV_AudioListDlg(std::u16string_view startFile = {});

    /// The class buttons' images in the class tab style, normal and focused for each class.
    static constexpr std::size_t kClassBmpNum = 2 * BROWSE_KIND_NUM;

private:
    friend class qv::browser::Playing;

    /// Scrolls the texts and counts down to the bookmark.
    static constexpr UINT kUpdateTimer = 100;

    // audio_list_dlg.cpp: building and drawing
    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool InitContent() override;
    void DrawBackground() override;
    void Draw(HDC dc) override;
    void DrawContent(HDC dc) override;
    bool Route(MSG& msg) override;
    UINT FrameType() const override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    bool HandleMessage(MSG& msg) override;
    void InitClassName();
    void InitFrame();
    [[nodiscard]] bool InitClassTab();
    [[nodiscard]] bool InitMenuList();
    void FillMenuList();
    void UpdateMenuFirstItem();
    bool LoadClassBmp();
    void ReleaseClassBmp();
    void InitMediaLib();
    void LoadLibraryLate();
    /// A browser started on a file never shows itself, and its background is a single pixel.
    [[nodiscard]] bool CreateBkgndHDC();
    void RebuildBkgnd();
    void ShowLibraryList(bool show);
    void UpdateTitle();
    void UpdateInfo();
    bool HandleKey(const MSG& msg);
    bool MenuStyle() const;
    bool ListShown() const { return !m_FileListMng.IsHidden(); }
    bool MenuShown() const { return MenuStyle() && !ListShown(); }
    /// The class menu covers the icon bar.
    bool MenuOverIconBar() const;
    bool HasBookmark() const;
    UINT CurKind() const;
    void FocusClass(UINT kind);

    // audio_list_dlg_commands.cpp: what the user asks for
    void OnPopMenu(LPARAM point);
    void OnMenuChoice(WPARAM code);
    void OnClassChanged();
    void OnAddToPlayList(UINT operation);
    void OnInputKeyword(WPARAM code);
    void OnAttribute();
    void OnPrevDir(LPARAM lParam);
    void OnUpdateMediaLib(LPARAM fromPlayer);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);
    void OnSecondInstance(LPARAM withFile);
    void OnChangeTextColor(WPARAM wParam, LPARAM lParam);
    void OnCloseWnd(LPARAM lParam) override;
    bool PlayFromBookmark(bool ask);
    void PlaySpecialFile();

    void FreeListMemory();

    std::array<std::u16string, BROWSE_KIND_NUM> m_strClassName;
    CQV_Tab m_ClassTab;
    CQV_ListCtrl m_MenuList;
    std::vector<WORD> m_MenuCmdIDs;
    std::array<UINT, BROWSE_KIND_NUM> m_nClassType{};
    CMusicLibList m_FileListMng;
    CFileInfoShow m_FileInfoShow;
    CMusicLibMng m_MusicLibMng;
    CQV_ID3Manage m_ID3Manage;
    std::array<CQV_IBitmap, kClassBmpNum> m_ClassBmp;
    bool m_bClassBmpLoaded = false;
    std::u16string m_strStartFile;
    bool m_bStartWithFile = false;
    bool m_bPlayerShown = false;
    bool m_bInBkgndPlay = false;
    bool m_bSyncPlayFocus = false;
    bool m_bBkgndPlayOnClose = true;
    bool m_bMenuBkgnd = false;
    bool m_bLibraryLoaded = false;
    bool m_bMenuListMade = false;
    qv::Countdown m_uBookmarkDelay;
    /// Last, so that the play screen goes before what it was handed.
    qv::browser::Playing m_playing{*this};
};

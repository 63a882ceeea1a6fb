// The player's own messages. The browser numbers its commands from the first dialog message on; the
// play screen sends it some of them.
#pragma once

#include "skeleton/main_dialog.h"

enum ADOPLY_MESSAGE : UINT {
    /// The class menu's notification is in wParam.
    WM_ADOLST_MENU_NOTIFY = 32869,
    /// The music library list's notification is in wParam.
    WM_ADOLST_LIST_NOTIFY = 32870,
    /// From the library manager; wParam is the add operation.
    WM_ADOLST_ADD_TO_PLAYLIST = 32871,
    WM_ADOLST_SHOW_PLAYER = 32872,
    /// The play screen has ended, or the browser stops it.
    WM_ADOLST_STOP_PLAYER = 32873,
    /// wParam 1 plays without asking.
    WM_ADOLST_PLAY_BOOKMARK = 32874,
    /// lParam 1 when the play screen asks.
    WM_ADOLST_UPDATE_MEDIA_LIB = 32875,
    WM_ADOLST_BKGND_PLAY = 32876,
    /// lParam is the position to start at, in ms.
    WM_ADOLST_PLAY_FOCUSED = 32877,
    WM_ADOLST_INPUT_KEYWORD = 32878,
    WM_ADOLST_NEW_PLAYLIST = 32890,
    WM_ADOLST_DELETE = 32891,
    WM_ADOLST_CLEAR_PLAYLIST = 32892,
    WM_ADOLST_ADD_FOCUSED = 32893,
    WM_ADOLST_ADD_ALL = 32894,
    WM_ADOLST_CLASS_CHANGED = 32899,
    WM_ADOLST_UPDATE_TITLE = 32900,
    WM_ADOLST_UPDATE_INFO = 32901,
    /// From a second start: lParam 1 when BKPLAY_FILE holds the file to play.
    WM_PLAYER_SECOND_INSTANCE = 32902,
    /// The library updated at the start was not kept by the storage.
    WM_ADOLST_LIBRARY_NOT_SAVED = 32903,
};
static_assert(WM_ADOLST_MENU_NOTIFY == 0x8065);
static_assert(WM_ADOLST_LIST_NOTIFY == 0x8066);
static_assert(WM_ADOLST_ADD_TO_PLAYLIST == 0x8067);
static_assert(WM_ADOLST_SHOW_PLAYER == 0x8068);
static_assert(WM_ADOLST_STOP_PLAYER == 0x8069);
static_assert(WM_ADOLST_PLAY_BOOKMARK == 0x806A);
static_assert(WM_ADOLST_UPDATE_MEDIA_LIB == 0x806B);
static_assert(WM_ADOLST_BKGND_PLAY == 0x806C);
static_assert(WM_ADOLST_PLAY_FOCUSED == 0x806D);
static_assert(WM_ADOLST_INPUT_KEYWORD == 0x806E);
static_assert(WM_ADOLST_NEW_PLAYLIST == 0x807A);
static_assert(WM_ADOLST_DELETE == 0x807B);
static_assert(WM_ADOLST_CLEAR_PLAYLIST == 0x807C);
static_assert(WM_ADOLST_ADD_FOCUSED == 0x807D);
static_assert(WM_ADOLST_ADD_ALL == 0x807E);
static_assert(WM_ADOLST_CLASS_CHANGED == 0x8083);
static_assert(WM_ADOLST_UPDATE_TITLE == 0x8084); // redraws the frame
static_assert(WM_ADOLST_UPDATE_INFO == 0x8085);
static_assert(WM_PLAYER_SECOND_INSTANCE == 0x8086);

/// The ids of the player's dialogs on the stack of dialogs.
enum ADOPLY_DIALOG_ID : WORD {
    IDD_AUDIO_LIST = qv::kMainDialogId,
    IDD_AUDIO_PLAYER,
    IDD_AUDIO_EQ_SETTING,
    IDD_AUDIO_LYRIC,
};

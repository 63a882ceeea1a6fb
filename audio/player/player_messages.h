// The player's own messages. The browser numbers its commands from the first dialog message on; the
// play screen sends it some of them.
#pragma once

#include "skeleton/main_dialog.h"

enum ADOPLY_MESSAGE : UINT {
    /// The class menu's notification is in wParam.
    WM_ADOLST_MENU_NOTIFY = qv::kFirstDialogMessage,
    /// The music library list's notification is in wParam.
    WM_ADOLST_LIST_NOTIFY,
    /// From the library manager; wParam is the add operation.
    WM_ADOLST_ADD_TO_PLAYLIST,
    WM_ADOLST_SHOW_PLAYER,
    /// The play screen has ended, or the browser stops it.
    WM_ADOLST_STOP_PLAYER,
    /// wParam 1 plays without asking.
    WM_ADOLST_PLAY_BOOKMARK,
    /// lParam 1 when the play screen asks.
    WM_ADOLST_UPDATE_MEDIA_LIB,
    WM_ADOLST_BKGND_PLAY,
    /// lParam is the position to start at, in ms.
    WM_ADOLST_PLAY_FOCUSED,
    WM_ADOLST_INPUT_KEYWORD,
    WM_ADOLST_NEW_PLAYLIST = 0x807A,
    WM_ADOLST_DELETE,
    WM_ADOLST_CLEAR_PLAYLIST,
    WM_ADOLST_ADD_FOCUSED,
    WM_ADOLST_ADD_ALL,
    WM_ADOLST_CLASS_CHANGED = 0x8083,
    WM_ADOLST_UPDATE_TITLE,
    WM_ADOLST_UPDATE_INFO,
    /// From a second start: lParam 1 when BKPLAY_FILE holds the file to play.
    WM_PLAYER_SECOND_INSTANCE,
};

/// The ids of the player's dialogs on the stack of dialogs.
enum ADOPLY_DIALOG_ID : WORD {
    IDD_AUDIO_LIST = qv::kMainDialogId,
    IDD_AUDIO_PLAYER,
    IDD_AUDIO_EQ_SETTING,
    IDD_AUDIO_LYRIC,
};

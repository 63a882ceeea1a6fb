// What the whole player process shares: its texts and images, the sync event of background play, the
// engine's notification message and how the start asked for the last played file.
#pragma once

#include "platform/kernel/handle.h"
#include "skeleton/program.h"

#include <array>
#include <string_view>

/// The player's texts and resource library; the program skeleton owns them.
inline CQV_IniW& g_AdoPlyLangIni = g_AppLangIni;
inline HMODULE& g_hAdoPlyResDLL = g_hAppResDLL;

/// The captions of a song's artist, album, genre and year: keys of [ADOPLY] in the player's texts.
inline constexpr std::array<std::string_view, 4> kTagCaptionKeys = {"TAG_ARTIST", "TAG_ALBUM", "TAG_GENRE", "TAG_YEAR"};

/// "AudioBkgndPlaySyncEvent": signalled when the browser has paused for background play, and at exit.
inline HANDLE g_hBkgndPlaySyncEvent = nullptr;
inline constexpr std::u16string_view kBkgndPlaySyncEventName = u"AudioBkgndPlaySyncEvent";

/// The media engine's notifications come under this message.
extern const UINT g_uNtdvNotifyMsg;

enum PLAY_LAST_PATH : WORD {
    PLAY_LAST_NONE,
    /// The start asked for the last played file.
    PLAY_LAST_ASKED,
    /// The browser has handed the request on to the play screen.
    PLAY_LAST_HANDED_ON,
};
inline WORD g_nPlayLastPath = PLAY_LAST_NONE;

/// The title that a second start finds the running player by.
inline constexpr std::u16string_view kAudioListDlgTitle = u"CQV_AudioListDlg";
/// The command line that asks for the last played file.
inline constexpr std::u16string_view kLastAccess = u"LAST_ACCESS";

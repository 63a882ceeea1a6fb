// The radio dialog's own messages. The numbers are fixed: other programs and the layout's button table use them.
#pragma once

#include "apppub/pub/pub_constants.h"
#include "platform/types.h"

enum FMPLY_MESSAGE : UINT {
    WM_FMPLY_CHANNEL_LIST = 32869,
    WM_FMPLY_CONSOLE = 32870,
    WM_FMPLY_AUTO_SEARCH = 32879,
    WM_FMPLY_MANUAL_SEARCH = 32880,
    WM_FMPLY_RECORD = 32881,
    WM_FMPLY_RECORD_END = 32882,
    WM_FMPLY_DELETE_CHANNEL = 32883,
    WM_FMPLY_TUNE_UP = 32884,
    WM_FMPLY_TUNE_DOWN = 32885,
    WM_FMPLY_PREV_CHANNEL = 32886,
    WM_FMPLY_NEXT_CHANNEL = 32887,
    WM_FMPLY_REGION = 32888,
    WM_FMPLY_TO_BKGND = 32889,
    WM_FMPLY_TRANS_FREQ = 32890,
    WM_FMPLY_ERROR_MSG = 32892,
    WM_FMPLY_REC_DATA = 32899,
    /// From the search: wParam a frequency, lParam 1 for a station to store, 0 for progress. (0, 0) shows the first
    /// channel.
    WM_FMPLY_STATION_FOUND = 32900,
    WM_FMPLY_SEARCH_END = 32901,
};
static_assert(WM_FMPLY_CHANNEL_LIST == 32869);
static_assert(WM_FMPLY_CONSOLE == 32870); // the console's container
static_assert(WM_FMPLY_AUTO_SEARCH == 32879);
static_assert(WM_FMPLY_MANUAL_SEARCH == 32880);
static_assert(WM_FMPLY_RECORD == 32881);
static_assert(WM_FMPLY_RECORD_END == 32882);
static_assert(WM_FMPLY_DELETE_CHANNEL == 32883);
static_assert(WM_FMPLY_TUNE_UP == 32884);
static_assert(WM_FMPLY_TUNE_DOWN == 32885);
static_assert(WM_FMPLY_PREV_CHANNEL == 32886);
static_assert(WM_FMPLY_NEXT_CHANNEL == 32887);
static_assert(WM_FMPLY_REGION == 32888);
static_assert(WM_FMPLY_TO_BKGND == 32889);
static_assert(WM_FMPLY_TRANS_FREQ == 32890);
static_assert(WM_FMPLY_ERROR_MSG == 32892);
static_assert(WM_FMPLY_REC_DATA == 32899);
static_assert(WM_FMPLY_STATION_FOUND == 32900);
static_assert(WM_FMPLY_SEARCH_END == 32901);

/// wParam of WM_FMPLY_REGION: pop the menu, or change to the region at index lParam of REGION_LIST.
inline constexpr WPARAM kRegionMenu = 0;
inline constexpr WPARAM kRegionChosen = 20;

/// lParam of WM_PUB_CLOSE_WND: another program stops the radio; the user leaves it; the system returns home.
inline constexpr LPARAM kClosePlain = 0;
inline constexpr LPARAM kCloseByUser = 1;
inline constexpr LPARAM kCloseToDesktop = 2;

/// lParam of WM_PUB_POP_PUB_DLG for the radio's own volume pop-up, which the volume button and key ask for.
inline constexpr LPARAM kVolumeDialog = PUB_DLG_OWN_VOLUME;

/// wParam of WM_FMPLY_ERROR_MSG.
enum FMPLY_ERROR : WPARAM { kOpenFmFailed, kInsertEarphone, kStartRecordFail };

// The recorder dialog's own messages.
#pragma once

#include "apppub/pub/pub_constants.h"
#include "platform/types.h"

enum ADOREC_MESSAGE : UINT {
    WM_ADOREC_FILE_LIST = 32870,
    /// The console's own notifications, for its redraws.
    WM_ADOREC_CONSOLE = 32871,
    WM_ADOREC_QUALITY = 32879,
    WM_ADOREC_RECORD = 32880,
    WM_ADOREC_PLAY = 32883,
    /// lParam not 0: without messages.
    WM_ADOREC_STOP = 32886,
    WM_ADOREC_SORT = 32889,
    WM_ADOREC_DELETE = 32890,
    WM_ADOREC_ATTRIBUTE = 32891,
    WM_ADOREC_SEEK = 32899,
    WM_ADOREC_REC_DATA = 32900,
};
static_assert(WM_ADOREC_FILE_LIST == 32870);
static_assert(WM_ADOREC_QUALITY == 32879);
static_assert(WM_ADOREC_RECORD == 32880);
static_assert(WM_ADOREC_PLAY == 32883);
static_assert(WM_ADOREC_STOP == 32886);
static_assert(WM_ADOREC_SORT == 32889);
static_assert(WM_ADOREC_DELETE == 32890);
static_assert(WM_ADOREC_ATTRIBUTE == 32891);
static_assert(WM_ADOREC_SEEK == 32899);
static_assert(WM_ADOREC_REC_DATA == 32900);

/// lParam of WM_PUB_CLOSE_WND, as for the radio.
inline constexpr LPARAM kClosePlain = 0;
inline constexpr LPARAM kCloseByUser = 1;
inline constexpr LPARAM kCloseToDesktop = 2;

/// lParam of WM_PUB_POP_PUB_DLG for the recorder's own volume pop-up, which the volume button and key ask for.
inline constexpr LPARAM kVolumeDialog = PUB_DLG_OWN_VOLUME;

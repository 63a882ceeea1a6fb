// The pictures of Res_VideoPlayer.dll. A button's normal picture is followed by its lit one.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_VDO_UNDECODED = 4001;  ///< a video in the list, when the skin has no icon file
inline constexpr UINT IDB_VDO_EMPTY_LIST = 4002; ///< in the middle of a folder without videos
inline constexpr UINT IDB_VDO_EXIT = 4111;
inline constexpr UINT IDB_VDO_PLAYING = 4121; ///< also the play button's "play" face
inline constexpr UINT IDB_VDO_STOPPED = 4123;
inline constexpr UINT IDB_VDO_PAUSED = 4125; ///< also the play button's "pause" face
inline constexpr UINT IDB_VDO_SEEK_PREV = 4131;
inline constexpr UINT IDB_VDO_SEEK_NEXT = 4133;
/// The second play screen's seek buttons change the rate instead.
inline constexpr UINT IDB_VDO_RATE_UP = 4135;
inline constexpr UINT IDB_VDO_RATE_DOWN = 4137;
inline constexpr UINT IDB_VDO_PREV_FILE = 4141;
inline constexpr UINT IDB_VDO_NEXT_FILE = 4143;
/// The file buttons' faces while there is no other video to go to.
inline constexpr UINT IDB_VDO_PREV_FILE_DISABLED = 4145;
inline constexpr UINT IDB_VDO_NEXT_FILE_DISABLED = 4146;
inline constexpr UINT IDB_VDO_CAPTURE = 4151;
inline constexpr UINT IDB_VDO_FM_TRANS = 4153;
/// The second play screen's capture button plays a sound.
inline constexpr UINT IDB_VDO_SOUND_EFFECT = 4155;
inline constexpr UINT IDB_VDO_REPEAT_NONE = 4171; ///< then one pair for each REPEAT_MODE
inline constexpr UINT IDB_VDO_FIT_STRETCH = 4191;
inline constexpr UINT IDB_VDO_FIT_KEEP_ASPECT = 4193;
inline constexpr UINT IDB_VDO_FIT_OTHER = 4195;
inline constexpr UINT IDB_VDO_TVOUT = 4211;
inline constexpr UINT IDB_VDO_BALANCE = 4231;
inline constexpr UINT IDB_VDO_BALANCE_STEREO = 4233; ///< then left and right
inline constexpr UINT IDB_VDO_TIME_PLAY = 4241;
inline constexpr UINT IDB_VDO_SUBTITLE_OFF = 4245;
inline constexpr UINT IDB_VDO_PROG_THUMB = 4251;
inline constexpr UINT IDB_VDO_PROG_TRACK = 4252;
inline constexpr UINT IDB_VDO_PROG_FILL = 4253;
inline constexpr UINT IDB_VDO_PROG_TEXT = 4261;
inline constexpr UINT IDB_VDO_SUBTITLE_BIG = 4281; ///< then middle and small
inline constexpr UINT IDB_VDO_MENU = 4321;
inline constexpr UINT IDB_VDO_PREV_DIR = 4401;
inline constexpr UINT IDB_VDO_FILE_DELETE = 4427;
inline constexpr UINT IDB_VDO_FILE_RENAME = 4429;
inline constexpr UINT IDB_VDO_FILE_ATTRIBUTE = 4431;

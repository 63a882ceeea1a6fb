// The entry points of the playback engine, which MediaLib_Load binds. Programs use CQV_AudioAPI and
// CQV_VideoAPI instead.
#pragma once

#include "apppub/media/entry_point.h"
#include "platform/engines/playback/ntdv.h"

inline qv::EntryPoint<decltype(NTDV_Init)> g_pNTDV_INIT{"NTDV_Init"};
inline qv::EntryPoint<decltype(NTDV_UnInit)> g_pNTDV_UNINIT{"NTDV_UnInit"};
inline qv::EntryPoint<decltype(NTDV_GetFileType)> g_pNTDV_GETFILETYPE{"NTDV_GetFileType"};
inline qv::EntryPoint<decltype(NTDV_PlayFile), NTDV_RESULT_NO_RESOURCE> g_pNTDV_PLAYFILE{"NTDV_PlayFile"};
inline qv::EntryPoint<decltype(NTDV_GetNotify), NTDV_NOTIFY_NONE> g_pNTDV_GETNOTIFY{"NTDV_GetNotify"};
inline qv::EntryPoint<decltype(NTDV_SetAudioLangIndex)> g_pNTDV_SETAUDIOLANGINDEX{"NTDV_SetAudioLangIndex"};
inline qv::EntryPoint<decltype(NTDV_SetSubpicLangIndex)> g_pNTDV_SETSUBPICLANGINDEX{"NTDV_SetSubpicLangIndex"};
inline qv::EntryPoint<decltype(NTDV_GetCurAudioLangIndex)> g_pNTDV_GETCURAUDIOLANGINDEX{"NTDV_GetCurAudioLangIndex"};
inline qv::EntryPoint<decltype(NTDV_GetCurSubpicLangIndex)> g_pNTDV_GETCURSUBPICLANGINDEX{"NTDV_GetCurSubpicLangIndex"};
inline qv::EntryPoint<decltype(NTDV_SetSubtitleFontSize)> g_pNTDV_SETSUBTITLEFONTSIZE{"NTDV_SetSubtitleFontSize"};
inline qv::EntryPoint<decltype(NTDV_SetSubtitleFontColor)> g_pNTDV_SETSUBTITLEFONTCOLOR{"NTDV_SetSubtitleFontColor"};
inline qv::EntryPoint<decltype(NTDV_SetSubtitleTimeOffset)> g_pNTDV_SETSUBTITLETIMEOFFSET{"NTDV_SetSubtitleTimeOffset"};
inline qv::EntryPoint<decltype(NTDV_SetSubtitleTextInPicture)> g_pNTDV_SETSUBTITLETEXTINPICTURE{
    "NTDV_SetSubtitleTextInPicture"};
inline qv::EntryPoint<decltype(NTDV_GetSubtitleText)> g_pNTDV_GETSUBTITLETEXT{"NTDV_GetSubtitleText"};
inline qv::EntryPoint<decltype(NTDV_GetFileinfo)> g_pNTDV_GETFILEINFO{"NTDV_GetFileinfo"};
inline qv::EntryPoint<decltype(NTDV_SetPlayWindowPos)> g_pNTDV_SETPLAYWINDOWPOS{"NTDV_SetPlayWindowPos"};
inline qv::EntryPoint<decltype(NTDV_ShowPlayWindow)> g_pNTDV_SHOWPLAYWINDOW{"NTDV_ShowPlayWindow"};
inline qv::EntryPoint<decltype(NTDV_Play)> g_pNTDV_PLAY{"NTDV_Play"};
inline qv::EntryPoint<decltype(NTDV_Pause)> g_pNTDV_PAUSE{"NTDV_Pause"};
inline qv::EntryPoint<decltype(NTDV_Stop)> g_pNTDV_STOP{"NTDV_Stop"};
inline qv::EntryPoint<decltype(NTDV_GetDuration)> g_pNTDV_GETDURATION{"NTDV_GetDuration"};
inline qv::EntryPoint<decltype(NTDV_GetCurrentPosition)> g_pNTDV_GETCURRENTPOSITION{"NTDV_GetCurrentPosition"};
inline qv::EntryPoint<decltype(NTDV_SetCurrentPosition)> g_pNTDV_SETCURRENTPOSITION{"NTDV_SetCurrentPosition"};
inline qv::EntryPoint<decltype(NTDV_SetAudioEffect)> g_pNTDV_SETAUDIOEFFECT{"NTDV_SetAudioEffect"};
inline qv::EntryPoint<decltype(NTDV_EnableWaveData)> g_pNTDV_ENABLEWAVEDATA{"NTDV_EnableWaveData"};
inline qv::EntryPoint<decltype(NTDV_GetWaveData)> g_pNTDV_GETWAVEDATA{"NTDV_GetWaveData"};
inline qv::EntryPoint<decltype(NTDV_GetVideoThumbnail)> g_pNTDV_GETVIDEOTHUMBNAIL{"NTDV_GetVideoThumbnail"};
inline qv::EntryPoint<decltype(NTDV_GetVersion)> g_pNTDV_GETVERSION{"NTDV_GetVersion"};

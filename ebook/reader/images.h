// The pictures of Res_EBook.dll. Each id is a button's normal picture; the next one is the lit picture
// and, where a button can be disabled, the one after that is dimmed.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_EBK_LIST_SETTING = 4001;
inline constexpr UINT IDB_EBK_EDIT = 4003;
inline constexpr UINT IDB_EBK_NEW_FOLDER = 4005;
inline constexpr UINT IDB_EBK_NEW_NOTEBOOK = 4007;
inline constexpr UINT IDB_EBK_WATERMARK = 4011;        ///< no button: it marks a preview without a text
inline constexpr UINT IDB_EBK_EMPTY_NOTES = 4012;      ///< no button: it fills a notebook folder without notes
inline constexpr UINT IDB_EBK_EMPTY_BOOKS = 4013;      ///< no button: it fills a folder without books
inline constexpr UINT IDB_EBK_NOTE_WATERMARK = 4014;   ///< no button: it marks a note without a text
inline constexpr UINT IDB_EBK_FOLDER_WATERMARK = 4015; ///< no button: it marks a folder in the preview
inline constexpr UINT IDB_EBK_PREV_DIR = 4101;         ///< has no lit picture
inline constexpr UINT IDB_EBK_EXIT = 4111;
inline constexpr UINT IDB_EBK_ROTATE = 4113;
inline constexpr UINT IDB_EBK_PREV_FILE = 4121;
inline constexpr UINT IDB_EBK_NEXT_FILE = 4123;
inline constexpr UINT IDB_EBK_BOOKMARK = 4131;
inline constexpr UINT IDB_EBK_GOTO = 4141;
inline constexpr UINT IDB_EBK_SETTING = 4143;
inline constexpr UINT IDB_EBK_MUSIC_PAUSE = 4151;
inline constexpr UINT IDB_EBK_MUSIC_PLAY = 4153;
inline constexpr UINT IDB_EBK_OPEN_BM = 4161;
inline constexpr UINT IDB_EBK_SAVE_BM = 4164;
inline constexpr UINT IDB_EBK_PREV_PAGE = 4181;
inline constexpr UINT IDB_EBK_NEXT_PAGE = 4183;
inline constexpr UINT IDB_EBK_ZOOM_IN = 4191;
inline constexpr UINT IDB_EBK_ZOOM_OUT = 4193;
inline constexpr UINT IDB_EBK_MENU = 4321;

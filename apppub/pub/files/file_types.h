// The kinds of file that the system tells apart, and the records and results of file management.
#pragma once

#include "platform/kernel/clock.h"

#include <string>

/// The kind of a file, and the filter of a scan.
enum FILE_TYPE : UINT {
    /// As a filter, every kind but FILE_TYPE_DATA; as a result, no known kind.
    FILE_TYPE_ALL,
    FILE_TYPE_FOLDER,
    FILE_TYPE_VIDEO,
    FILE_TYPE_AUDIO,
    FILE_TYPE_PICTURE,
    FILE_TYPE_TEXT,
    FILE_TYPE_EXE,
    FILE_TYPE_NOTEBOOK,
    FILE_TYPE_FLASH,
    /// The system's own files, such as bookmarks.
    FILE_TYPE_DATA,
};

enum FILE_TYPE_ICON : UINT {
    FILE_ICON_NONE = 0,
    FILE_ICON_FOLDER = 1,
    FILE_ICON_VIDEO = 2,
    FILE_ICON_AUDIO = 3,
    FILE_ICON_PICTURE = 4,
    FILE_ICON_TEXT = 5,
    FILE_ICON_EXE = 6,
    FILE_ICON_NOTEBOOK = 7,
    FILE_ICON_FLASH = 8,
    FILE_ICON_EPUB = 9,
    FILE_ICON_HTML = 10,
    FILE_ICON_PDF = 11,
    FILE_ICON_DOC = 12,
    FILE_ICON_XLS = 13,
    FILE_ICON_PPT = 14,
    FILE_ICON_COUNT = 15,
};

enum FILE_SORT_TYPE : UINT {
    FILE_SORT_NONE,
    FILE_SORT_BY_NAME,
    FILE_SORT_BY_TIME,
    FILE_SORT_BY_EXT,
    FILE_SORT_BY_SIZE
};

struct QV_FILE_DATA {
    FILE_TYPE FileType = FILE_TYPE_ALL;
    FILE_TYPE_ICON FileTypeIcon = FILE_ICON_NONE;
    /// In a recursive list, the path from the list's folder.
    std::u16string FileName;
    DWORD Attributes = 0;
    FILETIME CreationTime;
    FILETIME LastWriteTime;
    std::uint64_t Size = 0;
};

enum FILMNG_ERROR_TYPE : UINT {
    FILMNG_NO_ERROR,
    FILE_NAME_IS_EMPTY,
    FILE_NAME_EXIST,
    FILE_NOT_EXIST,
    FOLDER_NAME_IS_EMPTY,
    FOLDER_NAME_EXIST,
    FOLDER_NOT_EXIST,
    DISK_FULL,
    /// A rename to the same name: nothing to report.
    FILMNG_SAME_NAME,
    OPERATE_FAILED,
};

enum FILE_TIME_FORMAT {
    FILE_TIME_DATE,            ///< 2026-12-26
    FILE_TIME_SHORT_DATE,      ///< 26-12-26
    FILE_TIME_DATE_TIME,       ///< 2026-12-26 09:41:00
    FILE_TIME_SHORT_DATE_TIME, ///< 26-12-26 09:41:00
};

/// The programs that remember the folder they listed last.
enum RESET_LAST_DIR_APP : UINT {
    RESET_LAST_DIR_FILMNG = 0,
    RESET_LAST_DIR_VDOPLY = 1,
    RESET_LAST_DIR_PICBRW = 3,
    RESET_LAST_DIR_EBOOK = 4,
    RESET_LAST_DIR_APP_COUNT = 6,
};

/// Where the desktop asks such a program to start next time.
enum RESET_LAST_DIR_REQUEST : UINT {
    RESET_LAST_DIR_NONE,
    RESET_LAST_DIR_TO_SD_CARD,
    RESET_LAST_DIR_TO_USB_DISK,
    RESET_LAST_DIR_TO_ROOT,
};

/// How a list row shows a file's size and date beside its name.
struct FILE_COLUMNS {
    enum Mode { NameOnly, FocusedRow, EveryRow };

    int mode = NameOnly;
    int gap = 0;
    int sizeWidth = 0;
    int dateWidth = 0;
};

// What the picture browser remembers between runs, in [APP_SETTING] of PicBrwSet.ini: the order of
// the list, how the slide show moves from picture to picture, and where the user was.
#pragma once

#include "core/graphics/slide_types.h"

#include <array>
#include <string>

/// The values of PLAY_SEQU.
enum PICBRW_PLAY_SEQU : DWORD { PLAY_SEQU_SORTED = 0, PLAY_SEQU_REVERSED = 1, PLAY_SEQU_RANDOM = 2 };

/// The elements of SLIDE_PARAM.
enum PICBRW_SLIDE_PARAM : std::size_t { SLIDE_PARAM_TYPE, SLIDE_PARAM_DIR, SLIDE_PARAM_SPEED };

struct PICBRW_APP_SETTING {
    static constexpr std::u16string_view kFileName = u"PicBrwSet.ini";
    /// Of the texts of the two paths.
    static constexpr std::size_t kLongestPath = 260;

    DWORD SORT_TYPE = 0; ///< FILE_SORT_TYPE
    std::array<DWORD, 3> SLIDE_PARAM{};
    DWORD PLAY_SEQU = 0;
    DWORD ROTATE_SEQU = 0;
    DWORD MIRROR_FLAG = 0;
    DWORD STAY_TIME_ID = 0;
    LONG AUTO_PLAY = 0;
    DWORD FIT_MODE = 0;
    std::u16string LAST_LIST_DIR;
    std::u16string LAST_PLAY_PATH;

    /// Milliseconds that a picture of the slide show stays.
    DWORD StayTime() const;

    friend bool operator==(const PICBRW_APP_SETTING&, const PICBRW_APP_SETTING&) = default;
};

inline PICBRW_APP_SETTING g_PicBrwSet;

/// Reads the user's file, or with `useDefault` only the factory's; with neither, the built-in values.
/// Gives false only without a record.
bool PicBrw_LoadAppSetting(PICBRW_APP_SETTING* settings, bool useDefault = false);
/// Forgets the paths that lie on the system volume. False when the file could not be written.
bool PicBrw_SaveAppSetting(PICBRW_APP_SETTING& settings);

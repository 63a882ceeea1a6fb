// The numbers of new pictures and videos: DSC0000.jpg to DSC9999.jpg and VID0000.mp4 to VID9999.mp4.
// The caller says which names are taken; the count of files is that of the folder's list.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string>
#include <string_view>

inline constexpr DWORD kCaptureNumberLimit = 10000;
inline constexpr std::u16string_view kPhotoPattern = u"DSC%04d.jpg";
inline constexpr std::u16string_view kVideoPattern = u"VID%04d.mp4";
inline constexpr std::u16string_view kPhotoPrefix = u"DSC";

/// What the numbering needs to know of a folder's list.
struct CaptureNames {
    std::u16string_view pattern;
    int fileCount = 0;
    /// Whether a file of that name is there.
    std::function<bool(std::u16string_view)> taken;

    std::u16string Name(DWORD number) const;
    bool IsFree(DWORD number) const { return !taken(Name(number)); }
};

/// The first free number from `index` on, else from 0; `limit` when there is none, or when the list is full.
/// An index equal to the limit starts from the count of files.
void CalculateFileName(DWORD& index, DWORD limit, const CaptureNames& names);

/// The first of `count` free numbers in a row, searched as CalculateFileName does; `index` then follows
/// the run. Gives `limit` when no run fits below `limit` - `count`.
DWORD CalculateMultiFileName(DWORD& index, DWORD count, DWORD limit, const CaptureNames& names);

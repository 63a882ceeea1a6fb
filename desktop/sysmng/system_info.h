// The settings page that tells about the device and its storages, and leads to the firmware upgrade.
// SYSINFO_FLAG says which lines it has.
#pragma once

#include "desktop/settings/page.h"

#include <optional>

/// The elements of SYSINFO_FLAG; 0 leaves each line out.
enum SYSINFO_LINE : UINT {
    SYSINFO_MANUFACTURER,
    SYSINFO_PRODUCT,
    SYSINFO_HARDWARE,
    SYSINFO_SOFTWARE,
    SYSINFO_INTERNAL_STORAGE,
    SYSINFO_MEMORY_CARD,
    SYSINFO_UPGRADE,
};
/// Bits of element SYSINFO_SOFTWARE: what the software line names besides the version.
enum SYSINFO_SOFTWARE_BIT : BYTE {
    SYSINFO_MEDIA_ENGINE = 0x02,
    SYSINFO_CAMERA_ENGINE = 0x04,
    SYSINFO_BUILD_DATE = 0x10,
};

class CQV_SystemInfo : public qv::desktop::SettingsPage {
public:
    explicit CQV_SystemInfo(CQV_SysManageDlg& dialog);

    /// The capacity on the box, for a flash disk of which the user gets `realTotal` bytes. `nandSize` is that
    /// capacity in megabytes or, below 256, the gigabytes of which it is a multiple; 0 for none.
    static std::uint64_t NominalSize(std::uint64_t realTotal, DWORD nandSize);

    /// What the page holds: lines of text, gaps between their groups, and the upgrade button.
    struct Rows {
        int lines = 0;
        int gaps = 0;
        bool button = false;
    };
    /// The height of a line that lets all the rows fit the page, never more than the layout's and never so
    /// little that the text would not fit.
    static int LineHeight(const Rows& rows);
    /// From the top of the page to the end of its last row.
    static int PageHeight(const Rows& rows, int line);

private:
    void AddRows() override;
    static qv::desktop::Captions Identity();
    static qv::desktop::Captions InternalStorage();
    static std::optional<qv::desktop::Captions> MemoryCard();
    /// One line of text from `left`, in the skin's plain text colour: these are the facts the page is for.
    void AddLine(std::u16string_view text, int left, int height);
};

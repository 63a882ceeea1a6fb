// The settings page that tells about the device and its storages, and leads to the firmware upgrade.
// SYSINFO_FLAG says which lines it has.
#pragma once

#include "desktop/settings/page.h"

class CQV_SystemInfo : public qv::desktop::SettingsPage {
public:
    explicit CQV_SystemInfo(CQV_SysManageDlg& dialog);

    /// The capacity on the box, for a flash disk of which the user gets `realTotal` bytes. `nandSize` is that
    /// capacity in megabytes or, below 256, the gigabytes of which it is a multiple; 0 for none.
    static std::uint64_t NominalSize(std::uint64_t realTotal, DWORD nandSize);

private:
    void AddRows() override;
    void AddIdentity();
    void AddInternalStorage();
    void AddMemoryCard();
    void AddBlock(const qv::desktop::Captions& lines);
};

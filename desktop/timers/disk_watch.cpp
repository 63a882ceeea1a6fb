#include "desktop/timers/disk_watch.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "platform/window/enumerate.h"

namespace qv::desktop {
namespace {

/// The reader's list and the desktop's shelf share a title.
constexpr std::u16string_view kFileLists[] = {u"CQV_FileMngDlg", u"CQV_AudioListDlg", u"CQV_VideoListDlg",
                                              u"CQV_PicListDlg", u"CQV_EBookListDlg", u"CQV_FileSelDlg"};

std::array<int, EXT_STORAGE_COUNT> CountDisks()
{
    return {CQV_FileManage::GetSdCardDiskNum(), CQV_FileManage::GetUsbMasterDiskNum()};
}

void TellLists(EXT_STORAGE storage, bool attached)
{
    for (const std::u16string_view title : kFileLists) {
        for (const HWND window : FindWindows(title))
            PostMessage(window, WM_PUB_EXT_STORAGE_ATTACH, attached, storage);
    }
}

/// Has the programs start on a disk that has come, unless that has gone again.
void SuggestStartFolder(EXT_STORAGE storage, int before, int now)
{
    for (LONG& request : g_AppSharedData.EXT_LIST_VALUES) {
        const bool toUsbDisk = request == RESET_LAST_DIR_TO_USB_DISK || request == RESET_LAST_DIR_TO_ROOT;
        if (storage == EXT_STORAGE_SD_CARD && now > before)
            request = RESET_LAST_DIR_TO_SD_CARD;
        else if (storage == EXT_STORAGE_USB_DISK && now > 0)
            request = now == 1 ? RESET_LAST_DIR_TO_USB_DISK : RESET_LAST_DIR_TO_ROOT;
        else if (storage == EXT_STORAGE_SD_CARD ? request == RESET_LAST_DIR_TO_SD_CARD : toUsbDisk)
            request = RESET_LAST_DIR_NONE;
    }
}

} // namespace

void DiskWatch::Watch(EXT_STORAGE storage, int rounds)
{
    m_rounds[storage] = rounds;
    CheckDiskList();
}

void DiskWatch::CheckDiskList()
{
    if (m_rounds == decltype(m_rounds){})
        return;
    const auto before = CountDisks();
    CQV_FileManage().Load(u"\\*.*", FILE_TYPE_ALL, FILE_SORT_NONE);
    const auto now = CountDisks();
    // The shared count is any program's: one that has listed the root meanwhile hides the change.
    auto was = before;
    for (const EXT_STORAGE storage : {EXT_STORAGE_SD_CARD, EXT_STORAGE_USB_DISK}) {
        if (m_rounds[storage] != 0 && before[storage] == now[storage])
            was[storage] = m_seen[storage];
    }
    Log("CQV_DsktpDlg:: CheckDiskList: SD: %d ==> %d, UDISK: %d ==> %d\r\n", was[EXT_STORAGE_SD_CARD],
        now[EXT_STORAGE_SD_CARD], was[EXT_STORAGE_USB_DISK], now[EXT_STORAGE_USB_DISK]);

    for (const EXT_STORAGE storage : {EXT_STORAGE_SD_CARD, EXT_STORAGE_USB_DISK}) {
        if (m_rounds[storage] == 0)
            continue;
        --m_rounds[storage];
        m_seen[storage] = now[storage];
        if (now[storage] == was[storage])
            continue;
        m_rounds[storage] = 0;
        SuggestStartFolder(storage, was[storage], now[storage]);
        TellLists(storage, now[storage] > was[storage]);
    }
}

} // namespace qv::desktop

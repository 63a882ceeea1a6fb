#include "apppub/pub/library.h"

#include "apppub/pub/hardware/display_recovery.h"
#include "apppub/pub/startup/steps.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/skin_bitmaps.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "pubmemory/pub_memory.h"

#include <mutex>
#include <utility>

namespace qv::pub {
namespace {

constexpr DWORD kVersion = 20110526;

bool LoadFoldersAndSettings()
{
    const LogDelay delay;
    return LoadBootParam() && LoadPubSetting();
}

bool LoadSkin()
{
    if (LoadPubUiPath(g_PubSetting.UI_ID) && Core_LoadUI(CQV_Pub::GetUiPath(CUR_UI_DIR, u"CoreUI.ini"))
        && Core_LoadDsktpAlphaBmp(CQV_Pub::GetUiDir(ALPHABMP_DIR)) && LoadPubResLib() && LoadPubUI())
        return true;
    // No restore mends an installed skin, and with it still chosen the device would never start again.
    if (g_PubSetting.UI_ID >= CQV_Pub::GetSysUiNum()) {
        g_PubSetting.UI_ID = 0;
        CQV_Pub::SavePubSetting();
    }
    return false;
}

[[nodiscard]] bool InitPublicData()
{
    PubMem_Init();
    g_PubAlphaBmp = {};
    g_Section.ready = LoadFoldersAndSettings() && LoadConfig() && LoadSkin() && SetCoreParam();
    if (!g_Section.ready) {
        CQV_Upgrade::UpgradeAppFromBackup();
        return false;
    }
    CQV_Pub::LoadDsktpBkgnd(g_PubSetting.DSKTP_BKGND_PIC_ID);
    ApplyPubSetting();
    return true;
}

void FreePublicData()
{
    Log("Free all the public data!\r\n");
    g_Section.ready = false;
    Core_ReleaseAlphaBmp();
    CQV_Pub::FreeDsktpBkgndMem();
    for (BitmapData& bitmap : g_PubAlphaBmp)
        AlphaBitmap_Release(bitmap, PubMem_Free);
    g_pPubLangIni->Close();
    g_AppSharedData.PUB_RES_LOADED = false;
}

} // namespace
} // namespace qv::pub

using namespace qv::pub;

qv::AppPubLibrary::AppPubLibrary()
{
    Log("Tick AppPub: %d\r\n", GetTickCount());
    Log("QV_AppPub.dll initializing! VERSION: %d_%s\r\n", kVersion, __DATE__);

    const std::lock_guard lock(LibraryAttachMutex());
    if (g_Section.ready) {
        // Without its images the program still runs.
        if (LoadPubResLib())
            BindCoreLibrary();
        Log("QV_AppPub.dll already has been initialized!\r\n");
    } else if (InitPublicData()) {
        ResetDisplay();
    } else {
        return;
    }
    ++g_AppSharedData.ATTACH_COUNT;
    m_attached = true;
}

qv::AppPubLibrary::~AppPubLibrary()
{
    if (g_hPubResDLL)
        FreeLibrary(std::exchange(g_hPubResDLL, nullptr));
    if (!m_attached)
        return;

    Log("QV_AppPub.dll terminating!\r\n");
    const std::lock_guard lock(LibraryAttachMutex());
    if (--g_AppSharedData.ATTACH_COUNT == 0)
        FreePublicData();
}

DWORD CQV_Pub::GetVersion()
{
    return kVersion;
}

void CQV_Pub::ComInit(bool on)
{
    static std::atomic<bool> state = false;
    if (state.exchange(on) != on)
        qv::Log(on ? "CQV_Pub::ComInit: Current state: %d!\r\n" : "CQV_Pub::ComUnInit: Current state: %d!\r\n", on);
}

bool CQV_Pub::SwitchUI(UINT newUiId)
{
    qv::Log("CQV_Pub::SwitchUI: NewUiID: %d!\r\n", newUiId);
    const std::lock_guard lock(qv::LibraryAttachMutex());
    FreePublicData();
    return InitPublicData();
}

// Loads what all programs draw with: the public texts and images, and the desktop's picture.
#include "apppub/pub/startup/steps.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/skin_bitmaps.h"
#include "core/util/log.h"
#include "platform/graphics/display.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "pubmemory/pub_memory.h"

#include <mutex>
#include <utility>

HMODULE g_hPubResDLL = nullptr;

namespace {

void LogPoolUse()
{
    qv::Log("PubRam: %d blocks of %d free, block size: %d!\r\n", PubMem_GetFreedBlock(), PubMem_GetTotalBlock(),
            PubMem_GetBlockSize());
}

void LoadPublicBitmap(PUB_ABMP_ID id)
{
    const std::u16string path = qv::Format(u"%s%s.%s", CQV_Pub::GetUiDir(ALPHABMP_DIR), PUB_ABMP_NAME_LIST[id], "abm");
    // A skin may well do without these, so the backup is not searched for them.
    if (id == PUB_ABMP_CONSOLE_BKGND || id == PUB_ABMP_DIALOG_BKGND_ROTATE || id == PUB_ABMP_TOOLBOX_BKGND)
        AlphaBitmap_LoadFromFile(g_PubAlphaBmp[id], path, PubMem_Malloc);
    else
        CQV_Upgrade::LoadAlphaBitmapFromFile(g_PubAlphaBmp[id], path, PubMem_Malloc);
}

bool AllocateDesktopBuffer(std::size_t size)
{
    APP_SHARED_DATA& shared = g_AppSharedData;
    void* const buffer = NVT_Allocate(size);
    if (!qv::Succeeded(buffer != nullptr,
                       "LoadDsktpBkgnd: WARNING: s_DsktpAlphaBmp Core_NvtAllocate(%d x %d x %d) failed!\r\n",
                       g_PubUI.LCD.SIZE.cx, g_PubUI.LCD.SIZE.cy, g_PubUI.COM.DSKTP_PIC_DEEP))
        return false;
    const auto address = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(buffer));
    if (!qv::Succeeded(ExtEscape(ESC_PHYSICAL_ADDRESS, &address, &shared.DSKTP_BKGND_PHYS) >= 1,
                       "LoadDsktpBkgnd: ExtEscape(PHYSICAL_ADDR: %d) failed!\r\n", ESC_PHYSICAL_ADDRESS)) {
        NVT_Free(buffer);
        return false;
    }
    qv::Log("LoadDsktpBkgnd: NvtAllocateAddr: 0x%x ==> PhyAddr: 0x%x!\r\n", address, shared.DSKTP_BKGND_PHYS);
    shared.DSKTP_BKGND_BMP = {};
    shared.DSKTP_BKGND_ADDR = buffer;
    shared.DSKTP_BKGND_ALLOC = false;
    return true;
}

bool LoadPicture(std::u16string_view name, std::size_t room)
{
    return AlphaBitmap_LoadFromBmpFile(g_AppSharedData.DSKTP_BKGND_BMP, CQV_Pub::GetUiPath(DSKTP_PIC_DIR, name),
                                       nullptr, room);
}

/// One that is missing or damaged is restored, or else gives way to the first.
bool LoadSkinPicture(UINT picId, std::size_t room)
{
    const std::u16string name = qv::Format(u"Desktop_Def_Bkgnd%02d.bmp", picId);
    if (LoadPicture(name, room)
        || (CQV_Upgrade::RestoreFile(CQV_Pub::GetUiPath(DSKTP_PIC_DIR, name)) && LoadPicture(name, room)))
        return true;
    qv::Log("LoadDsktpBkgnd: WARNING: Load pic(%d) failed, auto use the first one!\r\n", picId);
    return picId != 0 && LoadSkinPicture(0, room);
}

} // namespace

bool qv::pub::LoadPubResLib()
{
    Log("Loading public res lib!\r\n");
    if (g_hPubResDLL)
        FreeLibrary(g_hPubResDLL);
    g_hPubResDLL = CQV_Upgrade::LoadResLibrary(RES_DIR, u"Res_PubImages.dll");
    return g_hPubResDLL != nullptr;
}

bool CQV_Pub::LoadPubLangIni(UINT lang)
{
    const std::lock_guard lock(qv::LibraryAttachMutex());
    if (!CQV_Upgrade::OpenLangIniFile(lang, u"PublicLang.ini", *g_pPubLangIni)) {
        g_pPubLangIni->Close();
        return false;
    }
    LogPoolUse();
    return true;
}

void CQV_Pub::LoadPublicResource(bool all)
{
    const std::lock_guard lock(qv::LibraryAttachMutex());
    if (!g_pPubLangIni->IsValid())
        LoadPubLangIni(g_PubSetting.LANGUAGE_ID);
    // The desktop knows that it needs the tabs only once it has read its layout, long after the first call.
    for (UINT id = PUB_ABMP_TAB_TOP_BTN; all && id < PUB_ABMP_POPMENU_BKGND; ++id)
        if (!g_PubAlphaBmp[id].IsValid())
            LoadPublicBitmap(PUB_ABMP_ID{id});
    if (std::exchange(g_AppSharedData.PUB_RES_LOADED, true))
        return;

    Core_LoadOtherAlphaBmp(GetUiDir(ALPHABMP_DIR));
    for (UINT id = PUB_ABMP_POPMENU_BKGND; id < PUB_ABMP_NUM; ++id)
        if (id != PUB_ABMP_HANDWRITING_POINT || g_AppConfig.SUPPORT_HANDWRITING)
            LoadPublicBitmap(PUB_ABMP_ID{id});
    LogPoolUse();
}

bool CQV_Pub::LoadDsktpBkgnd(UINT picId)
{
    qv::Log("LoadDsktpBkgnd: %d!\r\n", picId);
    APP_SHARED_DATA& shared = g_AppSharedData;
    const std::size_t size = std::size_t{g_PubUI.COM.DSKTP_PIC_DEEP} * g_PubUI.LCD.SIZE.cx * g_PubUI.LCD.SIZE.cy;
    if (shared.DSKTP_BKGND_ALLOC && !AllocateDesktopBuffer(size))
        return false;

    BitmapData& picture = shared.DSKTP_BKGND_BMP;
    picture.Pixels = static_cast<BYTE*>(NVT_OpenCallerBuffer(shared.DSKTP_BKGND_PHYS, size));
    if (!qv::Succeeded(picture.Pixels != nullptr, "LoadDsktpBkgnd::NVT_OpenCallerBuffer(0x%x, %d) failed!\r\n",
                       shared.DSKTP_BKGND_PHYS, size))
        return false;
    const bool loaded = picId < g_PubUI.COM.DSKTP_PIC_NUM
                            ? LoadSkinPicture(picId, size)
                            : LoadPicture(u"Desktop_User_Bkgnd.bmp", size) || LoadSkinPicture(0, size);
    NVT_CloseCallerBuffer(picture.Pixels);
    // Also after a failure: other programs wait for the attempt, not for its success.
    shared.DSKTP_BKGND_LOADED = true;
    return loaded;
}

void CQV_Pub::FreeDsktpBkgndMem()
{
    APP_SHARED_DATA& shared = g_AppSharedData;
    shared.DSKTP_BKGND_BMP = {};
    NVT_Free(std::exchange(shared.DSKTP_BKGND_ADDR, nullptr));
    shared.DSKTP_BKGND_ALLOC = true;
    shared.DSKTP_BKGND_LOADED = false;
}

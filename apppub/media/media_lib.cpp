/*
 * Loads NTDV.dll on demand and binds its entry points, with loading and unloading serialised by
 * one mutex so that threads cannot mix the two. The handle is stored last on loading and cleared
 * before the module is freed, which lets other code ask without the lock whether the engine is
 * there. Unloading ends the playback while the entry points are still bound. Whether something
 * plays is answered from the flags that processes share, not from the engine.
 */
#include "apppub/media/media_lib.h"

#include "apppub/media/media_engine.h"
#include "apppub/media/media_state.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "platform/window/message.h"

#include <algorithm>
#include <mutex>

namespace {

// Loading fails if one of these fifteen is not found. The log format in LogMissingEntryPoints has
// one placeholder for each, so the two must grow together.
constexpr auto kRequired = std::to_array<qv::EntryPointBase*>({
    &g_pNTDV_INIT,
    &g_pNTDV_GETFILETYPE,
    &g_pNTDV_PLAYFILE,
    &g_pNTDV_GETNOTIFY,
    &g_pNTDV_GETFILEINFO,
    &g_pNTDV_SETPLAYWINDOWPOS,
    &g_pNTDV_SHOWPLAYWINDOW,
    &g_pNTDV_PLAY,
    &g_pNTDV_PAUSE,
    &g_pNTDV_STOP,
    &g_pNTDV_GETDURATION,
    &g_pNTDV_GETCURRENTPOSITION,
    &g_pNTDV_SETCURRENTPOSITION,
    &g_pNTDV_SETAUDIOEFFECT,
    &g_pNTDV_GETVERSION,
});
// An engine that lacks some of these is still loaded.
constexpr auto kOptional = std::to_array<qv::EntryPointBase*>({
    &g_pNTDV_UNINIT,
    &g_pNTDV_SETAUDIOLANGINDEX,
    &g_pNTDV_SETSUBPICLANGINDEX,
    &g_pNTDV_GETCURAUDIOLANGINDEX,
    &g_pNTDV_GETCURSUBPICLANGINDEX,
    &g_pNTDV_SETSUBTITLEFONTSIZE,
    &g_pNTDV_SETSUBTITLEFONTCOLOR,
    &g_pNTDV_SETSUBTITLETIMEOFFSET,
    &g_pNTDV_SETSUBTITLETEXTINPICTURE,
    &g_pNTDV_GETSUBTITLETEXT,
    &g_pNTDV_ENABLEWAVEDATA,
    &g_pNTDV_GETWAVEDATA,
    &g_pNTDV_GETVIDEOTHUMBNAIL,
});

/// The video player starts its files on a worker.
std::mutex s_loading;
// Written under s_loading but read without it by MediaLib_IsLoaded, hence atomic.
std::atomic<HMODULE> s_hNTDV = nullptr;

// Given nullptr, it takes the entry points back, so that none keeps an address in a module about
// to be freed.
void BindAll(HMODULE module)
{
    for (qv::EntryPointBase* entry : kRequired)
        entry->Bind(module);
    for (qv::EntryPointBase* entry : kOptional)
        entry->Bind(module);
}

void LogMissingEntryPoints()
{
    // Spreads the array into one argument per entry; a zero in the log marks the entry that was
    // not found.
    std::apply(
        [](const auto*... entries) {
            CQV_Pub::PrintToLogFile(APP_ID_PUBLIC,
                                    "---ASSERT---GetProcAddress from NTDV.dll failed: 0x%x, 0x%x, 0x%x, 0x%x, 0x%x,\r\n"
                                    "0x%x, 0x%x, 0x%x, 0x%x, 0x%x,\r\n0x%x, 0x%x, 0x%x, 0x%x, 0x%x\r\n",
                                    entries->Address()...);
        },
        kRequired);
}

} // namespace

bool MediaLib_Load(bool init)
{
    const std::lock_guard lock(s_loading);
    // A loaded engine is left as it is, so init counts only in the call that loads it.
    if (s_hNTDV)
        return true;
    qv::Log("Before LoadLibrary NTDV.dll\r\n");
    const HMODULE module = LoadLibrary(u"NTDV.dll");
    if (!qv::Succeeded(module != nullptr, APP_ID_PUBLIC, "---ASSERT---LoadLibrary NTDV.dll failed!\r\n"))
        return false;
    BindAll(module);
    // Checked before g_pNTDV_INIT runs, so that an incomplete engine is never started.
    if (!std::ranges::all_of(kRequired, &qv::EntryPointBase::Address)) {
        LogMissingEntryPoints();
        BindAll(nullptr);
        FreeLibrary(module);
        return false;
    }
    qv::Log("LoadLibrary NTDV.dll succeed: 0x%x\r\n", module);
    if (init)
        g_pNTDV_INIT();
    // Stored last: whoever sees the handle finds the entry points bound and the requested init
    // done.
    s_hNTDV = module;
    return true;
}

void MediaLib_UnLoad(bool unInit)
{
    const std::lock_guard lock(s_loading);
    if (!s_hNTDV)
        return;
    // Asked without notPaused, so a paused playback also has its flags cleared.
    if (MediaLib_IsPlaying()) {
        qv::media::PlaybackStopped();
        CQV_DeviceAPI::SwitchAudioSyncDevice(0);
    }
    // Whatever the flag says: another process may have cleared it while ours plays on.
    g_pNTDV_STOP();
    if (unInit)
        g_pNTDV_UNINIT();
    BindAll(nullptr);
    FreeLibrary(s_hNTDV.exchange(nullptr));
    qv::Log("Freed NTDV.dll\r\n");
}

bool MediaLib_IsLoaded()
{
    return s_hNTDV != nullptr;
}

std::u16string_view MediaLib_GetVersion()
{
    // An engine that is not loaded is not checked for; a null answer stands for it.
    const WCHAR* const version = g_pNTDV_GETVERSION();
    return version ? version : u"NO_NTDV";
}

bool MediaLib_IsPlaying(bool notPaused)
{
    const qv::media::Flags& flags = qv::media::SharedFlags();
    // With both flags set, the plain question gives true and the one with notPaused gives false.
    return flags.g_bMediaPlaying && !(notPaused && flags.g_bMediaPaused);
}

UINT MediaLib_NotifyMessage()
{
    // Windows gives the same number for the same name throughout a session, so processes agree on
    // it.
    return RegisterWindowMessage(u"NTDV_Notify");
}

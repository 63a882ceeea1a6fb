// The volume, and where the sound goes.
#include "apppub/pub/hardware/device_api.h"

#include "apppub/pub/hardware/device_state.h"
#include "apppub/pub/pub.h"
#include "core/controls/volume.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/sound/wave_out.h"

using qv::DriverCall;
using qv::Hardware;

namespace {

UINT VolumeSteps()
{
    return g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps];
}

UINT LevelOf(UINT volume)
{
    return volume & (VOLUME_MUTE_BIT - 1);
}

UINT GainOf(UINT volume, UINT maxGain)
{
    return volume & VOLUME_MUTE_BIT ? 0 : (maxGain * volume + VolumeSteps() / 2) / VolumeSteps();
}

DWORD MakeWaveVolume(UINT volume, VOLUME_BALANCE balance, UINT steps)
{
    if (volume & VOLUME_MUTE_BIT)
        return 0;
    const UINT full = g_AppConfig.SYS_VOL_MAX_VAL[kHighestWaveVolume] != 0
                          ? g_AppConfig.SYS_VOL_MAX_VAL[kHighestWaveVolume]
                          : UINT16_MAX;
    const auto level = static_cast<int>(volume < steps ? std::min((full + steps - 1) / steps * volume, full) : full);
    if (balance != VOLUME_BALANCE_LEFT && balance != VOLUME_BALANCE_RIGHT)
        return MAKELONG(level, level);
    const bool left = (balance == VOLUME_BALANCE_LEFT) != (g_AppConfig.VOL_REVERSE_BALANCE != 0);
    return left ? MAKELONG(level, 0) : MAKELONG(0, level);
}

void FadeWaveVolume(DWORD to, bool gradual)
{
    const auto [configuredSteps, pauseMs] = g_AppConfig.SYS_VOL_CHG_PARAM;
    const int steps = gradual ? std::max<int>(configuredSteps, 1) : 1;
    const DWORD from = waveOutGetVolume();
    qv::Log("CQV_DeviceAPI::SetVolume: from 0x%x to 0x%x!\r\n", from, to);
    for (int step = 1; step <= steps; ++step) {
        const auto between = [=](int start, int end) { return start + (end - start) * step / steps; };
        waveOutSetVolume(MAKELONG(between(LOWORD(from), LOWORD(to)), between(HIWORD(from), HIWORD(to))));
        if (step < steps)
            Sleep(pauseMs);
    }
}

void ShowInTopBar(UINT volume)
{
    const DWORD levels = g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_VOLUME];
    const DWORD value =
        volume & VOLUME_MUTE_BIT ? TOPBAR_VOLUME_MUTE : (levels * volume + VolumeSteps() / 2 + 1) / VolumeSteps();
    if (value != CQV_TopBar::GetValue(TOPBAR_VOLUME))
        CQV_Pub::PostTopBarMessage(TOPBAR_VOLUME, value);
}

/// The range is {in use, number of gain steps}.
bool SetGain(std::string_view operation, DWORD code, UINT gain, std::array<WORD, 2> range, std::string_view rangeName)
{
    if (range[kUsesGain] == 0 || range[kGainSteps] == 0) {
        qv::Log("%s: %s[0] or %s[1] is invalid!\r\n", operation, rangeName, rangeName);
        return false;
    }
    gain = std::min<UINT>(gain, range[kGainSteps] - 1);
    if (!DriverCall{operation, qv::kAudioDriver, code}.Send(gain))
        return false;
    qv::Log("%s(%d): OK!\r\n", operation, gain);
    return true;
}

} // namespace

UINT CQV_DeviceAPI::SetVolume(UINT volume, VOLUME_BALANCE balance, bool save, bool gradual)
{
    if (VolumeSteps() == 0)
        return GetVolume();
    volume = (volume & VOLUME_MUTE_BIT) | std::min(LevelOf(volume), VolumeSteps());
    Hardware().g_VolumeBalance = balance;

    const auto [useCodecGain, maxGain] = g_AppConfig.SYS_VOL_GAIN;
    if (!useCodecGain)
        FadeWaveVolume(MakeWaveVolume(volume, balance, VolumeSteps()), gradual && volume != GetVolume());
    else if (maxGain == 0 || !SetSysAudioGain(GainOf(volume, maxGain)))
        return GetVolume();
    if (Hardware().g_FmVolumeAttached)
        SetFmAudioGain(GainOf(volume, g_AppConfig.FMPLY.FM_VOL_GAIN[kGainSteps]));

    if (save) {
        g_PubSetting.VOLUME = volume;
        ShowInTopBar(volume);
    }
    return volume;
}

UINT CQV_DeviceAPI::GetVolume()
{
    return g_PubSetting.VOLUME;
}

VOLUME_BALANCE CQV_DeviceAPI::GetBalance()
{
    return Hardware().g_VolumeBalance;
}

bool CQV_DeviceAPI::ChangeVolumeByKey(UINT key, WORD step)
{
    key = CQV_Volume::PreTranslateVolumeKey(key);
    if (step == 0 || (key != APP_KEY_VOLUME_UP && key != APP_KEY_VOLUME_DOWN))
        return false;
    const UINT level = LevelOf(GetVolume());
    const UINT stepped =
        key == APP_KEY_VOLUME_UP ? std::min(level + step, VolumeSteps()) : level - std::min<UINT>(level, step);
    SetVolume((GetVolume() & VOLUME_MUTE_BIT) | stepped);
    return true;
}

void CQV_DeviceAPI::AttachFmVolume(bool attached)
{
    Hardware().g_FmVolumeAttached = attached;
}

bool CQV_DeviceAPI::SetSysAudioGain(UINT gain)
{
    return SetGain("SetSysAudioGain", IOCTL_AUDIO_GAIN, gain, g_AppConfig.SYS_VOL_GAIN, "uSysVolumeGain");
}

bool CQV_DeviceAPI::SetFmAudioGain(UINT gain)
{
    return SetGain("SetFmAudioGain", IOCTL_AUDIO_FM_GAIN, gain, g_AppConfig.FMPLY.FM_VOL_GAIN, "VOLUME.FM_VOL_GAIN");
}

bool CQV_DeviceAPI::SwitchEarphone(DWORD on)
{
    return DriverCall{"SwitchEarphone", qv::kAudioDriver, IOCTL_EARPHONE_SWITCH, "set EARPHONE_SWITCH failed"}.Send(on);
}

bool CQV_DeviceAPI::SwitchAudioSyncDevice(DWORD on)
{
    return g_AppConfig.ADOPLY.HAS_AUDIO_SYNC
           && DriverCall{"SwitchAudioSyncDevice", qv::kAudioSyncDriver, IOCTL_AUDIO_SYNC_SWITCH,
                         "set EARPHONE_SWITCH failed"}
                  .Send(on);
}

UINT CQV_DeviceAPI::GetVolumeMenu(CQV_PopMenuData& menu, UINT steps, UINT current)
{
    menu.RemoveAll();
    if (steps < 2)
        return 0;
    const auto add = [&](const std::u16string& text) { menu.AddItem(text, WM_PUB_VOLUME_MENU_ITEM); };
    if (steps == 2) {
        add(g_pPubLangIni->ReadText("PUBLIC", "OFF"));
        add(g_pPubLangIni->ReadText("PUBLIC", "ON"));
    } else {
        add(g_pPubLangIni->ReadText("VOLUME", "MUTE_VOLUME"));
        for (UINT level = 1; level < steps; ++level)
            add(qv::Format(u"%s %d", g_pPubLangIni->ReadText("VOLUME", "VOLUME"), level));
        add(g_pPubLangIni->ReadText("VOLUME", "MAX_VOLUME"));
    }
    menu.SetFocusItem(static_cast<int>(current), true);
    return menu.GetCount();
}

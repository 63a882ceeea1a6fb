#include "apppub/pub/hardware/fm_api.h"

#include "apppub/media/media_lib.h"
#include "apppub/media/wav_sound_play.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/device_state.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"

using qv::Hardware;

namespace {

constexpr std::string_view kReceiver = "CQV_FmAPI";
constexpr std::string_view kTransmitter = "PlayTransfer";

bool Checked(bool succeeded, std::string_view caller, std::string_view control)
{
    return succeeded || qv::HardwareFailure(qv::Format("%s: DeviceIoControl(%s) return FALSE!\r\n", caller, control));
}

/// Closed when it cannot be started.
qv::Driver OpenTuner(std::string_view caller)
{
    const qv::Driver tuner(qv::kTunerDriver);
    if (!tuner) {
        qv::HardwareFailure(qv::Format("%s: CreateFile(RFM1:) retun INVALID_HANDLE_VALUE!\r\n", caller));
        return {};
    }
    return Checked(tuner.DeviceIoControl(RADIO_OPEN), caller, "RADIO_OPEN") ? tuner : qv::Driver();
}

void ShowTransfering(bool on)
{
    if (Hardware().g_FmTransfering.exchange(on) != on)
        CQV_Pub::PostTopBarMessage(TOPBAR_FM_TRANSMITTER, on);
}

} // namespace

bool CQV_FmAPI::Open()
{
    Close();
    m_tuner = OpenTuner(kReceiver);
    return IsValid();
}

void CQV_FmAPI::Close()
{
    Stop();
    m_tuner = {};
}

bool CQV_FmAPI::PlayReceive(DWORD frequency)
{
    if (!IsValid() || !Checked(m_tuner.Send(RADIO_RECEIVE_PLAY, frequency), kReceiver, "RADIO_RECEIVE_PLAY"))
        return false;
    Hardware().g_FmReceiving = true;
    CQV_DeviceAPI::SwitchEarphone(true);
    return true;
}

bool CQV_FmAPI::ScanOne(DWORD start, DWORD end, WORD searchParamA, WORD searchParamB, DWORD& found)
{
    if (!IsValid())
        return false;
    qv::Log("CQV_FmAPI: call DeviceIoControl(RADIO_AUTO_SCAN_ONE)!\r\n");
    const auto station = m_tuner.Ask(
        RADIO_AUTO_SCAN_ONE, RADIO_SCAN{LOWORD(start), LOWORD(end), {searchParamA, searchParamB}, start <= end});
    found = station.value_or(0);
    return Checked(station.has_value(), kReceiver, "RADIO_AUTO_SCAN_ONE");
}

bool CQV_FmAPI::Stop()
{
    if (!IsValid())
        return false;
    Hardware().g_FmReceiving = false;
    if (!MediaLib_IsPlaying(true) && !WavSound_IsPlaying())
        CQV_DeviceAPI::SwitchEarphone(false);
    return Checked(m_tuner.DeviceIoControl(RADIO_STOP), kReceiver, "RADIO_STOP");
}

bool CQV_FmAPI::Mute(bool mute)
{
    return IsValid()
           && Checked(m_tuner.DeviceIoControl(mute ? RADIO_MUTE : RADIO_DISMUTE), kReceiver,
                      mute ? "RADIO_MUTE" : "RADIO_DISMUTE");
}

bool CQV_FmAPI::IsReceiving()
{
    return Hardware().g_FmReceiving;
}

bool CQV_FmAPI::IsTransfering()
{
    return Hardware().g_FmTransfering;
}

bool CQV_FmAPI::PlayTransfer(DWORD frequency)
{
    if (!g_AppConfig.FMPLY.HAS_FM_TRANSFER || (frequency == 0 && !IsTransfering()))
        return false;
    const qv::Driver tuner = OpenTuner(kTransmitter);
    if (!tuner)
        return false;

    if (frequency == 0) {
        ShowTransfering(false);
        return Checked(tuner.DeviceIoControl(RADIO_STOP), kTransmitter, "RADIO_STOP");
    }
    // On before the send: a send that fails may still have left the chip sending, and only with the
    // indicator on can the user switch it off again.
    ShowTransfering(true);
    return tuner.Send(RADIO_SEND, frequency)
           || qv::HardwareFailure("PlayTransfer: DeviceIoControl(RADIO_SEND) return FALSEE!\r\n");
}

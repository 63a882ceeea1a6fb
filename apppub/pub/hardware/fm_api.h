// The FM tuner and transmitter. Frequencies are in units of 10 kHz.
#pragma once

#include "platform/drivers/driver.h"

class CQV_FmAPI {
public:
    ~CQV_FmAPI() { Close(); }

    /// A tuner that is open already is stopped and opened anew.
    bool Open();
    void Close();
    bool IsValid() const { return m_tuner.IsOpen(); }

    bool PlayReceive(DWORD frequency);
    /// Searches from `start` towards `end`; finds 0 where there is no station. May run beside Mute and Stop.
    bool ScanOne(DWORD start, DWORD end, WORD searchParamA, WORD searchParamB, DWORD& found);
    bool Stop();
    bool Mute(bool mute);

    static bool IsReceiving();
    static bool IsTransfering();
    /// Sends the device's sound on that frequency, even after this program has ended, until it is called with 0.
    static bool PlayTransfer(DWORD frequency);

private:
    qv::Driver m_tuner;
};

// The FM tuner and transmitter. Frequencies are in units of 10 kHz.
#pragma once

#include "platform/types.h"

#include <memory>

namespace qv {
class Driver;
}

class CQV_FmAPI {
public:
    CQV_FmAPI();
    CQV_FmAPI(const CQV_FmAPI&) = delete;
    CQV_FmAPI& operator=(const CQV_FmAPI&) = delete;
    ~CQV_FmAPI();

    /// A tuner that is open already is stopped and opened anew.
    bool Open();
    void Close();
    bool IsValid() const { return m_tuner != nullptr; }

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
    std::unique_ptr<qv::Driver> m_tuner;
};

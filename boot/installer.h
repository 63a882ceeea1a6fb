// Applies a system package to the system folder, with all that its records ask for.
#pragma once

#include "boot/log.h"
#include "boot/places.h"
#include "package/format.h"

namespace qv::boot {

class Installer {
public:
    Installer(const Places& places, LogFile& log) : m_places(places), m_log(log) {}

    /// Checks the whole package first: one that fails its check changes nothing.
    DEC_ERROR_CODE Install(std::u16string_view package);

private:
    std::u16string Redirect(std::u16string path);
    bool CommitBootParam();
    bool Clean();
    bool Dump(const std::u16string& destination);

    const Places& m_places;
    LogFile& m_log;
    bool m_hasNewBootParam = false;
    bool m_cleaned = false;
};

/// Sends the flash store a control code without data, and gives the line that tells how it went.
std::string TellFlashStore(DWORD code, std::string_view codeName);

} // namespace qv::boot

/*
 * Keeps one locale id in memory that the device's processes share, so a change in one is seen by
 * the others at their next read. The setters all end in SetUserDefaultLCID.
 */
#include "platform/kernel/locale.h"

#include "platform/kernel/error.h"
#include "platform/kernel/shared_memory.h"

#include <atomic>

namespace {

constexpr DWORD kEnglish = 0x0409;

struct Locale {
    std::atomic<DWORD> id = kEnglish;
};

Locale& TheLocale()
{
    static auto& locale = qv::Shared<Locale>("kernel.locale", qv::SharedLifetime::Device);
    return locale;
}

} // namespace

bool SetUserDefaultLCID(DWORD locale)
{
    if (locale == 0)
        return qv::platform::Fail(ERROR_INVALID_PARAMETER);
    TheLocale().id = locale;
    return true;
}

bool SetSystemDefaultLCID(DWORD locale)
{
    return SetUserDefaultLCID(locale);
}

bool SetUserDefaultUILanguage(WORD language)
{
    // The 16-bit language becomes the whole id, with the upper 16 bits zero.
    return SetUserDefaultLCID(language);
}

DWORD GetUserDefaultLCID()
{
    return TheLocale().id;
}

#include "platform/kernel/locale.h"

#include "platform/kernel/error.h"
#include "platform/kernel/shared_memory.h"

#include <atomic>

namespace {

constexpr DWORD kEnglish = 0x0409;

struct Locales {
    std::atomic<DWORD> user = kEnglish;
    std::atomic<DWORD> system = kEnglish;
    std::atomic<DWORD> interfaceLanguage = kEnglish;
};

Locales& TheLocales()
{
    static auto& locales = qv::Shared<Locales>("kernel.locales", qv::SharedLifetime::Device);
    return locales;
}

bool Set(std::atomic<DWORD>& setting, DWORD id)
{
    if (id == 0)
        return qv::platform::Fail(ERROR_INVALID_PARAMETER);
    setting = id;
    return true;
}

} // namespace

bool SetUserDefaultLCID(DWORD locale)
{
    return Set(TheLocales().user, locale);
}

bool SetSystemDefaultLCID(DWORD locale)
{
    return Set(TheLocales().system, locale);
}

bool SetUserDefaultUILanguage(WORD language)
{
    return Set(TheLocales().interfaceLanguage, language);
}

DWORD GetUserDefaultLCID()
{
    return TheLocales().user;
}

DWORD GetSystemDefaultLCID()
{
    return TheLocales().system;
}

WORD GetUserDefaultUILanguage()
{
    return LOWORD(TheLocales().interfaceLanguage);
}

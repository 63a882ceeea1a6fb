#include "core/state/core_param.h"

#include "core/ini/ini.h"
#include "core/state/core_ui.h"
#include "core/state/shared_section.h"

namespace {

constexpr DWORD kVersion = 100;

struct SharedParams {
    static constexpr std::string_view kSharedName = "core.param";
    CORE_PARAM param;
    bool noTouchUi = false;
    CORE_UI_PARAM uiParam;
};

SharedParams& Params()
{
    return qv::CoreShared<SharedParams>();
}

CORE_CALLBACKS& Callbacks()
{
    static CORE_CALLBACKS callbacks;
    return callbacks;
}

std::atomic<const CQV_IniW*> s_pubLangIni = nullptr;

bool IsComplete(const CORE_CALLBACKS& callbacks)
{
    return callbacks.hResModule && callbacks.pfnGetSysColor;
}

} // namespace

bool Core_SetCallbacks(CORE_CALLBACKS callbacks)
{
    if (!IsComplete(callbacks))
        return false;
    Callbacks() = std::move(callbacks);
    return true;
}

const CORE_CALLBACKS& Core_GetCallbacks()
{
    return Callbacks();
}

bool Core_SetParam(const CORE_PARAM& param, bool noTouchUi)
{
    if (!IsComplete(Callbacks()))
        return false;
    Params().param = param;
    Params().noTouchUi = noTouchUi;
    return true;
}

const CORE_PARAM& Core_GetParam()
{
    return Params().param;
}

bool Core_IsNoTouchUi()
{
    return Params().noTouchUi;
}

void Core_SetUiParam(const CORE_UI_PARAM& param, WORD dialogMargin)
{
    Params().uiParam = param;

    const auto fit = [&](SIZE size) {
        return SIZE{std::min(size.cx, param.lcdSize.cx), std::min(size.cy, param.lcdSize.cy - dialogMargin)};
    };
    auto& boxes = g_pCoreUI->MSGBOX;
    boxes.SMALL_BKGND_SIZE = fit(boxes.skinSizes[0]);
    boxes.LARGE_BKGND_SIZE = fit(boxes.skinSizes[1]);
}

const CORE_UI_PARAM& Core_GetUiParam()
{
    return Params().uiParam;
}

void Core_SetPubLangIni(const CQV_IniW* ini)
{
    s_pubLangIni = ini;
}

const CQV_IniW* Core_GetPubLangIni()
{
    const CQV_IniW* ini = s_pubLangIni;
    return ini && ini->IsValid() ? ini : nullptr;
}

std::u16string Core_GetPubText(std::string_view section, std::string_view key)
{
    const CQV_IniW* ini = Core_GetPubLangIni();
    return ini ? ini->ReadText(section, key) : std::u16string();
}

COLORREF Core_GetSysColor(COLORREF standard)
{
    return Callbacks().pfnGetSysColor ? Callbacks().pfnGetSysColor(standard) : standard;
}

UINT Core_GetDefCodePage()
{
    return Params().param.wCodePage;
}

DWORD Core_GetVersion()
{
    return kVersion;
}

APP_KEY Core_TranslateKeyPair(WPARAM key, BYTE mode, APP_KEY raise, APP_KEY lower)
{
    struct Pair {
        APP_KEY raise;
        APP_KEY lower;
    };
    static constexpr Pair kPairs[] = {
        {APP_KEY_VOLUME_UP, APP_KEY_VOLUME_DOWN},
        {APP_KEY_UP, APP_KEY_DOWN},
        {APP_KEY_DOWN, APP_KEY_UP},
        {APP_KEY_LEFT, APP_KEY_RIGHT},
        {APP_KEY_RIGHT, APP_KEY_LEFT},
    };
    const Pair pair = mode < std::size(kPairs) ? kPairs[mode] : Pair{raise, lower};
    if (key == raise || key == pair.raise)
        return raise;
    if (key == lower || key == pair.lower)
        return lower;
    return APP_KEY_NONE;
}

APP_KEY Core_PreTranslateZoomKey(WPARAM key)
{
    return Core_TranslateKeyPair(key, Core_GetParam().KeyTrans.ZOOM_KEY_FLAG, APP_KEY_ZOOM_IN, APP_KEY_ZOOM_OUT);
}

// Any bytes as a key script: it is refused or read, and playing it sends only what its steps hold and
// stops when asked to.
#include "servicemode/key_script.h"

#include <cstdlib>

namespace {

using namespace qv::engmode;

/// The events and pauses that a run may take before it is aborted.
constexpr int kBudget = 2000;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQV_Ini ini;
    if (!ini.Load({data, size}))
        return 0;
    const auto script = ParseKeyScript(ini);
    if (!script)
        return 0;
    Require(!script->steps.empty());
    for (const ScriptStep& step : script->steps)
        Require(2 * step.events.size() + 2 <= kScriptStepNumbers);

    int left = kBudget;
    const ScriptPlayer player{
        .send =
            [&](const ScriptEvent& event, DWORD cycle) {
                Require(cycle >= 1);
                Require(event.down || event.key < kKeyDownEvent);
            },
        .sleep = [](DWORD ms) { Require(ms == kShortPauseMs || ms == kSecondMs); },
        .aborted = [&] { return --left < 0; },
    };
    PlayKeyScript(*script, player);
    return 0;
}

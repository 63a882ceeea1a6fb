#include "core/state/debug_mode.h"

#include "core/state/core_ui.h"
#include "core/state/ring.h"
#include "core/state/shared_section.h"

#include <atomic>

namespace {

struct Detector {
    static constexpr std::string_view kSharedName = "core.debug";
    qv::Ring<WORD, kKeyRingSize> inputs;
    std::atomic<bool> on = false;
};

} // namespace

bool Core_DebugMode(WORD input)
{
    auto& detector = qv::CoreShared<Detector>();
    if (input != DEBUG_INPUT_QUERY) {
        detector.inputs.Add(input);
        if (input == DEBUG_INPUT_SERVICE_MENU
            || detector.inputs.EndsWith(qv::ListValues(g_pCoreUI->ACCESS_CODE.DEBUG_MODE_LIST)))
            detector.on = true;
    }
    return detector.on;
}

/*
 * Reads a key script into steps and plays them through the callbacks of a ScriptPlayer, so it
 * needs no device itself. Parsing keeps steps that cannot run, which lets the player log the step
 * numbers of the file. Playing blocks the caller until the last step ends or the player reports an
 * abort.
 */
#include "servicemode/key_script.h"

#include "platform/text/format.h"

#include <array>

namespace qv::engmode {
namespace {

constexpr std::size_t kHeadNumbers = 2;

ScriptStep ParseStep(const IniSection& section, std::size_t number)
{
    // Zeros stand in for what the line lacks, so a missing step gets 0 cycles and is skipped
    // later.
    std::array<DWORD, kScriptStepNumbers> values{};
    section.Optional().Read(std::to_string(number), values);
    ScriptStep step{.cycles = values[0]};
    // A step that asks for more pairs than its line can hold plays those that it holds.
    const std::size_t pairs = std::min<std::size_t>(values[1], (kScriptStepNumbers - kHeadNumbers) / 2);
    for (std::size_t i = 0; i < pairs; ++i) {
        const DWORD event = values[kHeadNumbers + 2 * i];
        // 104 becomes key 4 pressed, and 4 becomes key 4 released.
        const bool down = event >= kKeyDownEvent;
        step.events.push_back({.key = static_cast<APP_KEY>(down ? event - kKeyDownEvent : event),
                               .down = down,
                               .pauseSeconds = values[kHeadNumbers + 2 * i + 1]});
    }
    return step;
}

bool Pause(const ScriptPlayer& player, DWORD seconds)
{
    // The short pause does not ask about an abort; the caller does so right after it.
    if (seconds == 0) {
        player.sleep(kShortPauseMs);
        return true;
    }
    for (DWORD second = 0; second < seconds; ++second) {
        player.sleep(kSecondMs);
        if (player.aborted())
            return false;
    }
    return true;
}

} // namespace

std::optional<KeyScript> ParseKeyScript(const CQV_Ini& ini)
{
    const IniSection brief = ini.Section("BRIEF").Optional();
    const IniSection test = ini.Section("TEST").Optional();
    KeyScript script;
    WORD count = 0;
    if (!brief.Read("MAINMENU_FOC_ID", script.focusItem) || !brief.Read("RUN_FOC_APP", script.openItem)
        || !test.Read("STEP_NUM", count) || count == 0)
        return std::nullopt;
    // The counter is wider than the WORD count, as a WORD could not pass a count of 65535 and the
    // loop would not end.
    for (std::size_t number = 1; number <= count; ++number)
        script.steps.push_back(ParseStep(test, number));
    return script;
}

bool PlayKeyScript(const KeyScript& script, const ScriptPlayer& player)
{
    for (std::size_t number = 1; number <= script.steps.size(); ++number) {
        const ScriptStep& step = script.steps[number - 1];
        if (!step.Runs())
            continue;
        player.log(Format("CQV_EngModeDlg::OnSimulateUserTest: StepId: %d, CycNum: %d, KeyNum: %d!\r\n", number,
                          step.cycles, step.events.size()));
        // The pauses add up per cycle: a press with pause 0 and a release with pause 2 take 2.2 s,
        // so ten cycles take about 22 s.
        for (DWORD cycle = 1; cycle <= step.cycles; ++cycle) {
            for (const ScriptEvent& event : step.events) {
                player.send(event, cycle);
                if (!Pause(player, event.pauseSeconds) || player.aborted())
                    return false;
            }
        }
    }
    return true;
}

} // namespace qv::engmode

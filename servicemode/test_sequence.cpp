/*
 * Both functions decide from their arguments alone; an automatic run's position is just the id of
 * the ended test.
 */
#include "servicemode/test_sequence.h"

#include <algorithm>

namespace qv::engmode {

ButtonOutcome OutcomeOf(RESULT_BUTTON button, bool automatic)
{
    using Then = ButtonOutcome::Then;
    switch (button) {
    case RESULT_BUTTON_PASS:
        return {ENGMODE_RESULT_PASS, automatic ? Then::NextItem : Then::Nothing};
    case RESULT_BUTTON_FAIL_OR_AGAIN:
        if (automatic)
            return {ENGMODE_RESULT_NG, Then::NextItem};
        return {};
    case RESULT_BUTTON_FAIL:
        return {ENGMODE_RESULT_NG, automatic ? Then::StopAuto : Then::Nothing};
    default:
        return {};
    }
}

NextItem NextAutoItem(std::span<const BYTE> list, BYTE ended)
{
    const auto found = std::ranges::find(list, ended);
    // An unlisted id counts as the first row, so the second comes next.
    const std::size_t at = found == list.end() ? 0 : static_cast<std::size_t>(found - list.begin());
    // An empty list ends here too, before back() would need a row.
    if (at + 1 >= list.size())
        return {AutoEnd::LastItem};
    const BYTE next = list[at + 1];
    // For 27, 36, 28 the run ends after 27, as 36 exceeds 28.
    if (next > list.back())
        return {AutoEnd::PastLastItem, next};
    return {AutoEnd::No, next};
}

} // namespace qv::engmode

// What happens after a test: which result the main list records, and which test an automatic run
// goes on with. Kept apart from the dialogs so that the rules can be checked without a screen.
#pragma once

#include "platform/types.h"

#include <array>
#include <optional>
#include <span>

namespace qv::engmode {

enum ENGMODE_RESULT : DWORD { ENGMODE_RESULT_NONE = 0, ENGMODE_RESULT_PASS = 1, ENGMODE_RESULT_NG = 2 };

/// The four buttons under every test.
enum RESULT_BUTTON : int {
    RESULT_BUTTON_PASS = 0,
    RESULT_BUTTON_AGAIN = 1,
    /// By hand it tests again; in an automatic run it fails and goes on.
    RESULT_BUTTON_FAIL_OR_AGAIN = 2,
    /// Fails, and ends an automatic run.
    RESULT_BUTTON_FAIL = 3,
    RESULT_BUTTON_COUNT = 4,
};

struct ButtonOutcome {
    enum class Then { Nothing, NextItem, StopAuto };

    /// ENGMODE_RESULT_NONE when the button reports nothing and the test runs again.
    ENGMODE_RESULT result = ENGMODE_RESULT_NONE;
    Then then = Then::Nothing;

    bool RunsAgain() const { return result == ENGMODE_RESULT_NONE; }
    friend bool operator==(const ButtonOutcome&, const ButtonOutcome&) = default;
};

ButtonOutcome OutcomeOf(RESULT_BUTTON button, bool automatic);

/// The result of every test id of this run. A list may name ids beyond them: those have none.
class ResultBook {
public:
    static constexpr std::size_t kIds = 44;

    /// Ignored for an id beyond the book.
    void Record(std::size_t id, ENGMODE_RESULT result)
    {
        if (id < kIds)
            m_results[id] = result;
    }
    ENGMODE_RESULT Of(std::size_t id) const { return id < kIds ? m_results[id] : ENGMODE_RESULT_NONE; }
    void Clear() { m_results.fill(ENGMODE_RESULT_NONE); }

private:
    std::array<ENGMODE_RESULT, kIds> m_results{};
};

/// Why an automatic run ends after a test.
enum class AutoEnd { No, LastItem, PastLastItem };

struct NextItem {
    AutoEnd end = AutoEnd::No;
    BYTE item = 0;
};

/// The item after `ended` in the list. A run ends at the last row, and also where the next item's id is
/// greater than the id of the list's last row, which keeps lists in ascending order of their ids.
NextItem NextAutoItem(std::span<const BYTE> list, BYTE ended);

} // namespace qv::engmode

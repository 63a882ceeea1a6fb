// What the tests of the controls share.
#pragma once

#include "core/testing/core_test.h"

#include <algorithm>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

class ControlTest : public qv::CoreTest {
protected:
    /// Creates a control over the window's background, attaches kMessage, and hosts it.
    template <typename Control, typename Param, typename... More>
    void Show(Control& control, Param param, const More&... more)
    {
        param.bkgndDC = Background();
        ASSERT_TRUE(control.Create(Window(), param, more...));
        control.AttachMessage(kMessage);
        Host(control);
    }

    /// The codes posted since the last call.
    std::vector<WPARAM> TakeCodes()
    {
        std::vector<WPARAM> codes;
        for (const Posted& posted : TakePosted())
            codes.push_back(posted.wParam);
        return codes;
    }

    /// The values posted with one code since the last call.
    std::vector<LPARAM> TakeValues(WPARAM code = CTL_NOTIFY_CHANGED)
    {
        std::vector<LPARAM> values;
        for (const Posted& posted : TakePosted()) {
            if (posted.wParam == code)
                values.push_back(posted.lParam);
        }
        return values;
    }

    template <typename Change>
    static void ChangeKeys(Change change)
    {
        CORE_PARAM param = Core_GetParam();
        change(param.KeyTrans);
        Core_SetParam(param);
    }
};

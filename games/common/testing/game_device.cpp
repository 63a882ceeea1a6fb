/*
 * Drives a simulated device for the games' tests, through its settings file and its input.
 */
#include "games/common/testing/game_device.h"

namespace qv::games {

void WithoutTouch(const DeviceFixture& device)
{
    SetIniValue(device, "HideNand/Sys/Config.ini", "SUPPORT_TOUCH", "0");
}

std::vector<std::string> OpenMenu(DeviceFixture& device, std::optional<POINT> button, std::string_view lastItem)
{
    // Cleared first, or a text drawn earlier could satisfy the wait below.
    device.ForgetTexts();
    if (button)
        device.Tap(button->x, button->y);
    else
        device.Key("menu");
    EXPECT_TRUE(device.WaitText(lastItem));
    EXPECT_TRUE(device.WaitIdle());
    return device.Texts();
}

} // namespace qv::games

#include "games/common/testing/game_device.h"

namespace qv::games {

void SetIniValues(const DeviceFixture& device, std::string_view path, std::span<const IniValue> values)
{
    std::string text = device.Read(path);
    for (const auto& [key, value] : values) {
        const std::string line = "\n" + std::string(key) + "=";
        const auto at = text.find(line);
        if (at == std::string::npos) {
            ADD_FAILURE() << key << " is not in " << path;
            continue;
        }
        const auto start = at + line.size();
        text.replace(start, text.find_first_of(";\r\n", start) - start, value);
    }
    device.Put(path, text);
}

void WithoutTouch(const DeviceFixture& device)
{
    const IniValue noTouch{"SUPPORT_TOUCH", "0"};
    SetIniValues(device, "HideNand/Sys/Config.ini", {&noTouch, 1});
}

std::vector<std::string> OpenMenu(DeviceFixture& device, std::optional<POINT> button, std::string_view lastItem)
{
    device.Texts();
    if (button)
        device.Tap(button->x, button->y);
    else
        device.Key("menu");
    EXPECT_TRUE(device.WaitText(lastItem));
    EXPECT_TRUE(device.WaitIdle());
    return device.Texts();
}

} // namespace qv::games

#include "boot/boot_param.h"

#include "platform/text/code_page.h"

#include <algorithm>
#include <charconv>

namespace qv::boot {
namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Empty when the key is missing.
std::string_view FindValue(std::string_view text, std::string_view heading, std::string_view key)
{
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size() - 1);
        const std::string_view line = Trimmed(text.substr(0, text.find('\n')));
        text.remove_prefix(end + 1);

        const std::size_t equals = line.find('=');
        if (line.starts_with('['))
            inSection = line.starts_with(heading);
        else if (inSection && equals != line.npos && Trimmed(line.substr(0, equals)) == key)
            return Trimmed(line.substr(equals + 1));
    }
    return {};
}

} // namespace

std::optional<BootParam> BootParam::Parse(std::string_view text)
{
    if (text.find("[DIR]") == text.npos)
        return std::nullopt;
    BootParam param{.SYS_DIR = MultiByteToWideChar(CP_ACP, FindValue(text, "[DIR]", "SYS_DIR"))};
    const std::string_view seconds = FindValue(text, "[BOOT_QV]", "SOFT_WATCHDOG_MAX_COUNT");
    std::from_chars(seconds.data(), seconds.data() + seconds.size(), param.SOFT_WATCHDOG_MAX_COUNT);
    return param;
}

} // namespace qv::boot

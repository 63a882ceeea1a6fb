#include "audio/radio/regions.h"

#include "apppub/pub/app_config.h"
#include "platform/text/format.h"

#include <algorithm>

namespace qv::radio {
namespace {

constexpr DWORD kUnitsPerMegahertz = 100;
constexpr DWORD kUnitsPerTenth = 10;
constexpr std::size_t kMegahertzDigits = 3;

bool HasBand(WORD regionId)
{
    const auto& radio = g_AppConfig.FMPLY;
    if (regionId >= radio.REGION_FREQ_RANGE.size())
        return false;
    const auto [lowest, highest] = radio.REGION_FREQ_RANGE[regionId];
    return lowest != 0 && lowest <= highest;
}

} // namespace

WORD UsableRegion(WORD regionId)
{
    if (HasBand(regionId))
        return regionId;
    const auto choices = ListValues(g_AppConfig.FMPLY.REGION_LIST);
    const auto usable = std::ranges::find_if(choices, [](BYTE id) { return HasBand(id); });
    return usable == choices.end() ? 0 : *usable;
}

Band RegionBand(WORD regionId)
{
    const auto [lowest, highest] = g_AppConfig.FMPLY.REGION_FREQ_RANGE[UsableRegion(regionId)];
    return {lowest, highest};
}

std::u16string FrequencyText(DWORD frequency)
{
    if (frequency == 0)
        return u"0";
    return Format(u"%d.%d", frequency / kUnitsPerMegahertz, frequency % kUnitsPerMegahertz / kUnitsPerTenth);
}

std::u16string BandEndText(DWORD frequency)
{
    return Format(u"%d.%d ", frequency / kUnitsPerMegahertz, frequency % kUnitsPerMegahertz / kUnitsPerTenth)
        .append(kMegahertz);
}

std::u16string EntryText(DWORD frequency)
{
    return Format(u"%03d.%d", frequency / kUnitsPerMegahertz, frequency % kUnitsPerMegahertz / kUnitsPerTenth);
}

std::optional<DWORD> ParseEntry(std::u16string_view text)
{
    const auto digit = [](char16_t c) -> std::optional<DWORD> {
        return c >= u'0' && c <= u'9' ? std::optional<DWORD>(c - u'0') : std::nullopt;
    };
    if (text.size() < kMegahertzDigits)
        return std::nullopt;
    DWORD megahertz = 0;
    for (std::size_t i = 0; i < kMegahertzDigits; ++i) {
        const auto value = digit(text[i]);
        if (!value)
            return std::nullopt;
        megahertz = megahertz * kUnitsPerTenth + *value;
    }
    DWORD tenth = 0;
    if (text.size() > kMegahertzDigits + 1) {
        const auto value = digit(text[kMegahertzDigits + 1]);
        if (text[kMegahertzDigits] != u'.' || !value)
            return std::nullopt;
        tenth = *value;
    }
    return megahertz * kUnitsPerMegahertz + tenth * kUnitsPerTenth;
}

std::optional<DWORD> FineTuned(DWORD current, const Band& band, DWORD step, bool up)
{
    if (up) {
        if (current >= band.highest)
            return std::nullopt;
        return current + step >= band.highest ? band.highest : current + step;
    }
    if (current <= band.lowest)
        return std::nullopt;
    return band.lowest + step >= current ? band.lowest : current - step;
}

} // namespace qv::radio

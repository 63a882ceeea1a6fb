/*
 * Compares a package's data version with the maker, product and version of this device, field by
 * field from the left.
 */
#include "desktop/packages/package_target.h"

#include "apppub/pub/pub.h"
#include "core/util/log.h"

namespace qv::desktop {

Mismatch MatchDataVersion(std::u16string_view text, int required, std::string_view logTag, std::string_view caller)
{
    const struct {
        std::u16string_view value;
        std::string_view name;
        Mismatch mismatch;
    } fields[] = {{g_AppConfig.MANUFACTURER, "MANUFACTURER", Mismatch::Maker},
                  {g_AppConfig.PRODUCT_ID, "PRODUCT_ID", Mismatch::Product},
                  {g_AppConfig.SOFTWARE_VERSION, "VERSION", Mismatch::Version}};

    for (const auto& field : fields) {
        // The count drops on each pass, so with 2 required an empty rest is accepted only at the
        // version.
        if (required-- <= 0 && text.empty())
            break;
        if (!text.starts_with(field.value)) {
            LogTagged(logTag, "%s: %s is not matched!\r\n", {caller, field.name});
            return field.mismatch;
        }
        // The field goes with its separator; the minimum keeps the last field, which has none,
        // within the text.
        text.remove_prefix(std::min(field.value.size() + 1, text.size()));
    }
    return Mismatch::None;
}

} // namespace qv::desktop

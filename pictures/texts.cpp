#include "pictures/texts.h"

#include "apppub/pub/pub_resources.h"
#include "skeleton/program.h"

namespace qv::pictures {

std::u16string BrowserText(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

std::u16string PublicText(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

} // namespace qv::pictures

/*
 * Reads texts by section and key from two global language files, which must be open before a text
 * is asked for.
 */
#include "video/texts.h"

#include "apppub/pub/pub.h"
#include "core/ini/ini.h"
#include "skeleton/program.h"

namespace qv::video {

std::u16string OwnText(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

std::u16string PublicText(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

} // namespace qv::video

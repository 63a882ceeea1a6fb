/*
 * Opens the shared section and binds the public g_ names to its records, so that they refer to
 * shared data and not to copies.
 */
#include "apppub/pub/shared_section.h"

#include "platform/kernel/shared_memory.h"
#include "pubmemory/pub_memory.h"

namespace qv::pub {
namespace {

CQV_IniW* TieLanguageFile()
{
    // The object belongs to the process, but its text lives in the shared section.
    static CQV_IniW file;
    file.SetMemoryFunc(g_Section.languageText, PubMem_Malloc, PubMem_Free);
    return &file;
}

} // namespace

// Must stay above the references below: within a file, such initialisers run in the order of
// definition, and each of those uses this one.
SharedSection& g_Section = Shared<SharedSection>("QV_AppPub", SharedLifetime::WhileHeld);

} // namespace qv::pub

using qv::pub::g_Section;

qv::FixedDir& g_SDCardDir = g_Section.sdCardDir;
PUB_SETTING& g_PubSetting = g_Section.setting;
PUB_SETTING& g_PubSettingDef = g_Section.defaultSetting;
APP_CONFIG& g_AppConfig = g_Section.config;
APP_KEY_MAP& g_AppKeyMap = g_Section.keyMap;
DWORD& g_DefLangId = g_Section.defaultLangId;
DWORD& g_DefCodePage = g_Section.defaultCodePage;
PUB_UI& g_PubUI = g_Section.ui;
APP_SHARED_DATA& g_AppSharedData = g_Section.runTime;
APP_TITLE_LIST& g_InbuiltAppTitleList = g_Section.appTitles;
std::array<BitmapData, PUB_ABMP_NUM>& g_PubAlphaBmp = g_Section.bitmaps;
CQV_IniW* const g_pPubLangIni = qv::pub::TieLanguageFile();

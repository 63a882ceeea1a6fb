/*
 * Runs a program from its description: RunProgram sets up AppPubLibrary, lets `begin` decide,
 * loads the files, runs the dialog and unloads. Loading stops at the first step that fails, and
 * Unload then clears whatever was reached, so both ways out leave the texts closed and the library
 * handle null. The settings functions stand apart, and are for the program's own steps to call.
 */
#include "skeleton/program.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/frame/dialog.h"
#include "apppub/pub/library.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "platform/kernel/module.h"

#include <utility>

CQV_IniW g_AppLangIni;
HMODULE g_hAppResDLL = nullptr;

namespace qv {
namespace {

bool LoadResources(const Program::Resources& resources)
{
    if (resources.file.empty())
        return true;
    g_hAppResDLL = CQV_Upgrade::LoadResLibrary(resources.folder, resources.file);
    // Without its images a tool from TOOLBOX_RES_DIR goes on with a null handle; for another
    // folder the load fails.
    return g_hAppResDLL || resources.folder == TOOLBOX_RES_DIR;
}

bool LoadLayout(const Program::Layout& layout)
{
    if (layout.file.empty())
        return true;
    CQV_Ini ini;
    if (!CQV_Upgrade::OpenUiIniFile(layout.file, ini, true))
        return false;
    // The key's presence decides, not its value. An outdated file is replaced and opened again
    // before `read` sees it.
    const bool outdated = !ini.Section(layout.checkSection).Has(layout.checkKey);
    if (outdated && !CQV_Upgrade::ReOpenIniFile(CQV_Pub::GetUiPath(CUR_UI_DIR, layout.file), ini))
        return false;
    layout.read(ini);
    return true;
}

bool LoadLanguage(std::u16string_view file, CQV_IniW* into)
{
    return file.empty() || CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, file, *into);
}

void Perform(const std::function<void()>& step)
{
    if (step)
        step();
}

bool Load(const Program& program)
{
    if (!LoadResources(program.resources) || !LoadLayout(program.layout))
        return false;
    Perform(program.loadSettings);
    if (!LoadLanguage(program.language, &g_AppLangIni))
        return false;
    // A message box asked for a key of the program's own finds it there.
    if (!program.language.empty())
        CQV_MsgBoxDlg::SetProgramTexts(&g_AppLangIni);
    return LoadLanguage(program.secondLanguage.file, program.secondLanguage.into);
}

void Unload(const Program& program)
{
    if (program.secondLanguage.into)
        program.secondLanguage.into->Close();
    // The message box lets go of g_AppLangIni before it is closed, so that it does not keep a
    // pointer to closed texts.
    CQV_MsgBoxDlg::SetProgramTexts(nullptr);
    g_AppLangIni.Close();
    FreeLibrary(std::exchange(g_hAppResDLL, nullptr));
}

[[nodiscard]] bool InitInstance(const Program& program)
{
    if (program.yieldsToMusic)
        YieldToBackgroundMusic();
    CQV_Pub::LoadPublicResource();

    if (!Load(program)) {
        Unload(program);
        return false;
    }
    CQV_Pub::AppEnter(Format(u"Enter %s", program.name));
    program.run();
    // The free memory that the leave logs is what the program gives back.
    Unload(program);
    CQV_Pub::AppLeave(Format(u"Leave %s", program.name));
    return true;
}

} // namespace

int RunProgram(const Program& program)
{
    // Declared first so that it is destroyed last, after `end` has run.
    const AppPubLibrary library;
    if (!library)
        return EXIT_FAILURE;
    // `end` is skipped here, since `begin` did not let the program go on.
    if (program.begin && !program.begin())
        return EXIT_SUCCESS;
    const bool ran = InitInstance(program);
    Perform(program.end);
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}

void LoadAppSetting(std::u16string_view file, const std::function<void(const IniSection&)>& read, bool defaults)
{
    if (CQV_Ini ini; CQV_Upgrade::OpenSettingIniFile(file, ini, defaults))
        read(ini.Section(kAppSettingSection));
}

bool SaveAppSetting(APP_ID app, std::u16string_view file, const std::function<void(CQV_Ini&)>& write)
{
    const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, file);
    CQV_Ini ini;
    // Create is tried only when the file does not open, so an existing copy keeps its other
    // sections.
    if (!ini.Open(path) && !ini.Create(path)) {
        CQV_Pub::PrintToLogFile(app, "---ASSERT---Can't create %s!\r\n", path);
        return false;
    }
    write(ini);
    return ini.Save();
}

} // namespace qv

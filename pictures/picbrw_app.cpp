/*
 * Starts the program and chooses between viewer and list by the command line. RunProgram gets the
 * steps as callbacks: Begin records how the program was started, the layout and settings are
 * loaded, and Run shows one modal screen and then saves the settings.
 */
#include "pictures/picbrw_app.h"

#include "apppub/media/image_lib.h"
#include "apppub/pub/files/file_manage.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "pictures/list/pic_list_dlg.h"
#include "pictures/picbrw_ui.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "platform/kernel/process.h"
#include "platform/window/window.h"
#include "skeleton/program.h"

namespace {

constexpr std::u16string_view kLastAccess = u"LAST_ACCESS";
bool IsCameraRunning()
{
    // Either window is enough; FindWindow gives 0 when there is none.
    return FindWindow(u"CQV_CameraDlg") != 0 || FindWindow(u"CQV_AvInDlg") != 0;
}

} // namespace

int CQV_PicBrowserApp::InitInstance()
{
    return qv::RunProgram({
        .name = u"CQV_PicBrowserApp",
        .begin = [this] { return Begin(); },
        .yieldsToMusic = true,
        .resources = {RES_DIR, u"Res_PicBrowser.dll"},
        .layout = {u"PicBrwUI.ini", "PICLST", "SUPPORT_POPMENU", PicBrw_LoadUI},
        .loadSettings =
            [] {
                PicBrw_LoadAppSetting(&g_PicBrwSet);
                // A slide show goes on only within one run.
                g_PicBrwSet.AUTO_PLAY = 0;
            },
        .language = u"PicBrwLang.ini",
        .run = [this] { Run(); },
    });
}

bool CQV_PicBrowserApp::Begin()
{
    g_PicBrwLastAccess = LAST_ACCESS_NONE;
    // Has to be known before PicBrw_LoadUI runs, which passes it on to the reading of the layout.
    g_PicBrwReviewMode = IsCameraRunning();
    m_commandLine = GetCommandLine();
    return true;
}

void CQV_PicBrowserApp::Run()
{
    CQV_FileManage::MakeAppDir(PIC_DIR);
    // A leading separator marks a path. Everything else, an empty line included, goes to the list.
    m_commandLine.starts_with(CQV_FileName::kSeparator) ? RunViewer() : RunList();
    ImageLib_UnLoad();

    // Saved once the screen has closed, so changes made while it was open are included.
    PicBrw_SaveAppSetting(g_PicBrwSet);
    if (g_AppSharedData.PIC_BROWSER_FLAG)
        CQV_Pub::PostMessageToWindow(WM_PUB_APP_EXIT);
    CQV_Pub::SavePubSetting();
}

void CQV_PicBrowserApp::RunViewer()
{
    qv::Log("CQV_PicBrowserApp:: %s!\r\n", m_commandLine);
    CQV_PicOsdBrowserDlg::PrepareTvBackground();
    const FILE_SORT_TYPE sort =
        g_PicBrwReviewMode ? FILE_SORT_BY_TIME : static_cast<FILE_SORT_TYPE>(g_AppSharedData.FILE_SORT_ID);
    CQV_FileManage pictures;
    // The whole folder is loaded, not just the named picture, so the viewer has its neighbours
    // too.
    pictures.Load(CQV_FileName::GetDirFromPath(m_commandLine) + u"*.*", FILE_TYPE_PICTURE, sort, false);
    if (pictures.GetFileCount() == 0)
        return;
    ImageLib_Load();
    // A name that is not found starts the viewer at the first picture.
    const int index = std::max(pictures.Find(CQV_FileName::GetFileNameFromPath(m_commandLine)), 0);
    // The dialog gets a pointer to `pictures`, which outlives it because DoModal returns first.
    CQV_PicOsdBrowserDlg(&pictures, index).DoModal();
}

void CQV_PicBrowserApp::RunList()
{
    if (m_commandLine == kLastAccess && CQV_FileManage::IsExist(g_PicBrwSet.LAST_PLAY_PATH)) {
        qv::Log("CQV_PicBrowserApp::PlayLastPath: %s!\r\n", g_PicBrwSet.LAST_PLAY_PATH);
        // The list opens in both cases; this only leaves it the request, and only if the file
        // still exists.
        g_PicBrwLastAccess = LAST_ACCESS_ASKED;
    }
    CQV_PicListDlg().DoModal();
}

// Opening a row of the file manager, and installing from a package.
#include "core/util/file_name.h"
#include "desktop/filemng/file_mng_dlg.h"
#include "desktop/launch/programs.h"
#include "desktop/packages/busy.h"
#include "desktop/packages/installer.h"
#include "desktop/packages/skins.h"
#include "desktop/packages/user_app_list_dlg.h"

using namespace qv::desktop;

namespace {

constexpr DWORD kReturnCountdownMs = 2000;

// Describes how one kind of file is opened. Start tries inbuilt first, then program, and runs the
// file itself when both are empty.
struct Viewer {
    FILE_TYPE type;
    /// FILE_ICON_NONE for the whole type.
    FILE_TYPE_ICON icon;
    std::u16string_view logLabel;
    std::optional<APP_ID> inbuilt;
    /// Else this program in the root of the flash disk; with neither, the file is a program itself.
    std::u16string_view program{};
};

// FindViewer takes the first match, so the rows for single icons must stand before the row for the
// whole type. A text file with the XLS icon passes over the DOC row and stops at Excel; one with
// another icon falls through to the e-book reader. With that general row first, the three above it
// would never be reached.
constexpr Viewer kViewers[] = {
    {FILE_TYPE_VIDEO, FILE_ICON_NONE, u"Start Video App", APP_ID_VDOPLY},
    {FILE_TYPE_AUDIO, FILE_ICON_NONE, u"Start Audio App", APP_ID_ADOPLY},
    {FILE_TYPE_PICTURE, FILE_ICON_NONE, u"Start Pic App", APP_ID_PICBRW},
    {FILE_TYPE_TEXT, FILE_ICON_DOC, u"Start MS-Word App", {}, u"Word.exe"},
    {FILE_TYPE_TEXT, FILE_ICON_XLS, u"Start MS-Excel App", {}, u"Excel.exe"},
    {FILE_TYPE_TEXT, FILE_ICON_PPT, u"Start MS-PPT App", {}, u"PowerPoint.exe"},
    {FILE_TYPE_TEXT, FILE_ICON_NONE, u"Start EBook App", APP_ID_EBOOK},
    {FILE_TYPE_EXE, FILE_ICON_NONE, u"Start External App", {}},
    {FILE_TYPE_FLASH, FILE_ICON_NONE, u"Start Flash App", {}, u"Flash.exe"},
};

// The result points into the constant table, so it stays valid. It is null when no row fits, which
// StartViewer reports as an unknown type.
const Viewer* FindViewer(const CQV_FileManage& files, int index)
{
    for (const Viewer& viewer : kViewers) {
        if (viewer.type == files.GetFileTypeByID(index)
            && (viewer.icon == FILE_ICON_NONE || viewer.icon == files.GetFileTypeIconByID(index)))
            return &viewer;
    }
    return nullptr;
}

bool Start(const Viewer& viewer, const std::u16string& path)
{
    CQV_Pub::PrintMemoryInfo(viewer.logLabel);
    // Inbuilt programs return here, so the watchdog stays on for them and no request to free
    // memory is posted.
    if (viewer.inbuilt)
        return RunInbuiltApp(*viewer.inbuilt, path);

    const bool started =
        viewer.program.empty()
            ? CQV_FileManage::ExecuteExeFile(path)
            : CQV_FileManage::ExecuteExeFile(CQV_Pub::GetAppPath(NAND_FLASH_DIR, viewer.program), path);
    // Only a successful start switches the watchdog off; EraseBkgnd or OnCloseWnd switches it on
    // again.
    if (started) {
        CQV_Pub::PostMessageToWindow(WM_PUB_FREE_MEMORY);
        // A program from outside does not answer the watchdog.
        CQV_Pub::DisableSoftWatchDog(true);
    }
    return started;
}

} // namespace

qv::Countdown CQV_FileMngDlg::ReturnWait()
{
    qv::Countdown wait;
    wait.Start(kReturnCountdownMs, qv::Countdown::End::Exceeded);
    return wait;
}

// The user-apps row is tested first because it has no file behind it. The state for a running
// program is set only after a successful start; after a failed one, input would otherwise be
// dropped although nothing had been opened.
void CQV_FileMngDlg::OnOpen()
{
    if (Pane().FocusesUserApps()) {
        OpenUserApps();
    } else if (Pane().FocusesFolder()) {
        // Directory strings end in a separator, and file names are appended to them directly, so
        // the path of a folder needs one added.
        GoTo(Pane().FocusedPath() + CQV_FileName::kSeparator);
    } else if (StartViewer()) {
        m_programStarted = true;
        m_returnCountdown = ReturnWait();
        m_Window.DisableTopBarUpdate();
    }
}

bool CQV_FileMngDlg::StartViewer()
{
    const Viewer* viewer = FindViewer(Pane().Files(), Pane().Focus());
    if (!viewer) {
        Tell("UNKNOWN_FILE_TYPE");
        return false;
    }
    // The lists give up their temporary memory before the viewer starts.
    FreeListMemory();
    return Start(*viewer, Pane().FocusedPath());
}

void CQV_FileMngDlg::OpenUserApps()
{
    if (CQV_Pub::GetCurBkgndPlay() != BKGND_PLAYER_NONE)
        CQV_Pub::PostMessageToWindow(WM_PUB_FREE_MEMORY);
    FreeListMemory();
    CQV_UserAppListDlg(m_userApps).DoModal();
    // The set of user apps is read again once the dialog has closed, then every pane refreshes,
    // because the row at the root may have come or gone.
    ReloadUserApps();
    for (FilePane& pane : Panes())
        pane.Refresh();
}

void CQV_FileMngDlg::OnImportSkin()
{
    DEC_ERROR_CODE decoded{};
    // Copied before the unpacking, as both the import and the result message need the path. The
    // callback fills decoded through a reference, so it is read only after WhileUnpacking has
    // returned.
    const std::u16string package = Pane().FocusedPath();
    const IMPORT_SKIN_RESULT result = WhileUnpacking(m_hWnd, [&] { return ImportNewSkin(package, decoded); });
    Redraw();
    ShowImportSkinResult(result, decoded, true, package);
}

void CQV_FileMngDlg::OnInstallApp()
{
    InstallPackage(Pane().FocusedPath(), false, m_hWnd, [this] { Redraw(); });
    // Must come before RefreshPanes, so that the root's row count includes the first app
    // installed.
    ReloadUserApps();
    RefreshPanes();
}

void CQV_FileMngDlg::OnInstallPatch()
{
    // The flag marks the package as a patch; OnInstallApp passes false to the same function.
    InstallPackage(Pane().FocusedPath(), true, m_hWnd, [this] { Redraw(); });
    RefreshPanes();
}

#include "desktop/launch/programs.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/upgrade.h"
#include "core/util/worker.h"
#include "desktop/filemng/file_mng_dlg.h"
#include "desktop/launch/app_list_dlg.h"
#include "desktop/packages/user_app_list_dlg.h"
#include "desktop/sysmng/entries.h"
#include "desktop/texts.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"

namespace qv::desktop {
namespace {

bool RunProgramFile(APP_ID id, std::u16string_view commandLine)
{
    const APP_DATA& app = g_InbuiltAppDataList[id];
    const std::u16string path = CQV_Pub::GetAppPath(id == APP_ID_ENGMDE ? SYS_TOOLBOX_DIR : SYS_APP_DIR, app.szFile);
    // These two are a second use of another program's file.
    if (id == APP_ID_AVIN || id == APP_ID_NOTEBOOK)
        commandLine = app.wszName;
    const bool started = StartProgram(path, commandLine);
    if (!started)
        ReportFailedStart(path);
    return started;
}

bool RunDialog(APP_ID id)
{
    switch (id) {
    case APP_ID_PROGRAM:
    case APP_ID_GAME:
    case APP_ID_TOOLBX:
        CQV_AppListDlg(id).DoModal();
        return true;
    case APP_ID_SYSMNG:
        return RunSettings();
    case APP_ID_FILMNG:
        CQV_FileMngDlg().DoModal();
        return true;
    case APP_ID_USERAPP: {
        CQV_FileManage programs;
        LoadUserApps(programs);
        CQV_UserAppListDlg(programs).DoModal();
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool StartProgram(std::u16string_view path, std::u16string_view commandLine)
{
    if (!CQV_FileManage::IsExist(path))
        CQV_Upgrade::RestoreFile(path);
    if (!CQV_FileManage::ExecuteExeFile(path, commandLine))
        return false;
    CQV_Pub::PostMessageToWindow(WM_PUB_FREE_MEMORY);
    return true;
}

void ReportFailedStart(std::u16string_view path)
{
    WaitForSelectAnimation();
    CQV_MsgBoxDlg::MessageBox(
        CQV_FileManage::GetCaptionedText(g_pPubLangIni->ReadText("MESSAGE", "RUN_APP_FAILED"), path), MSGBOX_TEXT_LEFT);
}

void AcknowledgeProgramEnd()
{
    constexpr DWORD kProgramEndMs = 200;
    SetEvent(UniqueHandle(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, kErasedEvent)).get());
    Sleep(kProgramEndMs);
    CQV_Pub::PrintMemoryInfo(u"End App");
}

bool RefusedOnTv(UINT id)
{
    if (id >= APP_ID_NUM || !CQV_DeviceAPI::FuncIsForbidByTVOUT(static_cast<APP_ID>(id)))
        return false;
    WaitForSelectAnimation();
    CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE",
                              CQV_DeviceAPI::IsInHdmiMode() ? "FORBID_IN_HDMI" : "FORBID_IN_TVOUT");
    return true;
}

void WaitForSelectAnimation()
{
    PUB_WaitForStopAnimation(g_AppSharedData.DSKTP_SELECT_ANI, "Wait DsktpSelectAni");
}

} // namespace qv::desktop

bool RunInbuiltApp(UINT id, std::u16string_view commandLine)
{
    using namespace qv::desktop;

    if (id >= APP_ID_NUM || g_InbuiltAppDataList[id].AppType == APP_TYPE_NONE)
        return false;
    if (g_InbuiltAppDataList[id].AppType == APP_TYPE_PROGRAM)
        return RunProgramFile(static_cast<APP_ID>(id), commandLine);

    if (CQV_Pub::GetCurBkgndPlay() != BKGND_PLAYER_NONE)
        CQV_Pub::PostMessageToWindow(WM_PUB_FREE_MEMORY);
    WaitForSelectAnimation();
    return RunDialog(static_cast<APP_ID>(id));
}

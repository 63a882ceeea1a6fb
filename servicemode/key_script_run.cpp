/*
 * Lets the tester choose a script file and plays it as key messages to the foreground window, with
 * the dialog hidden meanwhile. The call returns only when the script has ended or was stopped, and
 * then asks the dialog to close. The shared flag USER_SIMU_TEST marks the run and also serves to
 * stop it.
 */
#include "servicemode/key_script_run.h"

#include "apppub/dialogs/file_sel_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/pub.h"
#include "platform/kernel/clock.h"
#include "servicemode/em_template.h"
#include "servicemode/key_script.h"

namespace qv::engmode {
namespace {

constexpr UINT kStartBox = MSGBOX_NOTICE | MSGBOX_CLOSE_LATER | MSGBOX_ICON_INFO;

void Send(const ScriptEvent& event, DWORD cycle)
{
    // The board's own code, which the key filter takes back to the key; the key's place in the table
    // (`CQV_Pub::GetBoardKeyID`) would miss by the board's first code.
    const int board = g_AppKeyMap.BoardCode(event.key);
    CQV_Pub::PostMessageToFrgndWindow(event.down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(board), 0);
    // A press is logged with 100 added, as the script writes it, so the log can be compared with
    // the file.
    if (event.down)
        Log("CQV_EngModeDlg::RunUserSimuTest: Cyc(%d): DOWN/%d/%d!\r\n", cycle, event.key + kKeyDownEvent, board);
    else
        Log("CQV_EngModeDlg::RunUserSimuTest: Cyc(%d): UP/%d/%d!\r\n", cycle, event.key, board);
}

} // namespace

void RunKeyScript(HWND dialog, const std::function<void()>& redraw)
{
    // Goes in as the search pattern and is then opened as the chosen file.
    std::u16string path = u"\\*.ini";
    if (CQV_FileSelDlg::FileSelect(path, FILE_TYPE_ALL, 0, FILE_SORT_BY_NAME, true) != IDOK)
        return;
    CQV_Ini ini;
    // A file that does not open ends the call silently, while one that opens but is no valid
    // script gets a message.
    if (!ini.Open(path))
        return;
    const std::optional<KeyScript> script = ParseKeyScript(ini);
    if (!script) {
        redraw();
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "ERROR_SIMU_FILE");
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_RESET_FOCUS, {}, script->openItem, script->focusItem);
    redraw();
    CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "SIMU_TEST_START", kStartBox);
    ShowWindow(dialog, SW_HIDE);

    std::atomic<bool>& running = g_AppSharedData.USER_SIMU_TEST;
    // Must be set before playing starts, or the first check would take the run as aborted.
    // Clearing it from elsewhere stops the script at its next check, about a second later at most
    // during a pause.
    running = true;
    Log("**********CQV_EngModeDlg::OnSimulateUserTest: Test begin*******!\r\n");
    PlayKeyScript(*script, {.send = Send,
                            .sleep = [](DWORD ms) { Sleep(ms); },
                            .aborted = [&] { return !running; },
                            .log = [](std::string_view line) { Log("%s", line); }});
    Log("**********CQV_EngModeDlg::OnSimulateUserTest: Test end*******!\r\n");
    // Reached after a full run and after a stopped one alike, so the flag does not stay set and
    // the dialog closes in both cases.
    running = false;
    ::PostMessage(dialog, WM_PUB_CLOSE_WND, 0, 0);
}

} // namespace qv::engmode

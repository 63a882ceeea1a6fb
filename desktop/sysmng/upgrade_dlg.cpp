/*
 * Lets the user pick an image, checks it, asks, writes it and restarts the device. Clicks and keys
 * both end in one of two messages, so the whole upgrade runs from a single handler. The copy of
 * the settings is made before the image is written and deleted if either step fails. Neither is
 * written until the user has said yes.
 */
#include "desktop/sysmng/upgrade_dlg.h"

#include "apppub/dialogs/file_sel_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/upgrade.h"
#include "core/frame/sys_busy.h"
#include "core/state/core_ui.h"
#include "core/util/string_util.h"
#include "desktop/main_ui.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "platform/storage/file_system.h"

using namespace qv::desktop;

namespace {

constexpr qv::DialogTraits kTraits{.name = "CQV_UpgradeDlg", .title = CQV_UpgradeDlg::kTitle, .slideId = 212};

constexpr UINT kSelectMessage = 33479;
constexpr UINT kExitMessage = 33480;
static_assert(kSelectMessage == 33479);
static_assert(kExitMessage == 33480);

void Tell(std::string_view key)
{
    CQV_MsgBoxDlg::MessageBox(g_SysMngLangIni, "MESSAGE", key);
}

std::u16string SettingsForNewSystem()
{
    return CQV_Pub::GetAppPath(NAND_FLASH_DIR, u"__PublicSet.ini");
}

// KeepSettingsForNewSystem makes the copy hidden and a system file, so the attributes are cleared
// for the deletion. This is also called when there may be no copy yet.
void ForgetSettingsForNewSystem()
{
    CQV_FileManage::DeletePath(SettingsForNewSystem(), /*recursive=*/false, /*removeDir=*/false,
                               /*clearAttributes=*/true);
}

/// The new system takes the touch calibration from this copy, so it is made before the image is written: an
/// upgrade that cannot keep it writes nothing.
bool KeepSettingsForNewSystem()
{
    const std::u16string copy = SettingsForNewSystem();
    ForgetSettingsForNewSystem();
    if (CQV_FileManage::CopyPath(CQV_Pub::GetAppPath(SYS_SET_DIR, u"PublicSet.ini"), copy) != FILMNG_NO_ERROR)
        return false;
    CQV_FileManage::SetAttribution(copy, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return true;
}

} // namespace

CQV_UpgradeDlg::CQV_UpgradeDlg(HWND parent) : Screen(kTraits, parent, kSettingsTag)
{
    OnClick(kSelectMessage, [this] { Upgrade(); });
    OnClick(kExitMessage, [this] { EndDialog(IDOK); });
}

void CQV_UpgradeDlg::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &g_PubUI.SYSMNG.CLIENT_RECT, g_PubUI.SYSMNG.DLG_BKGND_STYLE);
}

bool CQV_UpgradeDlg::InitContent()
{
    m_Window.SetTitleText(MainText("SYSTEM_INFO", "SOFTWARE_UPGRADE"), true);
    return Step("InitButton", InitButton());
}

bool CQV_UpgradeDlg::InitButton()
{
    const HDC background = m_bkgndDC.GetHdc();
    const RECT info = ClearOfButtonBar(g_MainUI.SYSMNG.UPGRADE_INFO_RECT.ToRect());
    if (!CreateButtonBar(m_hWnd, background, std::array{&m_btnSelect, &m_btnExit}, g_PubUI.SYSMNG.BTN_GAP)
        || !m_info.Create(m_hWnd, {.bkgndDC = background, .rect = info, .style = BUTTON_STYLE_LABEL}))
        return false;

    m_btnSelect.AttachMessage(kSelectMessage);
    m_btnSelect.SetText(SharedText("BUTTON", "SELECT"));
    // With touch this button does not start with the focus; `ok` still means select, because
    // HandleMessage asks only whether the exit button has it.
    m_btnSelect.Focused(!g_AppConfig.SUPPORT_TOUCH);
    m_btnExit.AttachMessage(kExitMessage);
    m_btnExit.SetText(SharedText("BUTTON", "EXIT"));

    m_info.SetText(CQV_String::TransferrMeaning(SettingsText("MESSAGE", "UPGRADE_INFO")));
    m_info.SetTextFormat(DT_WORDBREAK);
    UseLabelColor(m_info);
    return true;
}

void CQV_UpgradeDlg::DrawContent(HDC dc)
{
    for (CQV_Button* button : {&m_info, &m_btnSelect, &m_btnExit})
        button->Update(dc);
}

bool CQV_UpgradeDlg::HandleMessage(MSG& msg)
{
    const qv::ControlList buttons{&m_btnSelect, &m_btnExit};
    if (!PUB_IsKeyMessage(msg))
        return CTLLST_PreTranslateMessage(buttons, msg);
    // Whichever arrow it is, the focus moves the same way: there are only two buttons.
    if (qv::ArrowDirection(msg.wParam) != 0)
        CTLLST_MoveFocus(buttons, true);
    else if (qv::IsOkKey(msg.wParam))
        PostMessage(m_btnExit.IsFocused() ? kExitMessage : kSelectMessage);
    else if (msg.wParam == APP_KEY_ESC)
        PostMessage(kExitMessage);
    return true;
}

void CQV_UpgradeDlg::Upgrade()
{
    // Goes in as the pattern of names to offer and comes out as the path that was chosen.
    std::u16string image = u"\\*.qv";
    if (CQV_FileSelDlg::FileSelect(image) != IDOK)
        return;
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    Redraw();
    if (!Confirm(image))
        return;
    Redraw();
    // The order of the two matters: if the copy fails, Write is not called at all. After either
    // failure the copy goes, since no new system will come to read it.
    if (!KeepSettingsForNewSystem() || !Write(image)) {
        ForgetSettingsForNewSystem();
        Tell("UPGRADE_FAILED");
        return;
    }
    CQV_DeviceAPI::SaveFileSysFatTable();
    // When the restart fails, the image and the copy stay in place and the user is asked to
    // restart by hand.
    if (!CQV_DeviceAPI::ReBoot())
        Tell("MANUAL_REBOOT_FOR_UPGRATE");
}

bool CQV_UpgradeDlg::Confirm(std::u16string_view image)
{
    std::u16string version;
    bool unreadable = false;
    // `unreadable` parts two failures: an image that the storage could not deliver, which may be
    // good, and one whose content is not a firmware for this device.
    if (!CQV_Upgrade::CheckUpgradeData(image, version, &unreadable)) {
        Tell(unreadable ? "UPGRADE_FAILED" : "FILE_FORMAT_NOT_MATCH");
        return false;
    }
    const std::u16string question = qv::Format(u"%s\r\n%s\r\n%s", SettingsText("MESSAGE", "NEW_VER_INFO"), version,
                                               SettingsText("MESSAGE", "UPGRADE_OR_NOT"));
    return CQV_MsgBoxDlg::MessageBox(question, MSGBOX_YES_NO | MSGBOX_ICON_QUESTION | MSGBOX_TEXT_LEFT) == IDYES;
}

/// The message loop stands still meanwhile, which the watchdog must put up with.
bool CQV_UpgradeDlg::Write(std::u16string_view image)
{
    constexpr DWORD kLongestWriteSeconds = 70;
    CQV_Pub::SetWatchDogCount(kLongestWriteSeconds);
    CQV_SysBusy busy;
    busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
    // The result is kept until the busy sign is gone and the watchdog count is set back to 0,
    // which has to happen after a failed write too.
    const bool written = CQV_Upgrade::WriteUpgradeDataToFlash(image);
    busy.End();
    CQV_Pub::SetWatchDogCount(0);
    return written;
}

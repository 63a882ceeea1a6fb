#include "desktop/packages/installer.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/upgrade.h"
#include "core/ini/app_install.h"
#include "desktop/packages/busy.h"
#include "desktop/texts.h"

using namespace qv::desktop;

namespace {

constexpr UINT kQuestion = MSGBOX_YES_NO | MSGBOX_ICON_QUESTION;

std::u16string SettingsMessage(std::string_view key)
{
    const SettingsTexts texts;
    return g_SysMngLangIni.ReadText("MESSAGE", key);
}

/// Most messages exist once for patches and once for programs.
std::u16string InstallMessage(bool patch, std::string_view what)
{
    return SettingsMessage(qv::Format("%s_%s", patch ? "PATCH" : "APPINST", what));
}

/// That of a program says where to find it.
std::u16string SuccessMessage(bool patch, std::string_view what)
{
    APP_PLACE place{};
    const APP_ID folder = !CQV_Pub::AppIsInstalled(APP_ID_USERAPP, &place) ? APP_ID_FILMNG
                          : place == APP_ON_DESKTOP                        ? APP_ID_MAIN
                                                                           : APP_ID_TOOLBX;
    return qv::Format(InstallMessage(patch, what), GetAppTitle(folder), GetAppTitle(APP_ID_USERAPP));
}

/// The results that the storage gives, by a read of the package or a write of what it holds, failing.
bool StorageFailed(INSTALL_RESULT result)
{
    switch (result) {
    case INSTALL_FREE_SPACE_UNKNOWN:
    case INSTALL_NO_INDEX:
    case INSTALL_INDEX_UNREADABLE:
    case INSTALL_INDEX_NOT_COPIED:
    case INSTALL_COPY_FAILED:
    case INSTALL_INI_EDIT_FAILED:
    case INSTALL_PACKAGE_UNREADABLE:
    // Only once asked: the old program's folder could not be taken away.
    case INSTALL_IS_EXISTED:
        return true;
    default:
        return false;
    }
}

} // namespace

std::u16string InstallResultText(INSTALL_RESULT result, DEC_ERROR_CODE decoded, bool patch, std::u16string_view package)
{
    // A package that went away while it was read looks damaged or unreadable: the user is told what happened.
    if (result != INSTALL_OK && !package.empty() && !CQV_FileManage::IsExist(package))
        return g_pPubLangIni->ReadText("MESSAGE", "EXT_STORAGE_DETACH");
    if (StorageFailed(result))
        return InstallMessage(patch, "STORAGE_FAILED");
    switch (result) {
    case INSTALL_OK:
        return SuccessMessage(patch, "INST_OK");
    case INSTALL_SYS_DISK_FULL:
        return g_pPubLangIni->ReadText("MESSAGE", "SYS_DISK_FULL");
    case INSTALL_USER_DISK_FULL:
        return g_pPubLangIni->ReadText("MESSAGE", "USER_DISK_FULL");
    case INSTALL_OTHER_MAKER:
    case INSTALL_OTHER_PRODUCT:
    case INSTALL_OTHER_VERSION:
    case INSTALL_OTHER_SCREEN:
    case INSTALL_OTHER_LIBRARIES:
        return qv::Format(InstallMessage(patch, "NOT_MATCHED"), result);
    case INSTALL_DECODE_FAILED:
        return qv::Format(InstallMessage(patch, "DECODE_FAILED"), decoded);
    case INSTALL_NEEDLESS:
        return SettingsMessage("UPGRADE_NEEDLESS");
    default:
        return qv::Format(InstallMessage(patch, "INST_FAILED"), result);
    }
}

namespace {

std::u16string QuestionOf(const CQV_IniW& index, PATCH_KIND kind)
{
    if (kind != PATCH_WITH_VERSIONS)
        return PackageMessage(index, "INST_PREV_MESSAGE");

    // The text comes from outside, so it is never used as a format.
    constexpr std::u16string_view kNumber = u"%d";
    std::u16string text = PackageMessage(index, "APUPGRADE_PREV_MESSAGE");
    std::array<DWORD, 2> versions;
    CQV_AppInstall::GetNewVersion(index, versions);
    for (const DWORD version : versions) {
        if (const std::size_t at = text.find(kNumber); at != text.npos)
            text.replace(at, kNumber.size(), qv::Format(kNumber, version));
    }
    return text;
}

/// False when the package has nothing to say for itself.
bool ShowPackageSuccess(const CQV_IniW& index, bool patch, const std::function<void()>& redraw)
{
    const std::u16string text = PackageMessage(index, "INST_OK_MESSAGE");
    if (!text.empty()) {
        CQV_MsgBoxDlg::MessageBox(text);
        redraw();
    }

    std::array<WORD, 2> flag{};
    const bool complete = index.Section("BRIEF").Optional().Read("REBOOT_FLAG", flag) == flag.size();
    const auto [type, kind] = flag;
    if (!complete || (type != REBOOT_ASK && type != REBOOT_INFORM))
        return !text.empty();
    if (ShowInstallRebootMsg(static_cast<REBOOT_MESSAGE>(type), PackageMessage(index, "INST_REBOOT_MESSAGE"), patch)) {
        redraw();
        RequestReboot(static_cast<REBOOT_KIND>(kind));
    }
    return true;
}

} // namespace

bool ShowInstallRebootMsg(REBOOT_MESSAGE type, std::u16string_view packageText, bool patch)
{
    if (type != REBOOT_ASK && type != REBOOT_INFORM)
        return false;
    const bool asks = type == REBOOT_ASK;
    const std::u16string text = !packageText.empty()
                                    ? std::u16string(packageText)
                                    : SuccessMessage(patch, asks ? "INST_OK_REBOOT_ASK" : "INST_OK_REBOOT");
    return CQV_MsgBoxDlg::MessageBox(text, asks ? kQuestion : UINT{MSGBOX_OK}) == IDYES || !asks;
}

void RequestReboot(REBOOT_KIND kind)
{
    switch (kind) {
    case REBOOT_PROGRAMS:
        CQV_Pub::PostMessageToWindow(WM_PUB_SOFT_REBOOT, qv::kLauncherTitle);
        break;
    case REBOOT_DEVICE:
        CQV_DeviceAPI::SaveFileSysFatTable();
        CQV_DeviceAPI::ReBoot();
        break;
    case REBOOT_UPGRADE_FROM_FLASH:
        CQV_Pub::PostMessageToWindow(WM_PUB_UPGRADE_SOFTWARE, qv::kLauncherTitle, qv::kUpgradeFromFlashDisk);
        break;
    case REBOOT_UPGRADE_FROM_BACKUP:
        CQV_Upgrade::UpgradeAppFromBackup();
        break;
    }
    CQV_MsgBoxDlg::MessageBox(SettingsMessage("SYS_REBOOTING"), MSGBOX_NOTICE | MSGBOX_ICON_WARNING);
}

void ShowInstallResult(INSTALL_RESULT result, DEC_ERROR_CODE decoded, bool patch, std::u16string_view package)
{
    CQV_MsgBoxDlg::MessageBox(InstallResultText(result, decoded, patch, package));
}

void qv::desktop::InstallPackage(std::u16string_view package, bool patch, HWND window,
                                 const std::function<void()>& redraw)
{
    const auto refuses = [&](const std::u16string& question, UINT style, int consent) {
        const bool refused = !question.empty() && CQV_MsgBoxDlg::MessageBox(question, style) != consent;
        redraw();
        return refused;
    };

    CQV_IniW index;
    DEC_ERROR_CODE decoded{};
    PATCH_KIND kind{};
    bool replaces = false;
    INSTALL_RESULT result = WhileUnpacking(window, [&] {
        const INSTALL_RESULT found = GetIndexIni(package, patch, decoded, index, kind);
        replaces = found == INSTALL_IS_EXISTED;
        return found == INSTALL_OK || replaces ? CheckPackageSize(package, index, kind) : found;
    });

    if (result == INSTALL_OK) {
        if (refuses(QuestionOf(index, kind), MSGBOX_OK_CANCEL | MSGBOX_ICON_QUESTION | MSGBOX_LARGE, IDOK)
            || (replaces && refuses(SettingsMessage("APPINST_IS_EXISTED"), kQuestion, IDYES)))
            return;
        result = WhileUnpacking(window, [&] {
            // The card may have been pulled during the questions, and the old program must survive that.
            if (replaces && !CQV_Upgrade::GetFileSizeInPackage(package, kIndexIni))
                return INSTALL_NO_INDEX;
            // What is left of an old program that could not be removed would be mixed with the new one.
            if (replaces && !UninstallUserApp(AppName(index)))
                return INSTALL_IS_EXISTED;
            return ImportByIndexIni(package, index, kind);
        });
    }
    redraw();
    if (result != INSTALL_OK || !ShowPackageSuccess(index, patch, redraw))
        ShowInstallResult(result, decoded, patch, package);
}

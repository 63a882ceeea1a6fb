#include "servicemode/maintenance.h"

#include "apppub/camera/camera_api.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_lib.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/upgrade.h"
#include "core/frame/sys_busy.h"
#include "core/graphics/ibitmap.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "servicemode/em_template.h"

namespace qv::engmode {
namespace {

constexpr UINT kInfoBox = MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO;
constexpr std::u16string_view kCaptureFolder = u"CaptureScreen\\";
constexpr std::u16string_view kPictureFolder = u"AlphaBMP\\";
constexpr std::size_t kVersionLength = 31;

std::u16string Label(std::string_view key)
{
    return g_DesktopLangIni.ReadText("SYSTEM_INFO", key);
}

/// The media engine's version, which the whole device keeps once it has been asked for.
std::u16string_view MediaEngineVersion()
{
    auto& version = g_AppConfig.MEDIALIB_VERSION;
    if (version.empty()) {
        MediaLib_Load(false);
        version = MediaLib_GetVersion().substr(0, kVersionLength);
        MediaLib_UnLoad(false);
    }
    return version.view();
}

} // namespace

bool CaptureKeyOffered()
{
    return g_AppConfig.KEY_MAPPING.CAP_SCRN_KEY != APP_KEY_NONE;
}

void SwitchCaptureKeyOn(HWND owner)
{
    const WORD key = g_AppConfig.KEY_MAPPING.CAP_SCRN_KEY;
    CQV_Pub::SetCaptureScreenKey(static_cast<APP_KEY>(key));
    const std::u16string folder = CQV_Pub::GetAppDir(NAND_FLASH_DIR) + std::u16string(kCaptureFolder);
    if (!CQV_FileManage::IsExist(folder))
        CQV_FileManage::MakeDir(folder);

    std::u16string message = Text("MESSAGE", "CAPTURE_MSG") + Text("KEY_NAME", std::to_string(key));
    if (g_AppConfig.SUPPORT_TOUCH)
        message += Text("MESSAGE", "CAPTURE_LONG_TCH");
    message += Text("MESSAGE", "CAPTURE_STORAGE") + folder;
    CQV_MsgBoxDlg::MessageBox(message, kInfoBox, owner);
}

std::u16string SystemInfoText()
{
    const auto& config = g_AppConfig;
    const auto line = [](std::u16string_view label, std::u16string_view value) {
        return CQV_FileManage::GetCaptionedText(label, value) + u"\r\n";
    };
    std::u16string product(config.MANUFACTURER.view());
    if (!product.empty() && !config.PRODUCT_ID.empty())
        product += u' ';
    product += config.PRODUCT_ID.view();
    std::u16string text = line(Label("PRODUCT_ID"), product);
    text += line(Label("HARDWARE_VERSION"), config.HARDWARE_VERSION.view());
    text += line(Label("SOFTWARE_VERSION"), config.SOFTWARE_VERSION.view());
    const std::u16string_view media = MediaEngineVersion();
    if (CQV_Pub::AppIsInstalled(APP_ID_CAMERA) || CQV_Pub::AppIsInstalled(APP_ID_AVIN)) {
        const CQV_CameraAPI camera;
        text += Format(u"NTDV: %s, NTCAM: %s", media, camera.GetVersion());
    } else {
        text += Format(u"NTDV: %s", media);
    }
    text += Format(u", AppCore: %d, AppPub: %d\r\nMain: ", Core_GetVersion(), CQV_Pub::GetVersion());
    text += Format(u"%s", std::string_view(__DATE__));
    return text;
}

void ShowSystemInfo(HWND owner)
{
    CQV_MsgBoxDlg::MessageBox(SystemInfoText(), kInfoBox, owner);
}

void RecoverFromBackup(HWND owner)
{
    // Reinstalling overwrites every program: as before any loss, No has the focus.
    if (CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "RECOVER_AP_PLATFORM_ASK", CQV_MsgBoxDlg::kDeleteAskStyle,
                                  owner)
        == IDYES)
        CQV_Upgrade::UpgradeAppFromBackup();
}

int ConvertPngFolder(HWND window, LPARAM layout)
{
    if (layout < 0 || layout >= PIXEL_LAYOUT_BMP_ROWS)
        return 0;
    CQV_SysBusy busy;
    busy.Start(window, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
    const std::u16string folder = CQV_Pub::GetAppDir(NAND_FLASH_DIR) + std::u16string(kPictureFolder);
    CQV_FileManage files;
    files.Load(folder + u"*.png", FILE_TYPE_ALL, FILE_SORT_BY_NAME, false);
    int written = 0;
    for (int i = 0; i < files.GetFileCount(); ++i) {
        const std::u16string name = files.GetFileNameByID(files.GetFolderCount() + i);
        CQV_IBitmap picture;
        if (!picture.CreateBitmapDataFromFile(folder + name, static_cast<PIXEL_LAYOUT>(layout)))
            continue;
        const std::u16string stem = name.substr(0, name.rfind(u'.'));
        written += picture.SaveToFile(folder + stem + u".abm");
        picture.Release();
        CQV_Pub::FeedSoftWatchDog();
    }
    busy.End();
    return written;
}

} // namespace qv::engmode

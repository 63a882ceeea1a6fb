/*
 * Holds what play screens share: questions about rotation, TV output and layout, and helpers that
 * set up the frame, overlays and state icon. The answers are worked out at each call from the
 * layout tables, the settings and the device, so nothing is cached here. The creating helpers fill
 * objects that the caller owns and return false when a part cannot be made. TurnPanel is meant to
 * be called in pairs, once on entering and once on leaving.
 */
#include "video/screen_parts.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/hardware/device_types.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/screen/slides.h"
#include "core/frame/images.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "skeleton/console.h"
#include "skeleton/program.h"
#include "video/texts.h"
#include "video/video_ui.h"

namespace qv::video {

bool IsAcrossThePanel()
{
    // Only the lowest bit of the difference counts: orientations 0 and 1 lie across each other, 0
    // and 2 do not.
    return (g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateOrientation] ^ g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]) & 1;
}

bool IsPlayerTurned()
{
    // Under LCD_ROTATE_BY_HW_SW the player does not count as turned, so PlayScreenSize and the
    // frame keep the panel's own layout.
    return g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode] != LCD_ROTATE_BY_HW_SW && IsAcrossThePanel();
}

int PopMenuLeft()
{
    const auto& osd = g_PubUI.OSD;
    return IsAcrossThePanel() ? osd.POPMENU_X_V : static_cast<WORD>(osd.POPMENU_POS.x);
}

bool TurnsThePanel()
{
    // Narrower than IsPlayerTurned: it holds for LCD_ROTATE_BY_SW alone, not for every other mode.
    return g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode] == LCD_ROTATE_BY_SW && IsAcrossThePanel();
}

POINT DefaultVolumePlace()
{
    const auto& volume = g_pCoreUI->VOLUME;
    return IsPlayerTurned() ? volume.DEF_POS_V : volume.DEF_POS;
}

bool IsOnTv()
{
    return CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
}

bool HandlesTv()
{
    return g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] != 0;
}

bool ConsoleOffOnTv()
{
    return !g_VdoPlyUI.VDOPLY.VDO_TVOUT_SHOW_CONSOL && IsOnTv() && HandlesTv();
}

bool KeepsPanelOnTv()
{
    return g_VdoPlyUI.VDOPLY.ROTATE_MODE[kRotateMode] == LCD_ROTATE_BY_HW_SW && IsOnTv();
}

SIZE PlayScreenSize()
{
    const SIZE panel = g_PubUI.LCD.SIZE;
    // A turned player on a 480x272 panel gets 272x480.
    return IsPlayerTurned() ? SIZE{panel.cy, panel.cx} : panel;
}

bool CreatePlayFrame(CQV_Window& frame, HWND window)
{
    // The flags are gathered first because Create takes them all at once.
    UINT type = WINDOW_VOLUME_BTN | WINDOW_OSD | WINDOW_PATH_TEXT;
    if (g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0 || g_PubUI.COM.ICONBAR_SHOW_FLAG == PUB_UI::kIconBarAlways)
        type |= WINDOW_ICONBAR;
    if (g_PubUI.COM.EXIT_CAM_SWITCH_KEY && g_bCameraReview)
        type |= WINDOW_NO_EXIT_BTN;
    if (IsPlayerTurned())
        type |= WINDOW_ROTATED;
    if (!frame.Create(window, nullptr, type))
        return false;
    const std::u16string_view title = g_InbuiltAppTitleList[APP_ID_VDOPLY];
    frame.SetTitleText(title.empty() ? OwnText("VDOPLY", "VIDEO_LIST") : std::u16string(title));
    const auto& ui = g_VdoPlyUI.VDOPLY;
    CQV_Pub::InitPlayerWindowIconList(frame, s_ConsoleBtnResList, ui.ICONBAR_ICON_LIST,
                                      qv::ListValues(ui.ICONBAR_ICON_ATLEFT), g_hAppResDLL);
    // The number of the file and how many there are, beside an icon of its own.
    if (const auto& bar = g_pCoreUI->WINDOW; bar.ICONBAR_FILEID_TXT_CX != 0)
        frame.SetIconBarInfo(nullptr, IMG_ICONBAR_FILE_NUMBER, bar.ICONBAR_FILEID_ICON_RECT.ToRect(),
                             bar.ICONBAR_FILEID_TXT_CX);
    return true;
}

bool TurnPanel(bool enter, const std::function<void()>& fillBackground)
{
    const auto [orientation, mode] = g_VdoPlyUI.VDOPLY.ROTATE_MODE;
    const WORD own = g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation];
    // Nothing to turn counts as success. The test is the same on the way in and out, so the slides
    // disabled on entry are enabled again on leaving.
    if (orientation == own)
        return true;
    fillBackground();
    g_PubSetting.LCD_ROTATING = true;
    if (enter)
        CQV_DialogSlide::Disable(true);
    // On the way in a shown main layer is taken away for the turn, so that it never shows half turned.
    const bool hideLayer = enter && !CQV_DeviceAPI::MainOsdIsHiden();
    if (hideLayer)
        CQV_DeviceAPI::HideMainOsd(true);
    // Leaving goes back to the device's own orientation, but still in the player's mode.
    const bool turned = CQV_DeviceAPI::SetLcdOrientation(enter ? orientation : own, mode);
    // The layer comes back even if the turn failed.
    if (hideLayer)
        CQV_DeviceAPI::HideMainOsd(false);
    g_PubSetting.LCD_ROTATING = false;
    if (!enter)
        CQV_DialogSlide::Disable(false);
    return turned;
}

bool InitConsoleOverlay(CQV_DDOVERLAY& overlay, HWND window, std::string_view owner)
{
    const SIZE size = g_VdoPlyUI.CONSOLE.OSD_SIZE;
    if (!overlay.Init(window, size.cx, size.cy, SURFACE_RGB565_RESV)) {
        // The first surface format is only preferred; the plain one is tried before giving up.
        Log("%s::InitConsoleOSD: m_ConsoleOSD.Init(SURFACE_RGB565_RESV) failed!\r\n", owner);
        if (!overlay.Init(window, size.cx, size.cy, SURFACE_RGB565))
            return false;
    }
    qv::SetConsoleOverlayLook(overlay);
    overlay.Clean();
    return true;
}

bool PrepareBusyOverlay(CQV_DDOVERLAY& overlay, CQV_SysBusy& busy, HWND window, UINT surfaceMode, SYSBUSY_ADVPM& look)
{
    constexpr BYTE kOpaque = 255;
    const auto& ui = g_pCoreUI->SYSBUSY;
    const SIZE size = ui.BKGND_SIZE;
    busy.RecoverBkgnd(false);
    busy.NotUseParentBkgnd();
    if (!overlay.Init(window, size.cx, size.cy, surfaceMode)) {
        // Empty callbacks make sure the indicator keeps no reference to an overlay that could not
        // be made.
        busy.RegisterHdcCBFunc({}, {});
        return false;
    }
    // Black is the key: only the indicator's own pixels lie over the picture.
    overlay.SetTrans(true, RGB(0, 0, 0), RGB(0, 0, 0), kOpaque);
    overlay.Clean();
    // The overlay is captured by reference, so it must live as long as the indicator may draw
    // through it.
    busy.RegisterHdcCBFunc([&overlay] { return overlay.GetHDC(); }, [](HDC) {});
    // Filled in only on success; after a failure the caller's look is unchanged.
    look = {.rect = RECT::Of(size), .frameCount = ui.FRAME_NUM, .module = g_hPubResDLL, .imageId = IMG_SYSBUSY};
    return true;
}

bool CreateStateIcon(CQV_Icon& icon, HWND window, UINT image)
{
    const auto& ui = g_VdoPlyUI.VDOPLY;
    // A layout without a place for the icon returns false just like a failed creation, so callers
    // must be able to go on without it.
    if (ui.STATE_ICON_RECT.IsEmpty())
        return false;
    const ICON_RES images = ICON_RES::Of(g_hAppResDLL, ui.STATE_ICON_SIZE, image);
    if (!icon.Create(window,
                     {.rect = ui.STATE_ICON_RECT.ToRect(),
                      .style = ui.STATE_ICON_FLAG[VDO_ICON_STYLE],
                      .marginX = ui.STATE_ICON_FLAG[VDO_ICON_MARGIN]},
                     &images))
        return false;
    icon.DisableFocus();
    icon.SetTextColor(ui.STATE_ICON_TXT_PARAM.color);
    icon.SetTextFontSize(ui.STATE_ICON_TXT_PARAM.fontSize);
    return true;
}

CONTAINER_ADVPM ConsoleLook(CQV_IBitmap& own)
{
    const bool hasOwnLook =
        AlphaBitmap_LoadFromFile(own.Receive(), CQV_Pub::GetUiPath(ALPHABMP_DIR, u"VdoPly_Console_Bkgnd.abm"));
    // The result points into own or at the shared bitmap, so own has to outlive every use of the
    // look.
    return {.background = hasOwnLook ? &own.Data() : &g_PubAlphaBmp[PUB_ABMP_CONSOLE_BKGND_OSD]};
}

bool IsOnRemovedStorage(std::u16string_view path, WPARAM attached, LPARAM storage)
{
    if (attached)
        return false;
    // Any storage other than the SD card is treated as a USB disk.
    return storage == EXT_STORAGE_SD_CARD ? CQV_FileManage::IsSdCardPath(path) : CQV_FileManage::IsUsbDiskPath(path);
}

} // namespace qv::video

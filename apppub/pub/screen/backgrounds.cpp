// What lies behind every screen: the desktop's picture, a mask or a skin's panel.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/screen/pub_images.h"
#include "apppub/pub/screen/skin_bitmap.h"
#include "core/controls/ctl.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/memory.h"

namespace {

/// A TV that shows the desktop gets a background of its own.
bool NeedsTvBackground()
{
    return CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD
           && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] != TVOUT_BY_ESCAPE_ONLY;
}

bool DrawTvBackground(CQV_DDrawHDC& target)
{
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_WITH_COLOR) {
        target.Clean(g_PubUI.COM.TVOUT_BKGND_CL);
        return true;
    }
    CQV_IBitmap picture;
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] != TVOUT_WITH_PICTURE
        || !AlphaBitmap_LoadFromBmpFile(picture.Receive(), CQV_Pub::GetUiPath(BMP_DIR, u"TvOut_Bkgnd.bmp")))
        return false;
    const RECT middle = RECT::Of(g_PubUI.LCD.TVOUT_SIZE).Centered(g_PubUI.LCD.SIZE);
    if (!target.DrawAlphaBitmap(picture.Data(), target.Bounds(), &middle))
        target.Clean();
    return true;
}

bool DrawSharedPicture(CQV_DDrawHDC& target, UINT degrees)
{
    BitmapData picture = g_AppSharedData.DSKTP_BKGND_BMP;
    const DWORD address = g_AppSharedData.DSKTP_BKGND_PHYS;
    picture.Pixels = static_cast<BYTE*>(NVT_OpenCallerBuffer(address, picture.ByteCount()));
    if (!qv::Succeeded(picture.Pixels != nullptr, "DrawDsktpBkgnd::NVT_OpenCallerBuffer(0x%x, %d) failed!\r\n", address,
                       picture.ByteCount()))
        return false;
    if (!(degrees == 0 ? target.DrawAlphaBitmap(picture, target.Bounds()) : target.RotateAlphaBitmap(picture, degrees)))
        target.Clean();
    NVT_CloseCallerBuffer(picture.Pixels);
    return true;
}

void DrawBrandName(CQV_DDrawHDC& target)
{
    constexpr int kFontSize = 15;
    if (const QV_RECT& place = g_PubUI.COM.BRAND_NAME_RECT; !place.IsEmpty())
        CTL_DrawText(target.GetHdc(), g_AppConfig.BRAND_NAME, place.ToRect(), CQV_GdiObj::GetColor(COLOR_ID_WHITE),
                     kFontSize, DT_CENTER | DT_VCENTER);
}

bool DrawChosenMask(CQV_DDrawHDC& target, const RECT& area)
{
    const auto& alphas = g_PubUI.COM.DLG_BKGND_MASK_ALPHA;
    if (NeedsTvBackground())
        return target.DrawMask(CQV_GdiObj::GetColor(COLOR_ID_BLACK), alphas.back(), &area);

    const DWORD chosen = g_PubSetting.BK_MASK_COLOR_ID;
    const int colorId = chosen < COLOR_ID_COUNT ? static_cast<int>(chosen) : std::rand() % COLOR_ID_COUNT;
    const BYTE alpha = alphas[std::min<std::size_t>(g_PubSetting.BK_MASK_ALPHA_ID, alphas.size() - 1)];
    return target.DrawMask(CQV_GdiObj::GetColor(colorId), alpha, &area);
}

} // namespace

COLORREF CQV_Pub::GetSysColor(COLORREF skinColor)
{
    const DWORD chosen = g_PubSetting.TEXT_COLOR_ID[kSystemText];
    return chosen < COLOR_ID_COUNT ? CQV_GdiObj::GetColor(static_cast<int>(chosen)) : skinColor;
}

bool CQV_Pub::DrawDsktpBkgnd(CQV_DDrawHDC& target, int picId, UINT rotate)
{
    bool loaded = true;
    if (picId >= 0)
        loaded = LoadDsktpBkgnd(picId);
    else if (g_AppSharedData.DSKTP_BKGND_ALLOC)
        loaded = LoadDsktpBkgnd(g_PubSetting.DSKTP_BKGND_PIC_ID);
    if (!target.IsValid())
        return false;
    if (NeedsTvBackground() && DrawTvBackground(target))
        return true;

    // The service menu can turn the whole layout, while the skin's pictures stay as they are.
    constexpr UINT kQuarterTurn = 90;
    const BitmapData& picture = g_AppSharedData.DSKTP_BKGND_BMP;
    if (rotate == 0 && picture.Width != g_PubUI.LCD.SIZE.cx && picture.Width == g_PubUI.LCD.SIZE.cy)
        rotate = kQuarterTurn;

    if (!loaded) {
        target.Clean();
        qv::Log("Loaded desktop failed!\r\n");
    } else if (!DrawSharedPicture(target, rotate)) {
        return false;
    }
    DrawBrandName(target);
    return loaded;
}

void CQV_Pub::DsktpBkgndMemOper(bool load)
{
    constexpr DWORD kPollMs = 10;
    constexpr DWORD kTimeoutMs = 6000;
    PostMessageToWindow(load ? WM_PUB_CHANGE_BKGND_PIC : WM_PUB_FREE_BKGND_PIC, {}, load);
    for (DWORD waited = 0; g_AppSharedData.DSKTP_BKGND_LOADED != load; waited += kPollMs) {
        if (waited >= kTimeoutMs) {
            qv::Log("DsktpBkgndMemOper: WARNING: %s DsktpBkgnd timeout!\r\n", load ? "Load" : "Free");
            return;
        }
        Sleep(kPollMs);
    }
}

bool CQV_Pub::DialogDrawPubBkgnd(CQV_DDrawHDC& target, const RECT* rect, UINT style, bool rotated)
{
    if (!target.IsValid())
        return false;
    const RECT area = rect && style != DLG_BKGND_MASK_ALL ? *rect : target.Bounds();
    switch (style) {
    case DLG_BKGND_MASK_ALL:
    case DLG_BKGND_MASK:
        return DrawChosenMask(target, area);
    case DLG_BKGND_PUBLIC_BITMAP:
        rotated = rotated && g_PubAlphaBmp[PUB_ABMP_DIALOG_BKGND_ROTATE].IsValid();
        return target.FillAlphaBitmap(g_PubAlphaBmp[rotated ? PUB_ABMP_DIALOG_BKGND_ROTATE : PUB_ABMP_DIALOG_BKGND],
                                      area);
    case DLG_BKGND_PUBLIC_IMAGE:
        return CQV_Image::LoadImageFromRes(target.GetHdc(), IDB_PUB_DIALOG_BKGND, area, g_hPubResDLL);
    default:
        return false;
    }
}

bool CQV_Pub::DialogDrawAppABMP(CQV_DDrawHDC& target, const RECT& rect, std::u16string_view name, UINT style,
                                bool tryDefaultUi)
{
    if (style == DLG_BKGND_CONSOLE)
        return target.FillAlphaBitmap(g_PubAlphaBmp[PUB_ABMP_CONSOLE_BKGND], rect);
    if (style != DLG_BKGND_APP_BITMAP)
        return DialogDrawPubBkgnd(target, &rect, style);
    CQV_IBitmap bitmap;
    return !name.empty() && qv::LoadSkinBitmap(bitmap, name, tryDefaultUi)
           && target.FillAlphaBitmap(bitmap.Data(), rect);
}

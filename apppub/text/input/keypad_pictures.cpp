#include "apppub/text/input/keypad_pictures.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/ibitmap.h"

namespace qv {
namespace {

std::u16string PicturePath(INPUT_METHOD method, bool pressed)
{
    enum Place { kSymbol = 0, kEnglish = 2, kPinyin = 4 };
    const Place place = method == INPUT_METHOD_ENGLISH ? kEnglish : method == INPUT_METHOD_PINYIN ? kPinyin : kSymbol;
    return Format(u"%s%s.%s", CQV_Pub::GetUiDir(ALPHABMP_DIR), KEYPAD_ABMP_LIST[place + pressed], u"abm");
}

bool Load(CQV_IBitmap& picture, std::u16string_view path)
{
    const bool defaultSkin = CQV_Pub::CurUiIsDefultUI();
    if (CQV_Upgrade::LoadAlphaBitmapFromFile(picture.Receive(), path, std::malloc, !defaultSkin))
        return true;
    if (!CQV_Upgrade::ConvertABmpFromPNG(path, defaultSkin))
        return false;
    CQV_DeviceAPI::SaveFileSysFatTable();
    return AlphaBitmap_LoadFromFile(picture.Receive(), path);
}

} // namespace

bool LoadKeypadPicture(CQV_DDrawHDC& target, INPUT_METHOD method, bool pressed)
{
    CQV_IBitmap picture;
    if (!Load(picture, PicturePath(method, pressed)))
        return false;
    target.Clean();
    return target.DrawAlphaBitmap(picture.Data(), target.Bounds());
}

} // namespace qv

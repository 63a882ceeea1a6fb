/*
 * Loads an alpha bitmap from its file in the skin's folder and, if that fails, converts the PNG
 * and loads the result; the shorter overloads only fill in arguments for the longest one.
 */
#include "apppub/pub/screen/skin_bitmap.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"

bool qv::LoadSkinBitmap(CQV_IBitmap& bitmap, std::u16string_view name, bool tryDefaultUi, bool& converted)
{
    converted = false;
    const std::u16string path = qv::Format(u"%s%s.%s", CQV_Pub::GetUiDir(ALPHABMP_DIR), name, u"abm");
    if (CQV_Upgrade::LoadAlphaBitmapFromFile(bitmap.Receive(), path, std::malloc, tryDefaultUi))
        return true;
    if (!CQV_Upgrade::ConvertABmpFromPNG(path, !tryDefaultUi))
        return false;
    // Set once the conversion has succeeded, so it stays true even if the load that follows fails.
    converted = true;
    CQV_DeviceAPI::SaveFileSysFatTable();
    return AlphaBitmap_LoadFromFile(bitmap.Receive(), path);
}

bool qv::LoadSkinBitmap(CQV_IBitmap& bitmap, std::u16string_view name, bool tryDefaultUi)
{
    bool converted = false;
    return LoadSkinBitmap(bitmap, name, tryDefaultUi, converted);
}

bool qv::LoadSkinBitmap(CQV_IBitmap& bitmap, std::u16string_view name)
{
    return LoadSkinBitmap(bitmap, name, !CQV_Pub::CurUiIsDefultUI());
}

/*
 * Draws the skin's picture of a keypad, normal or pressed, over a whole bitmap.
 */
#include "apppub/text/input/keypad_pictures.h"

#include "apppub/pub/screen/skin_bitmap.h"
#include "core/graphics/ddraw_hdc.h"

bool qv::LoadKeypadPicture(CQV_DDrawHDC& target, INPUT_METHOD method, bool pressed)
{
    // Each pressed picture follows its normal one: pinyin has 4, and 5 when pressed.
    enum Place { kSymbol = 0, kEnglish = 2, kPinyin = 4 };
    const Place place = method == INPUT_METHOD_ENGLISH ? kEnglish : method == INPUT_METHOD_PINYIN ? kPinyin : kSymbol;
    CQV_IBitmap picture;
    if (!LoadSkinBitmap(picture, KEYPAD_ABMP_LIST[place + pressed]))
        return false;
    target.Clean();
    return target.DrawAlphaBitmap(picture.Data(), target.Bounds());
}

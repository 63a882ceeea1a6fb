from qvimage.art import *

ICON_BAR_BUTTON = (56, 48)
# What each of kPhoneticCharacters stands for.
PHONETICS = "[]ːˈˌæɑɔəʌɛŋʃʒθðɡabdefhijklmnpqrstuvwz"


def draw(skin):
    ids = skin.ids("apppub/dictionary/dictionary_images.h")

    def bar_buttons(icon):
        return [blank(*ICON_BAR_BUTTON).add(skin.button(52, 40, state, icon, flat=True)) for state in (NORMAL, PRESSED)]

    skin.public({
        ids.IDB_DICT_PHONETICS: strip(label(s, 13, 26, 20, skin.accent_text, family="DejaVu Sans Mono") for s in PHONETICS),
        ids.IDB_DICT_PREV: bar_buttons("chevron_left"),
        ids.IDB_DICT_NEXT: bar_buttons("chevron_right"),
    })

from qvimage.art import *

ICON = 56


def draw(skin):
    ids = skin.ids("reference/dict/images.h")

    def icon(name, size=36):
        def face(fill):
            return panel(ICON, 48, fill).add(glyph(name, size, skin.text), x=(ICON - size) // 2, y=(48 - size) // 2)
        return [face(skin.raised), face(mix(skin.raised, skin.text, 0.2))]

    skin.resources("ToolBoxRes/Res_Dict.dll", {
        ids.IDB_DICT_BKGND: panel(64, 64, skin.bars, radius=0),
        # As large as the others, the filled sign would be a white plate: this is the size of the keypad's.
        ids.IDB_DICT_CLOSE: icon("backspace", 24),
        ids.IDB_DICT_HISTORY: icon("history"),
        ids.IDB_DICT_PREV: icon("chevron_left"),
        ids.IDB_DICT_NEXT: icon("chevron_right"),
    })
    skin.png("Icon/Dict.png", program_icon("translate", skin.teal))

from qvimage.art import *

TILE = 32
ICON_BAR_BUTTON = (56, 48)


def draw(skin):
    ids = skin.ids("apppub/pub/screen/pub_images.h")

    # The wallpaper shimmers through a screen's panel.
    sheet = panel(TILE, TILE, skin.ground, PANEL_CORNER, opacity=0.88)
    for name in ("Dialog_Bkgnd", "Dialog_Bkgnd_Rotate", "ToolBox_Bkgnd"):
        skin.abm(name, sheet, pooled=True)
    for name in ("Console_Bkgnd", "Console_Bkgnd_OSD"):
        skin.abm(name, panel(8, 8, skin.bars, radius=0), pooled=True)

    def bar_button(state, icon=None):
        return blank(*ICON_BAR_BUTTON).add(skin.button(52, 40, state, icon, flat=True))

    skin.public({
        ids.IDB_PUB_DIALOG_BKGND: panel(8, 8, skin.ground, radius=0, opacity=0.88),
        ids.IDB_PUB_MENU: [bar_button(state, "more_vert") for state in (NORMAL, PRESSED)],
        ids.IDB_PUB_MENU_CHINESE: [
            bar_button(state).add(label("菜单", *ICON_BAR_BUTTON, 18, ink))
            for state, ink in ((NORMAL, skin.text), (PRESSED, skin.on_accent))
        ],
    })
    skin.bmp("Bmp/TvOut_Bkgnd.bmp", panel(1280, 720, skin.ground, radius=0))

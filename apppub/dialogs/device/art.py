"""The pop-up menu's panel and focus, and the file chooser's button for the parent folder."""

from qvimage.art import *


def draw(skin):
    ids = skin.ids("apppub/dialogs/images.h")

    sheet = panel(32, 32, skin.bars, PANEL_CORNER, stroke=skin.line, stroke_width=1)
    focus = blank(24, 32).add(panel(24, 28, skin.raised)).add(panel(4, 8, skin.accent, radius=2), x=0)
    skin.abm("PopMn_Bkgnd", sheet, pooled=True)
    skin.abm("PopMn_ItemBk_Sel", focus, pooled=True)
    skin.public({
        ids.IDB_PUB_POPMENU_BKGND: sheet,
        ids.IDB_PUB_POPMENU_ITEM_SEL: focus,
        ids.IDB_PUB_PREV_DIR: [
            blank(56, 48).add(skin.button(52, 40, state, "arrow_upward", flat=True)) for state in (NORMAL, PRESSED)
        ],
    })

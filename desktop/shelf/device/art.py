from qvimage.art import *

LINE = 200
BOARD_TOP = 150


def draw(skin):
    skin.bmp("Bmp/EbkLst_Bkgnd.bmp", panel(800, 480, skin.ground, radius=0))
    skin.abm("EbkLst_LineBk", blank(32, LINE).add(panel(32, 6, skin.line, radius=0), y=BOARD_TOP))
    skin.abm("EbkLst_ItemBk", panel(32, 32, None, stroke=skin.accent))
    skin.abm("EbkLst_TxtBk", blank(32, 48).add(panel(32, 28, skin.bars), y=8))

    cover = panel(104, 136, skin.raised, radius=6, stroke=skin.line, stroke_width=1)
    cover = cover.add(panel(2, 136, skin.line, radius=0), x=12).add(glyph("bookmark", 24, skin.accent), x=72, y=-3)
    skin.abm("EbkLst_DefBook", blank(104, 148).add(cover, y=6))

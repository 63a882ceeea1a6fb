from qvimage.art import *

BLOCK = 22
KEY = 80


def draw(skin):
    ids = skin.ids("games/block_drop/images.h")

    def key(name, face):
        return disc(KEY - 8, face, stroke=skin.line).add(glyph(name, 48, skin.text))

    def keys(name):
        return [key(name, skin.raised), key(name, mix(skin.raised, skin.accent, 0.4))]

    # Square and opaque, so that a block covers its cell whole.
    block = panel(BLOCK, BLOCK, skin.line, radius=0).add(panel(BLOCK - 4, BLOCK - 4, skin.teal, radius=2))

    skin.resources("GameRes/Res_BlockDrop.dll", {
        ids.IDB_BLOCKDROP_BKGND: panel(244, 460, skin.ground, PANEL_CORNER, stroke=skin.line),
        ids.IDB_BLOCKDROP_BLOCK: block,
        ids.IDB_BLOCKDROP_LEFT: keys("arrow_back"),
        ids.IDB_BLOCKDROP_RIGHT: keys("arrow_forward"),
        ids.IDB_BLOCKDROP_TURN: keys("rotate_right"),
        ids.IDB_BLOCKDROP_DOWN: keys("arrow_downward"),
    })
    skin.png("Icon/BlockDrop.png", program_icon("view_quilt", skin.purple))

from qvimage.art import *

BLOCK = 22
KEY = 80
# The colours of the seven kinds of shape, in the order of the engine's table.
KINDS = ["red", "green", "orange", "blue", "teal", "gold", "purple"]


def draw(skin):
    ids = skin.ids("games/block_drop/images.h")

    def key(name, face):
        return disc(KEY - 8, face, stroke=skin.line).add(glyph(name, 48, skin.text))

    def keys(name):
        return [key(name, skin.raised), key(name, mix(skin.raised, skin.accent, 0.4))]

    # Square and opaque, so that a block covers its cell whole; each kind of shape has its colour, and the
    # frame a shade of it, so that the blocks of two shapes side by side still part.
    def block(color):
        return panel(BLOCK, BLOCK, mix(color, skin.ground, 0.35), radius=0).add(
            panel(BLOCK - 4, BLOCK - 4, color, radius=2))

    blocks = strip(block(getattr(skin, name)) for name in KINDS)

    skin.resources("GameRes/Res_BlockDrop.dll", {
        ids.IDB_BLOCKDROP_BKGND: panel(244, 460, skin.ground, PANEL_CORNER, stroke=skin.line),
        ids.IDB_BLOCKDROP_BLOCK: blocks,
        # A band across the well, of the screen's bars and not of a button's face.
        ids.IDB_BLOCKDROP_MESSAGE: panel(48, 48, skin.bars, CORNER, opacity=0.94),
        ids.IDB_BLOCKDROP_LEFT: keys("arrow_back"),
        ids.IDB_BLOCKDROP_RIGHT: keys("arrow_forward"),
        ids.IDB_BLOCKDROP_TURN: keys("rotate_right"),
        ids.IDB_BLOCKDROP_DOWN: keys("arrow_downward"),
    })
    skin.png("Icon/BlockDrop.png", program_icon("view_quilt", skin.purple))

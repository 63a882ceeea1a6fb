from qvimage.art import *

TILE = 44
# The field that names the stage's sliding pattern (MOVE_INFO_RECT, 600, 232, 184, 56, less GAME_BK_RECT's
# corner) reads as a line of the fields above it, not as a button: a rule over it parts it from the score.
PATTERN_RULE = (592, 226, 184, 2)

# Each picture pairs a glyph with a colour of the palette, so that no two tiles look alike.
FACES = [
    ("star", "gold"), ("favorite", "red"), ("pets", "orange"), ("local_florist", "purple"),
    ("music_note", "teal"), ("wb_sunny", "orange"), ("cloud", "blue"), ("bolt", "gold"),
    ("anchor", "steel"), ("eco", "green"), ("spa", "purple"), ("ac_unit", "blue"),
    ("beach_access", "red"), ("cake", "orange"), ("extension", "olive"), ("flight", "steel"),
    ("rocket_launch", "red"), ("diamond", "teal"), ("emoji_events", "gold"), ("icecream", "purple"),
    ("local_cafe", "olive"), ("directions_boat", "blue"), ("key", "grey"), ("palette", "green"),
]


def draw(skin):
    ids = skin.ids("games/tile_match/images.h")

    # Square and opaque, so that a tile covers its cell whole.
    def tile(name, color, face, edge):
        ink = getattr(skin, color)
        return panel(TILE, TILE, face, radius=0, stroke=edge).add(glyph(name, 24, ink))

    faces = strip(tile(name, color, skin.raised, skin.line) for name, color in FACES)
    # A chosen tile keeps its face, so that its picture reads as well as before, inside a ring of the
    # accent that stands in from the tile's edge: two chosen tiles side by side, as a hint's pair can be,
    # show two rings with the tiles' edges between them rather than one bar.
    def chosen_tile(name, color):
        ink = getattr(skin, color)
        return panel(TILE, TILE, mix(skin.raised, skin.text, 0.12), radius=0, stroke=skin.line).add(
            panel(TILE, TILE, None, radius=7, stroke=skin.accent, stroke_width=4, inset=3)).add(glyph(name, 24, ink))

    chosen = strip(chosen_tile(name, color) for name, color in FACES)
    cursor = panel(TILE, TILE, None, radius=6, stroke=skin.accent, stroke_width=4)

    x, y, width, height = PATTERN_RULE
    background = panel(784, 464, skin.ground, PANEL_CORNER, opacity=0.88).add(
        panel(width, height, skin.line, radius=0), x=x, y=y)

    skin.resources("GameRes/Res_TileMatch.dll", {
        ids.IDB_TILEMATCH_BKGND: background,
        ids.IDB_TILEMATCH_FACES: faces,
        ids.IDB_TILEMATCH_FACES_SELECTED: chosen,
        ids.IDB_TILEMATCH_TIME_TRACK: panel(48, 16, skin.bars, radius=8, stroke=skin.line),
        ids.IDB_TILEMATCH_TIME_THUMB: disc(24, skin.green).add(glyph("schedule", 24, WHITE).scaled(0.75), x=3, y=3),
        ids.IDB_TILEMATCH_CURSOR: cursor,
        ids.IDB_TILEMATCH_TIME_FILL: panel(48, 16, mix(skin.green, skin.bars, 0.3), radius=8, stroke=skin.green),
    })
    skin.png("Icon/TileMatch.png", program_icon("extension", skin.green))

from qvimage.art import *

TILE = 48


def draw(skin):
    ids = skin.ids("games/box/images.h")

    # Square and opaque: each covers its cell whole.
    def square(fill):
        return panel(TILE, TILE, fill, radius=0)

    floor = square(skin.bars)
    goal = floor.add(disc(16, None, stroke=skin.accent, stroke_width=3))
    wall = square(skin.line).add(panel(TILE - 4, TILE - 4, skin.raised, radius=4))
    box = floor.add(panel(38, 38, skin.orange, radius=6).add(glyph("inventory_2", 24, WHITE)))
    box_on_goal = floor.add(panel(38, 38, skin.green, radius=6).add(glyph("check", 24, WHITE)))
    player = floor.add(disc(36, skin.blue).add(glyph("person", 24, WHITE)))
    player_on_goal = goal.add(disc(36, skin.blue).add(glyph("person", 24, WHITE)))

    skin.resources("GameRes/Res_Box.dll", {
        ids.IDB_BOX_TILES: strip([square(skin.ground), floor, wall, box, box_on_goal, goal, player, player_on_goal]),
    })
    skin.png("Icon/Box.png", program_icon("inventory_2", skin.orange))

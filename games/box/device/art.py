from qvimage.art import *

TILE = 48
# A stage is drawn in cells from the layout's tile up to twice it (as large as the game area leaves room
# for), so the tiles are drawn at the largest and shrunk to a stage's cell, which keeps them sharp.
LARGEST = 2


def draw(skin):
    ids = skin.ids("games/box/images.h")

    # Square and opaque: each covers its cell whole.
    def square(fill):
        return panel(TILE, TILE, fill, radius=0)

    # Walls are small bricks, four courses to a cell, laid so that the pattern repeats every half cell both
    # ways: the screen's masonry is laid in the stage's cells from its corner, so its walls join the
    # masonry that covers the screen without a seam, and the floor is a sunken ground within it. Quiet,
    # as they cover the whole screen: the bricks stand only a little above their mortar.
    # On a light ground the walls are a deeper tone than the floor, as on a dark one they are a lighter
    # one, so that either way the room stands out of the masonry.
    mortar = skin.bars
    brick = mix(skin.bars, skin.raised, 0.5)
    if sum(channels(skin.ground)) > 3 * 128:
        mortar = mix(skin.line, skin.dim, 0.3)
        brick = mix(skin.line, skin.dim, 0.15)
    course, length = TILE // 4, TILE // 2
    bricks = "".join(
        f'<rect x="{x + 1}" y="{row * course + 1}" width="{length - 2}" height="{course - 2}" rx="1.5" fill="{brick}"/>'
        for row in range(4)
        for x in range(-(row % 2) * length // 2, TILE, length)
    )
    wall = square(mortar).add(shape(TILE, TILE, bricks))
    floor = square(mix(skin.ground, skin.bars, 0.5)).add(panel(TILE - 2, TILE - 2, skin.ground, radius=3))
    goal = floor.add(disc(26, None, stroke=skin.accent, stroke_width=3)).add(disc(10, skin.accent))

    def crate(fill, mark):
        return panel(40, 40, fill, radius=5, stroke=mix(fill, "#000000", 0.3), stroke_width=3).add(glyph(mark, 24, WHITE))

    box = floor.add(crate(skin.orange, "inventory_2"))
    box_on_goal = floor.add(crate(skin.green, "check"))
    person = disc(38, skin.blue, stroke=WHITE, stroke_width=2).add(glyph("person", 24, WHITE))
    player = floor.add(person)
    player_on_goal = goal.add(person)

    skin.resources("GameRes/Res_Box.dll", {
        ids.IDB_BOX_TILES: strip(tile.scaled(LARGEST)
                                 for tile in [wall, floor, wall, box, box_on_goal, goal, player, player_on_goal]),
    })
    skin.png("Icon/Box.png", program_icon("inventory_2", skin.orange))

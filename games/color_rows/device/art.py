from qvimage.art import *

BALL = 36
MEDAL = 24
COLOURS = ["red", "orange", "gold", "green", "teal", "blue", "purple"]
# As GmColorRowsUI.ini places them: the screen that GAME_BK_RECT covers, the board's panel in it, and the
# panels of the two numbers, whose LEFT_RECT and SCORE_RECT leave room at the left for a sign of what
# each counts.
SCREEN = 800, 480
BOARD_AT = 190, 32
NUMBER_PANEL = 16, 168, 48
NUMBER_SIGNS = {116: "grid_on", 180: "star"}
SIGN = 24


def draw(skin):
    ids = skin.ids("games/color_rows/images.h")

    def ball(color):
        # A lit spot up and left makes it round.
        return blank(BALL, BALL).add(disc(BALL - 4, color)).add(disc(10, WHITE).faded(0.45), x=10, y=9)

    vanishing = blank(BALL, BALL).add(disc(BALL - 12, skin.dim).faded(0.6))
    balls = strip([ball(getattr(skin, name)) for name in COLOURS] + [vanishing])

    def ring(color, width):
        return disc(BALL, None, stroke=color, stroke_width=width)

    def medal(color):
        return disc(MEDAL, color, stroke=skin.line).add(glyph("star", 12, WHITE))

    def numbers(picture):
        x, width, height = NUMBER_PANEL
        for y, sign in NUMBER_SIGNS.items():
            picture = picture.add(panel(width, height, skin.bars, CORNER).add(glyph(sign, SIGN, skin.dim),
                                                                             x=(height - SIGN) / 2), x, y)
        return picture

    digits = strip(label(c, 20, 32, 28, skin.text) for c in "0123456789")
    cell = panel(44, 44, None, radius=0, stroke=skin.line, stroke_width=1)

    skin.resources("GameRes/Res_ColorRows.dll", {
        ids.IDB_COLORROWS_BALLS: balls,
        # The board's cells are drawn into its panel, so that empty ones can be seen; the numbers' panels
        # carry their signs, the free cells and the score, beside the digits.
        ids.IDB_COLORROWS_BKGND: numbers(blank(*SCREEN).add(
            panel(416, 416, skin.bars, PANEL_CORNER).add(column(strip([cell] * 9) for _ in range(9)), x=10, y=10),
            *BOARD_AT)),
        # Square, as it covers the whole of its window.
        ids.IDB_COLORROWS_SCORE_BKGND: panel(300, 420, skin.raised, radius=0, stroke=skin.line).add(
            glyph("emoji_events", 36, skin.gold), y=16),
        ids.IDB_COLORROWS_BRONZE: medal("#B07040"),
        ids.IDB_COLORROWS_SILVER: medal("#A8B0B8"),
        ids.IDB_COLORROWS_GOLD: medal(skin.gold),
        ids.IDB_COLORROWS_BLINK: [ring(skin.accent, 4), ring(skin.text, 2)],
        ids.IDB_COLORROWS_DIGITS: digits,
        ids.IDB_COLORROWS_NUMBER_BKGND: panel(32, 32, skin.bars, CORNER),
        ids.IDB_COLORROWS_PREVIEW_BKGND: panel(32, 32, skin.bars, CORNER),
        ids.IDB_COLORROWS_CURSOR: panel(44, 44, None, radius=6, stroke=skin.accent, stroke_width=3),
    })
    skin.png("Icon/ColorRows.png", program_icon("bubble_chart", skin.red))

from qvimage.art import *

BALL = 36
MEDAL = 24
# Seven hues far apart on the wheel, and apart in lightness where hues lie near (cyan and blue, red and
# magenta), so that no two balls are mistaken for each other in either skin.
COLOURS = ["#E04858", "#F09030", "#E8C838", "#40A860", "#58D0E8", "#3C60D0", "#B850C0"]
# As GmColorRowsUI.ini places them: the screen that GAME_BK_RECT covers, the board's panel in it, and the
# panels of the two numbers, whose LEFT_RECT and SCORE_RECT leave room at the left for a sign of what
# each counts.
SCREEN = 800, 480
BOARD_AT = 192, 32
BOARD = 416
NUMBER_PANEL = 16, 168, 48
NUMBER_SIGNS = {116: "grid_on", 180: "star"}
SIGN = 24
# The medals' case right of the board: MEDAL_GOLD_POS, MEDAL_SILVER_POS and MEDAL_BRONZE_POS with their rows
# of MEDAL_BKGND_SIZE, five medals a row, each in a socket of its colour until it is won, under the case's
# name (MEDAL_TITLE_RECT).
CASE = 616, 42, 168, 208
MEDAL_ROW = 30
MEDAL_GROUPS = [(74, 1, "gold"), (110, 2, "silver"), (178, 2, "bronze")]
PER_ROW = 5


def draw(skin):
    ids = skin.ids("games/color_rows/images.h")

    def ball(color):
        # A lit spot up and left makes it round.
        return blank(BALL, BALL).add(disc(BALL - 4, color)).add(disc(10, WHITE).faded(0.45), x=10, y=9)

    vanishing = blank(BALL, BALL).add(disc(BALL - 12, skin.dim).faded(0.6))
    balls = strip([ball(color) for color in COLOURS] + [vanishing])

    def ring(color, width):
        return disc(BALL, None, stroke=color, stroke_width=width)

    medal_colors = {"bronze": "#B07040", "silver": "#A8B0B8", "gold": skin.gold}

    def medal(color):
        return disc(MEDAL, color, stroke=skin.line).add(glyph("star", 12, WHITE))

    def medal_case():
        x0, y0, width, height = CASE
        case = panel(width, height, skin.bars, CORNER)
        gap = (width - PER_ROW * MEDAL) / (PER_ROW + 1)
        for at, rows, name in MEDAL_GROUPS:
            socket = disc(MEDAL, None, stroke=medal_colors[name], stroke_width=2).faded(0.5)
            for row in range(rows):
                for place in range(PER_ROW):
                    case = case.add(socket, x=gap + place * (gap + MEDAL),
                                    y=at - y0 + (MEDAL_ROW - MEDAL) / 2 + row * MEDAL_ROW)
        return case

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
            panel(BOARD, BOARD, skin.bars, PANEL_CORNER).add(column(strip([cell] * 9) for _ in range(9)), x=10, y=10),
            *BOARD_AT).add(medal_case(), *CASE[:2])),
        ids.IDB_COLORROWS_BRONZE: medal(medal_colors["bronze"]),
        ids.IDB_COLORROWS_SILVER: medal(medal_colors["silver"]),
        ids.IDB_COLORROWS_GOLD: medal(medal_colors["gold"]),
        # The picked ball pulses in the ink, not the accent: the cursor's frame alone is the focus.
        ids.IDB_COLORROWS_BLINK: [ring(skin.text, 4), ring(mix(skin.text, skin.bars, 0.5), 2)],
        ids.IDB_COLORROWS_DIGITS: digits,
        ids.IDB_COLORROWS_NUMBER_BKGND: panel(32, 32, skin.bars, CORNER),
        ids.IDB_COLORROWS_PREVIEW_BKGND: panel(32, 32, skin.bars, CORNER),
        ids.IDB_COLORROWS_CURSOR: panel(44, 44, None, radius=6, stroke=skin.accent, stroke_width=3),
    })
    skin.png("Icon/ColorRows.png", program_icon("bubble_chart", skin.red))

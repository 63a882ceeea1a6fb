from qvimage.art import *

FACE = 320
HAND_WIDTH, HAND_TAIL = 20, 32  # HAND_CENTER_MAGIN
BUBBLE = 128
TRACK, HANDLE = 72, 60
ARCH, ARCH_RADIUS = 312, 240


def face(skin):
    picture = disc(FACE, skin.bars, stroke=skin.line)
    for minute in range(60):
        mark = panel(4, 18, skin.text, radius=2) if minute % 5 == 0 else panel(2, 8, skin.disabled, radius=1)
        picture = picture.add(blank(FACE, FACE).add(mark, y=14).turned(minute * 6))
    return picture


def hand(length, width, color, tail, hub):
    stick = panel(width, length + tail, color, radius=width / 2)
    return blank(HAND_WIDTH, length + HAND_TAIL).add(stick, y=0).add(disc(hub, color), y=length - hub / 2)


def bubble(size, color):
    radius = size / 2
    shine = f"M {radius * 0.38} {radius * 0.8} A {radius * 0.65} {radius * 0.65} 0 0 1 {radius * 0.8} {radius * 0.38}"
    highlight = shape(size, size, f'<path d="{shine}" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')
    film = disc(size, color, opacity=0.35, stroke=mix(color, WHITE, 0.4))
    return blank(BUBBLE, BUBBLE).add(film.add(highlight.faded(0.8)))


def arch(color, goal, marks=None):
    """A quarter circle about the top left corner, from the bottom left up to the goal."""
    near, far = TRACK / 2, TRACK / 2 + ARCH_RADIUS
    path = f"M {near} {far} A {ARCH_RADIUS} {ARCH_RADIUS} 0 0 0 {far} {near}"
    band = f'<path d="{path}" fill="none" stroke="{color}" stroke-width="{TRACK}" stroke-linecap="round"/>'
    picture = shape(ARCH, ARCH, band).add(goal, x=far - goal.width / 2, y=near - goal.height / 2)
    for degrees in (30, 45, 60) if marks else ():
        arrow = blank(ARCH, ARCH).add(marks, x=near - marks.width / 2, y=far - marks.height / 2)
        picture = picture.add(shape(ARCH, ARCH, f'<g transform="rotate({-degrees} {near} {near})">{arrow.body}</g>'))
    return picture


def digits(characters, size, color):
    return strip(label(character, round(size * 0.6), round(size * 1.2), size, color) for character in characters)


def draw(skin):
    ids = skin.ids("apppub/savers/saver_images.h")

    skin.abm("ScrnSaver_DgtClk_Bkgnd", panel(32, 32, skin.bars, PANEL_CORNER))
    skin.abm("ScrnSaver_HandClk_Bkgnd", face(skin))
    skin.abm("ScrnSaver_HandClk_Hour", hand(84, 10, skin.text, tail=5, hub=18))
    skin.abm("ScrnSaver_HandClk_Minute", hand(122, 6, skin.text, tail=3, hub=18))
    skin.abm("ScrnSaver_HandClk_Second", hand(136, 2, skin.accent, tail=28, hub=10))

    colors = (skin.blue, skin.teal, skin.purple, skin.orange, skin.green, skin.red, skin.gold, skin.blue)
    skin.abm("ScrnSaver_Bubble_List", strip(bubble(BUBBLE - 8 * i, color) for i, color in enumerate(colors)))

    def knob(icon, size=HANDLE):
        return disc(size, skin.accent).add(glyph(icon, 36, skin.on_accent))

    skin.public({
        ids.IDB_LOCK_TRACK: panel(TRACK + 2, TRACK, skin.bars, radius=TRACK / 2),
        ids.IDB_LOCK_THUMB: knob("arrow_forward"),
        ids.IDB_LOCK_ARCH: arch(skin.bars, glyph("lock_open", 36, skin.text), glyph("chevron_right", 36, skin.dim)),
        ids.IDB_LOCK_ARCH_HANDLE: knob("lock"),
        ids.IDB_LOCK_ARCH_OPEN: arch(skin.accent, glyph("lock_open", 36, skin.on_accent)),
        ids.IDB_LOCK_BUTTON: disc(96, skin.bars, stroke=skin.accent).add(glyph("lock", 36, skin.text)),
        ids.IDB_LOCK_BUTTON_PRESSED: knob("lock_open", 96),
        ids.IDB_PUB_DIGITS: digits("0123456789.:-/", 72, skin.text),
        ids.IDB_DIGITAL_CLOCK_DATE: digits("0123456789-/", 22, skin.dim),
        ids.IDB_DIGITAL_CLOCK_TIME: digits("0123456789:", 72, skin.text),
        ids.IDB_DIGITAL_CLOCK_AMPM: strip(label(half, 40, 24, 18, skin.dim) for half in ("AM", "PM")),
        ids.IDB_HAND_CLOCK_DATE: digits("0123456789-/", 16, skin.dim),
    })

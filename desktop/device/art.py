"""The home screen: its icons in every size, the menu styles, the widgets and the express tool."""

import math

from qvimage.art import *

# Every built-in program, in the order of ICON_APP_ID, each on a hue of its own; which of them a page shows is each
# program's own affair.
PROGRAMS = {
    "PROGRAM": ("apps", "indigo"),
    "EBOOK": ("book", "orange"),
    "NOTEBOOK": ("edit_note", "gold"),
    "FILMNG": ("folder", "blue"),
    "TOOLBX": ("build", "olive"),
    "USERAPP": ("widgets", "purple"),
    "SYSMNG": ("settings", "grey"),
    "ADOPLY": ("music_note", "teal"),
    "VDOPLY": ("movie", "red"),
    "PICBRW": ("image", "green"),
    "CAMERA": ("photo_camera", "steel"),
    "FMPLY": ("radio", "plum"),
    "ADOREC": ("mic", "brown"),
    "GAME": ("sports_esports", "rose"),
}
ICON_SIZES = [56, 72, 88, 104, 120, 40, 48, 64]
BIG_ICON_SIZE = 152
# In the order of ICON_EXP_ID.
EXPRESS_ICONS = ["pin", "schedule", "track_changes", "calendar_today", "history", "dashboard", "palette", "bedtime"]
WIDGET = (272, 224)


def card(skin, width=32, height=32):
    """The wallpaper shimmers through."""
    return panel(width, height, skin.bars, PANEL_CORNER, opacity=0.92)


def dots(skin):
    return strip([disc(8, skin.accent), disc(8, skin.line)])


def pulse(skin, size, frames):
    """A ring that widens and fades."""
    return strip(
        panel(size, size, None, size / 4, skin.accent, 4, inset=12 * (1 - frame / frames)).faded(1 - frame / frames)
        for frame in range(frames)
    )


def draw_icons(skin):
    def icons(size):
        return [program_icon(name, getattr(skin, color), size) for name, color in PROGRAMS.values()]

    for frame, size in enumerate(ICON_SIZES):
        skin.abm(f"Dsktp_Icon_List{frame:02}", strip(icons(size)))
    skin.abm("Dsktp_BigIcon_List00", strip(icons(BIG_ICON_SIZE)))
    for name, icon in zip(PROGRAMS, icons(88)):
        skin.png(f"Icon/{name}.png", icon)


def turn_signs(skin, box):
    """The wheel's name box says that the wheel turns either way."""
    return box.add(glyph("chevron_left", 24, skin.dim), x=8, y=12).add(glyph("chevron_right", 24, skin.dim), x=144, y=12)


def draw_menu_styles(skin, ids):
    for name in ("PhotoBar", "ItemList", "MainMenu", "Tool", "SysInfo"):
        skin.abm(f"Dsktp_{name}_Bkgnd", card(skin))
    skin.abm("Dsktp_ZoomBar_Bkgnd", card(skin, height=80))
    skin.abm("Dsktp_Bkgnd", panel(8, 8, skin.ground, radius=0, opacity=0.6))
    skin.abm("Dsktp_ItemList_ItemBk", blank(32, 32).add(panel(32, 1, skin.raised, radius=0), y=31))
    skin.abm("Dsktp_ItemList_ItemBk_Sel", panel(32, 32, skin.raised, PANEL_CORNER, skin.accent))
    skin.abm("Dsktp_ZoomBar_SelAni", pulse(skin, 128, 7))
    skin.abm("Dsktp_Wheel_SelAni", pulse(skin, 144, 8))
    skin.abm("Dsktp_ItemList_SelAni", pulse(skin, 54, 8))
    return {
        ids.IDB_ZOOMBAR_TXT_BKGND: blank(160, 32),
        ids.IDB_ZOOMBAR_ARROWS: strip(
            blank(44, 48).add(glyph(name, 32, skin.dim)) for name in ("chevron_left", "chevron_right")
        ),
        ids.IDB_PHOTOBAR_TXT_BKGND: panel(200, 44, skin.bars, 22),
        ids.IDB_PHOTOBAR_DOTS: dots(skin),
        ids.IDB_WHEEL_TXT_BKGND: turn_signs(skin, panel(176, 48, skin.bars, 24)),
        ids.IDB_WHEEL_TXT_BKGND_SEL: panel(176, 48, skin.raised, 24, skin.accent),
        ids.IDB_ITEMLIST_DOTS: dots(skin),
        ids.IDB_DRAG_ARROWS: strip(
            glyph(f"keyboard_arrow_{side}", 16, skin.accent) for side in ("left", "right", "up", "down")
        ),
    }


def dial(skin):
    def tick(minute):
        inner, width, color = (84, 3, skin.dim) if minute % 5 == 0 else (91, 1, skin.line)
        return (
            f'<path d="M136 {112 - 96} V{112 - inner}" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" transform="rotate({6 * minute} 136 112)"/>'
        )

    face = card(skin, *WIDGET).add(shape(*WIDGET, "".join(map(tick, range(60)))))
    for hour in (3, 6, 9, 12):
        angle = math.radians(30 * hour)
        face = face.add(label(str(hour), 32, 24, 18, skin.dim), 120 + 68 * math.sin(angle), 100 - 68 * math.cos(angle))
    return face


def hand(color, length, width, tail=0, hub=0):
    """Points up from a pivot 20 pixels above its bottom."""
    picture = blank(16, length + 20).add(panel(width, length + width / 2 + tail, color, width / 2), y=0)
    return picture.add(disc(hub, color), y=length - hub / 2) if hub else picture


def digits(characters, width, height, size, color):
    return strip(label(character, width, height, size, color) for character in characters)


def draw_widgets(skin, ids):
    orbits = card(skin, *WIDGET)
    for radius in (34, 70, 94):
        orbits = orbits.add(disc(2 * radius + 2, None, stroke=skin.raised))
    for name, picture in {
        "DgtClk_Bkgnd": card(skin, *WIDGET),
        "HandClk_Bkgnd": dial(skin),
        "HandClk_Hour": hand(skin.text, 52, 8),
        "HandClk_Minute": hand(skin.text, 78, 6),
        "HandClk_Second": hand(skin.accent, 86, 2, tail=16, hub=10),
        "BallClk_Bkgnd": orbits,
        "BallClk_Hour": disc(38, skin.accent),
        "BallClk_Minute": disc(30, skin.blue),
        "BallClk_Second": disc(10, skin.text),
        "Calendar_Bkgnd": card(skin),
    }.items():
        skin.abm(f"Dsktp_{name}", picture)
    return {
        ids.IDB_DGTCLK_BKGND: card(skin, *WIDGET),
        ids.IDB_DGTCLK_DATE_DIGITS: digits("0123456789-/", 11, 24, 18, skin.dim),
        ids.IDB_DGTCLK_TIME_DIGITS: digits("0123456789:", 42, 80, 72, skin.text),
        ids.IDB_DGTCLK_AMPM: digits(["AM", "PM"], 40, 24, 18, skin.dim),
        ids.IDB_CLOCK_DATE_DIGITS: digits("0123456789-/", 10, 20, 16, skin.dim),
        ids.IDB_COMMON_DIGITS: digits("0123456789.:-/", 19, 36, 32, skin.text),
        ids.IDB_CALENDAR_TODAY: panel(36, 26, skin.accent),
        ids.IDB_STORAGE_BAR: panel(16, 8, skin.raised, 4),
        ids.IDB_STORAGE_FILL: panel(8, 8, skin.accent, 4),
        ids.IDB_USERAPP_EMPTY: glyph(PROGRAMS["USERAPP"][0], 96, skin.dim).faded(0.35),
        ids.IDB_FILMNG_EMPTY: glyph(PROGRAMS["FILMNG"][0], 96, skin.dim).faded(0.35),
        ids.IDB_SHELF_EMPTY: glyph(PROGRAMS["EBOOK"][0], 96, skin.dim).faded(0.35),
    }


def draw_buttons(skin, ids):
    def button(icon, width=44, height=44):
        return [skin.button(width, height, state, icon, flat=True) for state in (NORMAL, PRESSED)]

    def handle(icon):
        return [blank(48, 60).add(glyph(icon, 24, color)) for color in (skin.dim, skin.accent_text)]

    skin.abm("Dsktp_ExpTool_Bkgnd", card(skin))
    skin.abm("Dsktp_ExpTool_IconList", strip(glyph(name, 24, skin.text) for name in EXPRESS_ICONS))
    return {
        ids.IDB_EXPRESS_COLLAPSE: handle("chevron_left"),
        ids.IDB_EXPRESS_EXPAND: handle("chevron_right"),
        ids.IDB_ICONBAR_SKIN: button("palette", 56, 48),
        ids.IDB_ICONBAR_STYLE: button("dashboard", 56, 48),
        ids.IDB_ICONBAR_TOOL: button("schedule", 56, 48),
        ids.IDB_WINDOW_EXIT: button("arrow_back", 56, 48),
        ids.IDB_BRAND: program_icon("book", skin.orange, 32),
        ids.IDB_PLAYER_BKGND: panel(272, 80, skin.bars, PANEL_CORNER),
        ids.IDB_PLAYER_CLOSE: button("close", height=36),
        ids.IDB_PLAYER_PLAY: button("play_arrow"),
        ids.IDB_PLAYER_PAUSE: button("pause"),
        ids.IDB_PLAYER_PREV: button("skip_previous"),
        ids.IDB_PLAYER_NEXT: button("skip_next"),
        ids.IDB_PLAYER_REWINDING: skin.button(44, 44, PRESSED, "fast_rewind"),
        ids.IDB_PLAYER_FORWARDING: skin.button(44, 44, PRESSED, "fast_forward"),
    }


def draw(skin):
    ids = skin.ids("desktop/images.h")
    draw_icons(skin)
    for part in (draw_menu_styles, draw_widgets, draw_buttons):
        skin.resources("Res/Res_Main.dll", part(skin, ids))

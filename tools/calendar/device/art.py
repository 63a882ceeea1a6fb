from qvimage.art import *


def draw(skin):
    ids = skin.ids("tools/calendar/images.h")
    sheet = panel(784, 416, skin.ground, PANEL_CORNER, opacity=0.88)
    skin.resources("ToolBoxRes/Res_Calendar.dll", {
        ids.IDB_CALENDAR_BKGND: sheet.add(panel(216, 208, skin.bars, PANEL_CORNER), x=552, y=132),
        # A tint, not the accent itself: the chosen day stays plain beside the focus on a selector or button.
        ids.IDB_CALENDAR_SELECTED_DAY: panel(74, 58, mix(skin.ground, skin.accent, 0.35), inset=2),
        ids.IDB_CALENDAR_DIGITS: strip(label(character, 56, 104, 96, skin.accent_text, 300) for character in "0123456789:"),
    })
    skin.abm("Calendar_Bkgnd", panel(32, 32, skin.ground, PANEL_CORNER, opacity=0.88))
    skin.png("Icon/Calendar.png", program_icon("calendar_month", skin.red))

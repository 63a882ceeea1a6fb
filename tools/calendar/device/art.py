from qvimage.art import *


def draw(skin):
    ids = skin.ids("tools/calendar/images.h")
    sheet = panel(784, 416, skin.ground, PANEL_CORNER, opacity=0.88)
    skin.resources("ToolBoxRes/Res_Calendar.dll", {
        ids.IDB_CALENDAR_BKGND: sheet.add(panel(216, 208, skin.bars, PANEL_CORNER), x=552, y=132),
        # The chosen day carries the focus while the grid has the keys; while a selector or the button has
        # them, it is only raised, so that one mark alone shows where the keys go.
        ids.IDB_CALENDAR_SELECTED_DAY: panel(74, 58, mix(skin.ground, skin.accent, 0.35), inset=2),
        ids.IDB_CALENDAR_SELECTED_DAY_RESTING: panel(74, 58, skin.raised, inset=2),
        ids.IDB_CALENDAR_DIGITS: strip(label(character, 56, 104, 96, skin.accent_text, 300) for character in "0123456789:"),
    })
    skin.abm("Calendar_Bkgnd", panel(32, 32, skin.ground, PANEL_CORNER, opacity=0.88))
    skin.png("Icon/Calendar.png", program_icon("calendar_month", skin.red))

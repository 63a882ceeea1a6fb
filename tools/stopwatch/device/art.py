from qvimage.art import *

ICON = 96
# The lap panel's width and the height of its head, as the layout places the list below it.
LAPS_WIDTH, LAPS_HEAD = 272, 48


def draw(skin):
    ids = skin.ids("tools/stopwatch/images.h")

    def icon(name, face, ink):
        return blank(ICON, ICON).add(disc(80, face)).add(glyph(name, 48, ink))

    def states(name, face, ink=WHITE):
        return [icon(name, face, ink), icon(name, mix(face, skin.text, 0.12), ink)]

    # Grown from their centre row and column: a rule below a lap, and the lap that was just taken raised.
    lap_row = blank(24, 32).add(panel(24, 1, skin.line, radius=0, opacity=0.25), y=31)
    last_lap_row = blank(24, 32).add(panel(24, 28, skin.raised), y=2)

    def with_disabled(name):
        return [*states(name, skin.raised, skin.text), icon(name, skin.bars, skin.disabled)]

    skin.resources("ToolBoxRes/Res_StopWatch.dll", {
        ids.IDB_STOPWATCH_BKGND: panel(784, 416, skin.ground, PANEL_CORNER, opacity=0.88),
        ids.IDB_STOPWATCH_START: states("play_arrow", skin.green),
        ids.IDB_STOPWATCH_STOP: states("stop", skin.red),
        ids.IDB_STOPWATCH_RESET: with_disabled("replay"),
        ids.IDB_STOPWATCH_LAP: with_disabled("flag"),
        ids.IDB_STOPWATCH_ROW: [lap_row, last_lap_row],
        ids.IDB_STOPWATCH_DIGITS: strip(label(character, 40, 80, 68, skin.text) for character in "0123456789:"),
    })
    skin.abm("StopWatch_Bkgnd", panel(32, 32, skin.ground, PANEL_CORNER, opacity=0.88))
    for area in ("Time", "Console"):
        skin.abm(f"StopWatch_{area}_Bkgnd", panel(32, 32, skin.bars, PANEL_CORNER))
    # The lap panel is as wide as its area and grows downwards from its middle row. Its head marks the
    # two columns of a lap row, the lap's number and its time, over a rule; the rows begin below it. They are
    # headings, not tabs: small, dim and flush with where a row writes each column ("01. 00:00:00:98").
    head = (
        blank(LAPS_WIDTH, LAPS_HEAD)
        .add(glyph("flag", 18, skin.dim), x=31, y=LAPS_HEAD - 28)
        .add(glyph("timer", 18, skin.dim), x=66, y=LAPS_HEAD - 28)
        .add(panel(LAPS_WIDTH - 24, 2, skin.line, radius=0), x=16, y=LAPS_HEAD - 2)
    )
    skin.abm("StopWatch_List_Bkgnd", panel(LAPS_WIDTH, 2 * LAPS_HEAD + 16, skin.bars, PANEL_CORNER).add(head, y=0))
    skin.png("Icon/Stopwatch.png", program_icon("timer", skin.rose))

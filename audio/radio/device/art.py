from qvimage.art import *

BUTTON_CX, BUTTON_CY = 80, 64
SMALL_CX = 64
STATE = 40


def draw(skin):
    ids = skin.ids("audio/radio/images.h")

    def pair(icon, width=BUTTON_CX, ink=None):
        """Normal and focused; a pressed button shows its focused picture."""
        if not ink:
            return skin.buttons(width, BUTTON_CY, icon, icon_size=36)[:2]
        return [panel(width, BUTTON_CY, skin.raised).add(glyph(icon, 36, ink)),
                panel(width, BUTTON_CY, skin.raised, stroke=skin.accent).add(glyph(icon, 36, ink))]

    def state(icon, ink):
        return blank(STATE, STATE).add(glyph(icon, 36, ink))

    # The scale's pointer, a slim bar of the accent with a rounded top.
    pointer = blank(12, 28).add(panel(4, 28, skin.accent, radius=2), x=4)
    # Its track, from where the pointer's middle stands at the band's lowest to where it stands at the
    # highest, with a mark at either end; the code grows the middle column to the scale's width.
    track = (blank(24, 28)
             .add(panel(12, 4, skin.line, radius=0), x=6, y=12)
             .add(panel(2, 12, skin.line, radius=0), x=5, y=8)
             .add(panel(2, 12, skin.line, radius=0), x=17, y=8))

    skin.resources("Res/Res_FMPlayer.dll", {
        ids.IDB_FMPLY_BKGND: panel(784, 416, skin.ground, PANEL_CORNER, opacity=0.92),
        ids.IDB_FMPLY_SEARCH: pair("search", SMALL_CX),
        ids.IDB_FMPLY_SEARCHING: pair("stop", SMALL_CX, skin.accent),
        ids.IDB_FMPLY_STATE_SEARCHING: state("search", skin.accent),
        ids.IDB_FMPLY_DELETE: pair("delete", width=SMALL_CX),
        ids.IDB_FMPLY_RECORD: pair("fiber_manual_record", ink=skin.danger, width=SMALL_CX),
        ids.IDB_FMPLY_RECORDING: pair("stop", ink=skin.danger, width=SMALL_CX),
        ids.IDB_FMPLY_STATE_RECEIVING: state("radio", skin.accent),
        ids.IDB_FMPLY_STATE_RECORDING: state("fiber_manual_record", skin.danger),
        ids.IDB_FMPLY_STATE_SILENT: state("volume_off", skin.dim),
        ids.IDB_FMPLY_TUNE_UP: pair("chevron_right"),
        ids.IDB_FMPLY_TUNE_DOWN: pair("chevron_left"),
        ids.IDB_FMPLY_PREV_CHANNEL: pair("skip_previous"),
        ids.IDB_FMPLY_NEXT_CHANNEL: pair("skip_next"),
        ids.IDB_FMPLY_TO_BKGND: pair("exit_to_app", width=SMALL_CX),
        ids.IDB_FMPLY_TRANS_FREQ: pair("wifi_tethering", width=SMALL_CX),
        ids.IDB_FMPLY_DIGITS: strip(label(c, 40, 80, 68, skin.accent_text) for c in "0123456789."),
        ids.IDB_FMPLY_SCALE_POINTER: pointer,
        ids.IDB_FMPLY_SCALE_TRACK: track,
        # The channel's name is a label: plain text on the panel's ground, nothing that looks touchable.
        ids.IDB_FMPLY_CHANNEL_SHOWN: blank(200, 36),
        ids.IDB_FMPLY_REGION: skin.buttons(144, 44)[:2],
        ids.IDB_FMPLY_DIGITS_AND_SIGNS: strip(label(c, 40, 80, 68, skin.accent_text) for c in "0123456789.:-/"),
        ids.IDB_FMPLY_POP_MENU: pair("more_vert", SMALL_CX),
    })
    skin.abm("FmPly_Bkgnd", panel(32, 32, skin.ground, PANEL_CORNER, opacity=0.92))
    for area in ("ChnlList", "Freq", "Console"):
        skin.abm(f"FmPly_{area}_Bkgnd", panel(32, 32, skin.bars, PANEL_CORNER))

from qvimage.art import *

BUTTON_CX, BUTTON_CY = 56, 64
STATE = 40


def draw(skin):
    ids = skin.ids("audio/recorder/images.h")

    def pair(icon, width=BUTTON_CX, ink=None):
        """Normal and focused; a pressed button shows its focused picture."""
        if not ink:
            return skin.buttons(width, BUTTON_CY, icon, icon_size=36)[:2]
        return [panel(width, BUTTON_CY, skin.raised).add(glyph(icon, 36, ink)),
                panel(width, BUTTON_CY, skin.raised, stroke=skin.accent).add(glyph(icon, 36, ink))]

    def state(icon, ink):
        return blank(STATE, STATE).add(glyph(icon, 36, ink))

    skin.resources("Res/Res_AudioRec.dll", {
        ids.IDB_ADOREC_BKGND: panel(784, 416, skin.ground, PANEL_CORNER, opacity=0.92),
        ids.IDB_ADOREC_RECORD: pair("fiber_manual_record", ink=skin.danger),
        ids.IDB_ADOREC_RECORD_ACTIVE: pair("pause", ink=skin.danger),
        ids.IDB_ADOREC_PLAY: pair("play_arrow"),
        ids.IDB_ADOREC_PLAY_ACTIVE: pair("pause"),
        ids.IDB_ADOREC_STOP: pair("stop"),
        ids.IDB_ADOREC_STATE_READY: state("mic", skin.dim),
        ids.IDB_ADOREC_STATE_RECORDING: state("fiber_manual_record", skin.danger),
        ids.IDB_ADOREC_STATE_REC_PAUSED: state("pause", skin.danger),
        ids.IDB_ADOREC_STATE_PLAYING: state("play_arrow", skin.accent),
        ids.IDB_ADOREC_STATE_PLAY_PAUSED: state("pause", skin.accent),
        ids.IDB_ADOREC_DELETE: pair("delete"),
        ids.IDB_ADOREC_RENAME: pair("edit"),
        ids.IDB_ADOREC_ATTRIBUTE: pair("info"),
        ids.IDB_ADOREC_QUALITY: skin.buttons(144, 44)[:2],
        ids.IDB_ADOREC_PROG_THUMB: disc(20, skin.accent),
        ids.IDB_ADOREC_PROG_TRACK: panel(32, 6, skin.raised, radius=3),
        ids.IDB_ADOREC_PROG_FILL: panel(32, 6, skin.accent, radius=3),
        ids.IDB_ADOREC_PROG_TEXT: blank(76, 56),
        ids.IDB_ADOREC_WAVE_BKGND: panel(480, 136, skin.bars, PANEL_CORNER),
        ids.IDB_ADOREC_EMPTY_LIST: glyph("mic_none", 96, skin.dim).faded(0.35),
        ids.IDB_ADOREC_POP_MENU: pair("more_vert", 64),
    })
    skin.abm("AdoRec_Bkgnd", panel(32, 32, skin.ground, PANEL_CORNER, opacity=0.92))
    for area in ("FileList", "Console", "Wave"):
        skin.abm(f"AdoRec_{area}_Bkgnd", panel(32, 32, skin.bars, PANEL_CORNER))
    # The waveform: a full level bar and its marker, as every level of the system looks.
    skin.abm("AdoRec_Wave_Bar_Bot", level_bar(skin, 12, 120))
    skin.abm("AdoRec_Wave_Bar_Top", level_marker(skin, 12))

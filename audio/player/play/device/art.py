from qvimage.art import *

BUTTON = 56
GLYPH = 28
COVER = 184
STATE_ICON = 40
EQ_BUTTON = (120, 56)


def draw(skin):
    ids = skin.ids("audio/player/play/images.h")

    # The console's buttons are flat until focused or pressed, as the video player's are: the state icon shows
    # the same pictures, smaller, and so reads as a sign beside its text rather than as one more button.
    def pair(icon, width=BUTTON, height=BUTTON):
        """Normal, and the focused look that a press shows too."""
        return [skin.button(width, height, NORMAL, icon, flat=True, icon_size=GLYPH),
                skin.button(width, height, FOCUSED, icon, icon_size=GLYPH)]

    def worded(text, lit):
        ink = skin.accent if lit else skin.text
        return skin.button(BUTTON, BUTTON, NORMAL, flat=True).add(label(text, BUTTON, BUTTON, 18, ink, weight=700))

    def worded_pair(text, lit=False):
        return [worded(text, lit), skin.button(BUTTON, BUTTON, FOCUSED).add(label(text, BUTTON, BUTTON, 18,
                                                                                     skin.accent, weight=700))]

    def mark(text):
        return blank(16, 16).add(disc(16, skin.accent)).add(label(text, 16, 16, 11, skin.on_accent, weight=700))

    repeats = ("trending_flat", "repeat_one", "repeat", "playlist_play", "shuffle")
    pictures = {
        ids.IDB_ADOPLY_PLAY: pair("play_arrow"),
        ids.IDB_ADOPLY_STOP: pair("stop") + pair("pause") + [skin.button(BUTTON, BUTTON, DISABLED, "stop", flat=True,
                                                                          icon_size=GLYPH)],
        ids.IDB_ADOPLY_SEEK_PREV: pair("fast_rewind") + pair("fast_forward"),
        ids.IDB_ADOPLY_PREV: pair("skip_previous") + pair("skip_next"),
        ids.IDB_ADOPLY_REPEAT_NONE: [picture for icon in repeats for picture in pair(icon)],
        ids.IDB_ADOPLY_AB_MARK_A: [mark("A"), mark("B")],
        ids.IDB_ADOPLY_AB_NONE: worded_pair("A-B") + worded_pair("A", True) + worded_pair("A-B", True),
        ids.IDB_ADOPLY_EQ: [skin.button(*EQ_BUTTON, NORMAL), skin.button(*EQ_BUTTON, FOCUSED)],
        ids.IDB_ADOPLY_FM: pair("radio"),
        ids.IDB_ADOPLY_COVER: panel(COVER, COVER, skin.raised, PANEL_CORNER).add(glyph("music_note", 112, skin.dim)),
        ids.IDB_ADOPLY_MENU: pair("menu"),
        ids.IDB_ADOPLY_WAVE_BKGND: panel(160, 128, skin.bars, PANEL_CORNER),
    }
    skin.resources("Res/Res_AudioPlayer.dll", pictures)

    # The wave form: a full level bar and its marker, as every level of the system looks.
    skin.abm("AdoPly_Wave_Bar_Bot", level_bar(skin, 8, 112))
    skin.abm("AdoPly_Wave_Bar_Top", level_marker(skin, 8))

    # The default cover: a record that turns while the music plays, one frame after another.
    def record(frame):
        shine = blank(COVER, COVER).add(disc(14, skin.text, opacity=0.7), x=COVER / 2 - 7, y=22).turned(30 * frame)
        face = panel(COVER, COVER, skin.raised, PANEL_CORNER).add(disc(164, skin.ground)).add(disc(132, skin.bars))
        return face.add(disc(64, skin.accent)).add(glyph("music_note", 36, skin.on_accent)).add(shine)

    skin.abm("AdoPly_Album_IconList", strip(record(frame) for frame in range(12)))

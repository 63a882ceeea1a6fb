from qvimage.art import *

BAR_BUTTON = (56, 48)
CONSOLE_BUTTON = (56, 56)
# As the file manager draws a video: a glyph of the file family, not a program tile.
LIST_ICON = 32
# Subtitle sizes, from the largest.
SUBTITLE_GLYPHS = (32, 26, 20)
REPEAT_GLYPHS = ("trending_flat", "repeat_one", "repeat", "low_priority", "shuffle")


def draw(skin):
    ids = skin.ids("video/images.h")

    def pair(size, icon, icon_size=28, states=(NORMAL, PRESSED)):
        return [blank(*size).add(skin.button(size[0] - 4, size[1] - 4, state, icon, flat=True, icon_size=icon_size))
                for state in states]

    def console(icon, icon_size=28):
        """A focused or pressed key is outlined, as in the other consoles."""
        return pair(CONSOLE_BUTTON, icon, icon_size, (NORMAL, FOCUSED))

    def bar(icon):
        return pair(BAR_BUTTON, icon, 24)

    video = blank(LIST_ICON, LIST_ICON).add(glyph("movie", 30, skin.purple))
    pictures = {
        ids.IDB_VDO_UNDECODED: video,
        ids.IDB_VDO_EMPTY_LIST: glyph("movie", 96, skin.dim).faded(0.35),
        ids.IDB_VDO_EXIT: console("close"),
        ids.IDB_VDO_PLAYING: console("play_arrow", 36),
        ids.IDB_VDO_STOPPED: console("stop", 36),
        ids.IDB_VDO_PAUSED: console("pause", 36),
        ids.IDB_VDO_SEEK_PREV: console("fast_rewind"),
        ids.IDB_VDO_SEEK_NEXT: console("fast_forward"),
        ids.IDB_VDO_RATE_UP: console("directions_run"),
        ids.IDB_VDO_RATE_DOWN: console("directions_walk"),
        ids.IDB_VDO_PREV_FILE: console("skip_previous"),
        ids.IDB_VDO_NEXT_FILE: console("skip_next"),
        ids.IDB_VDO_PREV_FILE_DISABLED: pair(CONSOLE_BUTTON, "skip_previous", states=(DISABLED,)),
        ids.IDB_VDO_NEXT_FILE_DISABLED: pair(CONSOLE_BUTTON, "skip_next", states=(DISABLED,)),
        ids.IDB_VDO_CAPTURE: console("photo_camera"),
        ids.IDB_VDO_FM_TRANS: console("settings_input_antenna"),
        ids.IDB_VDO_SOUND_EFFECT: console("campaign"),
        ids.IDB_VDO_FIT_STRETCH: console("fullscreen"),
        ids.IDB_VDO_FIT_KEEP_ASPECT: console("fit_screen"),
        ids.IDB_VDO_FIT_OTHER: console("crop_free"),
        ids.IDB_VDO_TVOUT: console("tv"),
        ids.IDB_VDO_BALANCE: console("surround_sound"),
        ids.IDB_VDO_BALANCE_STEREO: console("surround_sound") + console("chevron_left") + console("chevron_right"),
        ids.IDB_VDO_TIME_PLAY: console("av_timer"),
        ids.IDB_VDO_SUBTITLE_OFF: console("subtitles_off"),
        ids.IDB_VDO_SUBTITLE_BIG: [picture for size in SUBTITLE_GLYPHS for picture in console("subtitles", size)],
        ids.IDB_VDO_REPEAT_NONE: [picture for icon in REPEAT_GLYPHS for picture in console(icon)],
        ids.IDB_VDO_PROG_THUMB: disc(20, skin.accent),
        ids.IDB_VDO_PROG_TRACK: panel(32, 6, skin.raised, radius=3),
        ids.IDB_VDO_PROG_FILL: panel(32, 6, skin.accent, radius=3),
        ids.IDB_VDO_PROG_TEXT: blank(72, 32),
        ids.IDB_VDO_MENU: console("more_vert"),
        ids.IDB_VDO_PREV_DIR: bar("drive_folder_upload"),
        ids.IDB_VDO_FILE_DELETE: bar("delete"),
        ids.IDB_VDO_FILE_RENAME: bar("drive_file_rename_outline"),
        ids.IDB_VDO_FILE_ATTRIBUTE: bar("info"),
    }
    skin.resources("Res/Res_VideoPlayer.dll", pictures)
    skin.abm("VdoLst_Undecoded_Vdo", video)
    skin.abm("VdoPly_Console_Bkgnd", panel(8, 8, skin.bars, radius=0))

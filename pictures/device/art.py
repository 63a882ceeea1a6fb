from qvimage.art import *

BUTTON = (56, 56)
THUMBNAIL = (176, 132)


def draw(skin):
    ids = skin.ids("pictures/images.h")

    def button(icon, states=(NORMAL, FOCUSED)):
        """A press shows the focused picture, outlined as in the other consoles."""
        return [blank(*BUTTON).add(skin.button(52, 52, state, icon, flat=True)) for state in states]

    def bar_button(icon):
        return [blank(56, 48).add(skin.button(52, 44, state, icon, flat=True)) for state in (NORMAL, PRESSED)]

    def placeholder(icon, tone):
        return panel(*THUMBNAIL, skin.raised, radius=0).add(glyph(icon, 48, tone))

    skin.resources("Res/Res_PicBrowser.dll", {
        ids.IDB_PIC_UNDECODED: placeholder("image", skin.dim),
        ids.IDB_PIC_UNSUPPORTED: placeholder("broken_image", skin.danger),
        ids.IDB_PIC_EMPTY_LIST: glyph("photo_library", 96, skin.dim).faded(0.35),
        ids.IDB_PIC_LIST_SETTING: bar_button("slideshow"),
        # Behind the console's short texts, grown from its middle.
        ids.IDB_PIC_TEXT_BKGND: panel(24, 24, skin.raised, radius=8),
        ids.IDB_PIC_EXIT: button("close"),
        ids.IDB_PIC_PLAY: button("play_arrow"),
        ids.IDB_PIC_PAUSE: button("pause"),
        ids.IDB_PIC_STOPPED: button("stop"),
        ids.IDB_PIC_PREV: button("skip_previous"),
        ids.IDB_PIC_NEXT: button("skip_next"),
        ids.IDB_PIC_PREV_DISABLED: button("skip_previous", (DISABLED,)),
        ids.IDB_PIC_NEXT_DISABLED: button("skip_next", (DISABLED,)),
        ids.IDB_PIC_ROTATE: button("rotate_right"),
        ids.IDB_PIC_SETTING: button("tune"),
        ids.IDB_PIC_WALLPAPER: button("wallpaper"),
        ids.IDB_PIC_MUSIC_PAUSE: button("music_off"),
        ids.IDB_PIC_MUSIC_PLAY: button("music_note", (NORMAL, FOCUSED, DISABLED)),
        ids.IDB_PIC_ZOOM_TRACK: panel(32, 6, skin.line, radius=3),
        ids.IDB_PIC_ZOOM_THUMB: disc(24, skin.accent),
        ids.IDB_PIC_ZOOM_IN: button("zoom_in"),
        ids.IDB_PIC_ZOOM_OUT: button("zoom_out"),
        ids.IDB_PIC_MENU: button("more_vert"),
    })
    skin.abm("PicBrw_Console_Bkgnd", panel(8, 8, skin.bars, radius=0))
    # Behind the focused thumbnail, grown from its middle.
    skin.abm("PicLst_ItemBk_Sel", panel(32, 32, skin.raised, 8, skin.accent))

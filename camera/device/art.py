from qvimage.art import *

BUTTON = 64
SHUTTER = 80
MODE = 64
STATE = 40
SWITCH = 96


def keyed(picture):
    """For what stands straight on the preview: the overlay keys out black, so an edge blended towards
    it would show as a dark rim. Hard edges leave nothing between the picture and the preview."""
    return Picture(picture.width, picture.height, f'<g shape-rendering="crispEdges">{picture.body}</g>')


def draw(skin):
    ids = skin.ids("camera/images.h")

    def mode_disc(face, icon, ink):
        return keyed(disc(MODE, face)).add(glyph(icon, 36, ink))

    def round_button(icon, size=BUTTON, face=None, ink=None):
        """Normal and focused: a raised disc, and the accent when touched."""
        face = face or skin.raised
        ink = ink or skin.text
        return [disc(size, face).add(glyph(icon, 36, ink)), disc(size, skin.accent).add(glyph(icon, 36, skin.on_accent))]

    def shutter(inner):
        ring = disc(SHUTTER, skin.text)
        return [ring.add(disc(SHUTTER - 12, skin.raised)).add(inner), ring.add(disc(SHUTTER - 12, skin.accent)).add(inner)]

    skin.resources("Res/Res_Camera.dll", {
        ids.IDB_CAMERA_MODE_DC: [mode_disc(skin.bars, "photo_camera", skin.text),
                                 mode_disc(skin.bars, "photo_camera", skin.text),
                                 mode_disc(skin.accent, "photo_camera", skin.on_accent)],
        ids.IDB_CAMERA_DC_STATE: glyph("camera", 36, skin.accent),
        ids.IDB_CAMERA_MODE_DV: [mode_disc(skin.bars, "videocam", skin.text),
                                 mode_disc(skin.bars, "videocam", skin.text),
                                 mode_disc(skin.accent, "videocam", skin.on_accent)],
        # While it records the dot stays red and beats: whole, then a little smaller.
        ids.IDB_CAMERA_DV_STATE: [glyph("fiber_manual_record", 36, skin.red),
                                  blank(36, 36).add(glyph("fiber_manual_record", 24, skin.red))],
        ids.IDB_CAMERA_FLASH_ON: [glyph("flash_on", 36, skin.accent), glyph("flash_off", 36, skin.text),
                                  glyph("flash_auto", 36, skin.accent)],
        ids.IDB_CAMERA_SWITCH_DV: [glyph("videocam", SWITCH, skin.accent), glyph("photo_camera", SWITCH, skin.accent)],
        ids.IDB_CAMERA_ZOOM_TRACK: panel(448, 6, skin.line, radius=3),
        ids.IDB_CAMERA_ZOOM_THUMB: disc(28, skin.accent),
        ids.IDB_CAMERA_ZOOM_IN: round_button("zoom_in"),
        ids.IDB_CAMERA_ZOOM_OUT: round_button("zoom_out"),
        ids.IDB_CAMERA_MENU: round_button("more_vert"),
        ids.IDB_CAMERA_EXIT: round_button("close"),
        ids.IDB_CAMERA_BROWSER: round_button("photo_library"),
        ids.IDB_CAMERA_POP_ZOOM: round_button("zoom_in"),
        ids.IDB_CAMERA_SHUTTER: shutter(glyph("photo_camera", 36, skin.text)),
        ids.IDB_CAMERA_RECORD: shutter(disc(32, skin.red)),
        ids.IDB_CAMERA_RECORDING: shutter(panel(28, 28, skin.red, radius=4)),
    })
    skin.abm("Camera_Console_Bkgnd", panel(8, 8, skin.bars, radius=0))
    # The menu stands on the preview too: its corners are cut hard, and its focus is the system's.
    skin.abm("Camera_PopMn_Bkgnd", keyed(panel(32, 32, skin.bars, PANEL_CORNER, stroke=skin.line, stroke_width=1)))
    skin.abm("Camera_PopMn_ItemBk_Sel",
             blank(24, 32).add(panel(24, 28, skin.raised)).add(panel(4, 8, skin.accent, radius=2), x=0))

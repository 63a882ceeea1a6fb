"""The window frame, its status icons, the message box and the busy indicator."""

from qvimage.art import *

ICON = 24
BATTERY_LEVELS = 4  # TOPBAR.MAX_VALUE
BUSY_SIZE, BUSY_FRAMES = 96, 30  # [SYSBUSY]


def battery(skin, level):
    ink = skin.dim if level else skin.danger
    height = max(2, 12 * level // BATTERY_LEVELS)
    return shape(ICON, ICON, f"""
        <rect x="10" y="1" width="4" height="3" rx="1" fill="{ink}"/>
        <rect x="6.75" y="3.75" width="10.5" height="16.5" rx="2" fill="none" stroke="{ink}" stroke-width="1.5"/>
        <rect x="9" y="{18 - height}" width="6" height="{height}" fill="{ink}"/>""")


def volume(skin, level):
    waves = ["M14.5 9a4.2 4.2 0 0 1 0 6", "M16.8 6.6a7.6 7.6 0 0 1 0 10.8", "M19.1 4.2a11 11 0 0 1 0 15.6"]
    return shape(ICON, ICON, f'<path d="M3 9v6h4l5 5V4L7 9z" fill="{skin.dim}"/>' + "".join(
        f'<path d="{wave}" fill="none" stroke="{skin.dim}" stroke-width="1.6" stroke-linecap="round"/>'
        for wave in waves[:level]))


def busy_frame(skin, frame):
    middle = BUSY_SIZE / 2
    ring = f'<circle cx="{middle}" cy="{middle}" r="22" fill="none" stroke-width="5" stroke-linecap="round"'
    spinner = shape(BUSY_SIZE, BUSY_SIZE,
                    f'{ring} stroke="{skin.line}"/>{ring} stroke="{skin.accent}" stroke-dasharray="42 200"/>')
    return box(skin, BUSY_SIZE).add(spinner.turned(360 * frame / BUSY_FRAMES))


def box(skin, size):
    return panel(size, size, skin.raised, PANEL_CORNER, stroke=skin.line, stroke_width=1)


def title_buttons(skin, icon):
    return [blank(56, 48).add(button) for button in skin.buttons(48, 40, icon, flat=True)]


def draw(skin):
    ids = skin.ids("core/frame/images.h")
    items = skin.ids("core/state/top_bar.h")

    icon_bar = panel(8, 8, skin.ground, radius=0).add(panel(8, 1, skin.raised, radius=0), y=7)
    # The bars over an overlay are as solid as anywhere else: the overlay holds no alpha of its own, so a see-through
    # bar would only come out darker, in colours of no skin.
    for suffix in ["", "_OSD"]:
        skin.abm(f"Win_Title_Bkgnd{suffix}", panel(8, 8, skin.bars, radius=0), pooled=True)
        skin.abm(f"Win_IconBar_Bkgnd{suffix}", icon_bar, pooled=True)
    skin.abm("MsgBox_Bkgnd", box(skin, 32), pooled=True)

    marks = {
        items.TOPBAR_KEY_LOCK: "lock",
        items.TOPBAR_USB: "usb",
        items.TOPBAR_USB_DISK: "storage",
        items.TOPBAR_FM_TRANSMITTER: "wifi_tethering",
        items.TOPBAR_RADIO: "radio",
        items.TOPBAR_ALARM: "alarm",
        items.TOPBAR_MUSIC_PLAYING: "music_note",
        items.TOPBAR_EARPHONE: "headset",
        items.TOPBAR_MEMORY_CARD: "sd_card",
    }
    status = {item: glyph(name, ICON, skin.dim) for item, name in marks.items()}
    status[items.TOPBAR_BATTERY] = strip(battery(skin, level) for level in range(BATTERY_LEVELS + 1))
    status[items.TOPBAR_VOLUME] = strip([*(volume(skin, level) for level in range(4)), glyph("volume_off", ICON, skin.dim)])
    skin.public({ids.IMG_TOPBAR_FIRST + item: picture for item, picture in status.items()})

    faces = [skin.bars, skin.accent, mix(skin.accent, skin.on_accent, 0.2), skin.bars]
    skin.public({
        ids.IMG_SYSBUSY: strip(busy_frame(skin, frame) for frame in range(BUSY_FRAMES)),
        ids.IMG_ICONBAR_FILE_NUMBER: glyph("format_list_numbered", ICON, skin.dim),
        ids.IMG_WINDOW_EXIT: title_buttons(skin, "arrow_back"),
        ids.IMG_WINDOW_HOME: title_buttons(skin, "home"),
        # The top bar draws the loudspeaker onto this one.
        ids.IMG_WINDOW_VOLUME: [panel(44, 40, face) for face in [None, skin.raised, skin.raised, None]],
        ids.IMG_MSGBOX_BUTTON: [panel(24, 24, face) for face in faces],
        ids.IMG_MSGBOX_WARNING: glyph("warning", 36, skin.accent_text),
        ids.IMG_MSGBOX_ERROR: glyph("error", 36, skin.danger),
    })

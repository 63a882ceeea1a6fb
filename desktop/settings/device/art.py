"""The settings' icons, tabs and the buttons inside their pages."""

from qvimage.art import *

ICON_SIZE = 96  # they also stand on the home screen's pages
TILE = 24


def tab(skin, chosen):
    """Grown from its centre, so the mark at its left edge keeps its width."""
    face = panel(12, 4, skin.raised if chosen else skin.bars, radius=0)
    # Chosen, not focused: its mark is in the text colour, the accent being the focus's.
    return face.add(panel(4, 4, skin.text, radius=0), x=0) if chosen else face


def draw(skin):
    ids = skin.ids("desktop/images.h")
    icons = {
        ids.IDB_SETTINGS_CLOCK: ("schedule", skin.teal),
        ids.IDB_SETTINGS_DIALOG: ("burst_mode", skin.purple),
        ids.IDB_SETTINGS_DISPLAY: ("brightness_6", skin.orange),
        ids.IDB_SETTINGS_FACTORY_SET: ("settings_backup_restore", skin.red),
        ids.IDB_SETTINGS_KEY_TONE: ("dialpad", skin.gold),
        ids.IDB_SETTINGS_KEY_LOCK: ("lock", skin.olive),
        ids.IDB_SETTINGS_LANGUAGE: ("language", skin.blue),
        ids.IDB_SETTINGS_OTHERS: ("more_horiz", skin.grey),
        ids.IDB_SETTINGS_POWER: ("battery_charging_full", skin.green),
        ids.IDB_SETTINGS_SKIN: ("palette", skin.red),
        ids.IDB_SETTINGS_SPEAKER: ("volume_up", skin.orange),
        ids.IDB_SETTINGS_SPEAKER_OFF: ("volume_off", skin.grey),
        ids.IDB_SETTINGS_SYSTEM_INFO: ("info", skin.grey),
        ids.IDB_SETTINGS_TVOUT: ("tv", skin.blue),
        ids.IDB_SETTINGS_CAMERA: ("photo_camera", skin.steel),
    }
    skin.resources("Res/Res_Main.dll", {
        number: panel(ICON_SIZE, ICON_SIZE, color, radius=ICON_SIZE / 4).add(glyph(name, 66, skin.white))
        for number, (name, color) in icons.items()
    })

    ids = skin.ids("desktop/settings/images.h")
    skin.public({
        ids.IDB_PUB_PAGE_BTN: panel(TILE, TILE, skin.raised),
        ids.IDB_PUB_PAGE_BTN_PRESSED: panel(TILE, TILE, skin.accent),
        ids.IDB_PUB_PAGE_BTN_FOCUSED: panel(TILE, TILE, skin.raised, stroke=skin.accent),
    })

    for place in ("Top", "Mid", "Bot"):
        skin.abm(f"SysMng_Tab_{place}_Btn", tab(skin, False), pooled=True)
        skin.abm(f"SysMng_Tab_{place}_Btn_Sel", tab(skin, True), pooled=True)

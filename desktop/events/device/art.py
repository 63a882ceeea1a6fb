from qvimage.art import *

CHARGING_FRAMES = 6


def battery(skin, share, color, icon):
    body = panel(232, 120, None, radius=22, stroke=skin.dim, stroke_width=6)
    body = body.add(panel(round(204 * share), 92, color, radius=10), x=14)
    picture = blank(264, 120).add(body, x=16).add(panel(10, 40, skin.dim, radius=4), x=253)
    return picture.add(disc(64, skin.ground).add(glyph(icon, 48, skin.text)))


def usb_link(skin):
    def end(icon):
        return panel(136, 136, skin.raised, radius=34).add(glyph(icon, 72, skin.text))

    link = blank(152, 136).add(panel(136, 4, skin.line, radius=2))
    link = link.add(disc(64, skin.accent).add(glyph("usb", 36, skin.on_accent)))
    return strip([end("tablet"), link, end("computer")])


def draw(skin):
    charging = [battery(skin, (n + 1) / CHARGING_FRAMES, skin.accent, "flash_on") for n in range(CHARGING_FRAMES)]
    skin.png("Icon/BatteryCharge.png", strip(charging + [battery(skin, 1, skin.green, "check")]))
    skin.png("Icon/Usb_Connected.png", usb_link(skin))
    skin.png("PowerOff/PowerOff.png", disc(120, skin.raised).add(glyph("power_settings_new", 72, skin.accent)))

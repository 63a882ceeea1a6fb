"""The controls' default pictures. Faces are translucent, so that they suit the ground and panels alike."""

from qvimage.art import *

TILE = 33  # of pictures that are grown to size
TARGET = 44


def draw(skin):
    ids = skin.ids("core/controls/control_images.h")

    def veil(opacity, **options):
        """Steel keeps its hue in the screen's few shades, where a grey would turn pink or green."""
        is_light = sum(channels(skin.ground)) > sum(channels(skin.text))
        return panel(TILE, TILE, skin.steel, opacity=opacity * (0.65 if is_light else 1), **options)

    def marked_plate():
        """Its accent stroke runs through the centre row, so it grows with the plate."""
        return panel(TILE, TILE, skin.raised).add(panel(4, 13, skin.accent, radius=2), x=0)

    def round_button(name):
        lit = blank(TARGET, TARGET).add(disc(40, skin.accent)).add(glyph(name, 24, skin.on_accent))
        return [blank(TARGET, TARGET).add(glyph(name, 24, skin.text)), lit]

    def arrow(name):
        return [blank(32, 32).add(glyph(name, 24, skin.text)), disc(32, skin.accent).add(glyph(name, 24, skin.on_accent))]

    def scroll_thumb(width, color, opacity=1):
        return blank(16, 17).add(panel(width, 13, color, radius=width / 2, opacity=opacity))

    def mark(letter):
        return panel(16, 16, skin.accent, radius=4).add(label(letter, 16, 16, 13, skin.on_accent, weight=700))

    thumb = blank(32, 32).add(disc(18, skin.accent))
    skin.public({
        ids.kVolumeButton: round_button("volume_up"),
        ids.kMuteButton: round_button("volume_off"),
        ids.kButton: [
            veil(0.38),
            panel(TILE, TILE, skin.accent),
            panel(TILE, TILE, mix(skin.accent, skin.on_accent, 0.2)),
            veil(0.15),
        ],
        ids.kPlate: skin.buttons(TILE, TILE),
        # Chosen, not focused: the raised plate and a bar in the text colour; the ring shows the keys.
        ids.kTabChosen: panel(TILE, TILE, skin.raised).add(panel(13, 3, skin.text, radius=1.5), y=TILE - 3),
        ids.kFocusRing: panel(TILE, TILE, None, stroke=skin.accent),
        ids.kIconPlate: panel(TILE, TILE, skin.raised, radius=PANEL_CORNER, stroke=skin.accent),
        ids.kRowPlate: marked_plate(),
        ids.kPanel: panel(TILE, TILE, skin.raised, radius=PANEL_CORNER, stroke=skin.line, stroke_width=1),
        ids.kScrollTrack: scroll_thumb(4, skin.dim, 0.15),
        ids.kScrollThumb: [scroll_thumb(4, skin.dim), scroll_thumb(8, skin.accent)],
        ids.kTrack: disc(7, skin.steel, opacity=0.5),
        ids.kFill: disc(7, skin.accent),
        ids.kThumb: [thumb, disc(32, skin.accent, opacity=0.3).add(thumb)],
        ids.kMinus: round_button("remove"),
        ids.kPlus: round_button("add"),
        ids.kMarkA: [mark("A"), mark("B")],
        ids.kValueBox: [veil(0.3), veil(0.3, stroke=skin.accent)],
        ids.kLeftArrow: arrow("chevron_left"),
        ids.kRightArrow: arrow("chevron_right"),
        ids.kNumberField: panel(TILE, TILE, skin.ground),
        ids.kNumberCursor: panel(13, 13, skin.accent, radius=6),
        ids.kBackspace: [glyph("backspace", 24, skin.text), glyph("backspace", 24, skin.on_accent)],
        # The keypad's cursor keys, drawn like its backspace key beside them.
        ids.kCursorLeft: [glyph("arrow_back", 24, skin.text), glyph("arrow_back", 24, skin.on_accent)],
        ids.kCursorRight: [glyph("arrow_forward", 24, skin.text), glyph("arrow_forward", 24, skin.on_accent)],
    })

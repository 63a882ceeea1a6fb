"""The keypads, painted from the rectangles and texts of skin/PublicUI.ini."""

from pathlib import Path

from qvimage.art import *
from qvimage.ini import Ini

WIDTH = 800
# Wide enough to tell the keys apart, narrow enough that every cap is a 44 px touch target.
CAP_MARGIN = 2
# In the order in which the change key goes through them: the picture, and the name on that key.
LAYOUTS = {
    "EDITOR_ENGLISH": ("Keypad_UL_Bkgnd", "abc"),
    "EDITOR_PINYIN": ("Keypad_PY_Bkgnd", "拼音"),
    "EDITOR_SYMBOL": ("Keypad_DS_Net_Bkgnd", "123"),
}
ICONS = {"SHIFT": "keyboard_capslock", "BACK": "backspace", "INSERT": "input", "SPACE": "space_bar", "RETURN": "check"}
SHIFTED = dict(zip("!,.?:;<>/", "！，。？：；《》、"))
# The side of the corner that holds a key's second legend.
SECOND_LEGEND = 32


class Keypad:
    def __init__(self, skin, name, section, pressed):
        self.skin, self.name, self.pressed = skin, name, pressed
        self.values = {key: value for key, (value, _) in section.items()}
        self.ink = skin.on_accent if pressed else skin.text
        self.hint = skin.on_accent if pressed else skin.dim
        self.picture = panel(WIDTH, int(self.values["KEYPAD_CY"]), skin.bars, radius=0)

    def numbers(self, key):
        return [int(number) for number in self.values.get(key, "0, 0, 0, 0").split(",")]

    def put(self, rect, fill, face):
        x, y, width, height = rect
        if width and height:
            cap = panel(width, height, self.skin.accent if self.pressed else fill, inset=CAP_MARGIN)
            self.picture = self.picture.add(cap.add(face), x, y)

    def text_key(self, rect, text):
        _, _, width, height = rect
        size = 26 if len(text) == 1 else 20
        if text in SHIFTED and self.name == "EDITOR_SYMBOL":
            # The second legend is read from the corner as easily as the first from the middle, which moves
            # aside to leave it room.
            face = blank(width, height - 4).add(label(text, width - SECOND_LEGEND, height - 4, size, self.ink), 0, 0)
            face = face.add(label(SHIFTED[text], SECOND_LEGEND, SECOND_LEGEND, 24, self.hint), width - SECOND_LEGEND - 2, 2)
        else:
            face = label(text, width, height - 4, size, self.ink)
        self.put(rect, key_color(self.skin), face)

    def character_keys(self):
        for index in range(3):
            x, y, width, height, across, down, columns, _ = self.numbers(f"KEY_MATRIX{index}")
            for place, character in enumerate(self.values[f"KEY_TEXT{index}"]):
                self.text_key((x + place % columns * across, y + place // columns * down, width, height), character)
        for key, text in {"POINT": ".", "XLINE": "/", "COM": ".com", "OTHER": self.values.get("KEY_OTHER_TEXT")}.items():
            if f"KEY_{key}_RECT" in self.values:
                self.text_key(self.numbers(f"KEY_{key}_RECT"), text)

    def function_keys(self):
        plain = self.skin.ground if is_dark(self.skin) else self.skin.raised
        for key, icon in ICONS.items():
            fill = key_color(self.skin) if key == "SPACE" else plain
            ink = self.skin.accent_text if key == "RETURN" and not self.pressed else self.ink
            self.put(self.numbers(f"KEY_{key}_RECT"), fill, glyph(icon, 36 if key == "RETURN" else 24, ink))
        names = [
            label(title, 48, 32, 20, self.ink, weight=700) if name == self.name else label(title, 48, 32, 18, self.hint)
            for name, (_, title) in LAYOUTS.items()
        ]
        self.put(self.numbers("KEY_CHANGE_RECT"), plain, strip(names))

    def candidate_bar(self):
        x, y, width, height = self.numbers("INPUT_BKGND_RECT")
        self.picture = self.picture.add(panel(width, height, self.skin.ground, radius=0), x, y)
        for key, icon in {"PREV_BTN_RECT": "chevron_left", "NEXT_BTN_RECT": "chevron_right"}.items():
            x, y, width, height = self.numbers(key)
            self.picture = self.picture.add(blank(width, height).add(glyph(icon, 36, self.skin.dim)), x, y)

    def paint(self):
        self.character_keys()
        self.function_keys()
        if "INPUT_BKGND_RECT" in self.values:
            self.candidate_bar()
        return self.picture


def is_dark(skin):
    return sum(channels(skin.ground)) < sum(channels(skin.text))


def key_color(skin):
    """Character keys are lighter than the board in every skin."""
    return mix(skin.raised, skin.line, 1 / 3) if is_dark(skin) else "#F8FCF8"


def draw(skin):
    source = Path(__file__).with_name("skin") / "PublicUI.ini"
    layout = Ini()
    layout.merge(source.read_text(encoding="utf-8"), source, skin.variables)
    for name, (picture, _) in LAYOUTS.items():
        skin.abm(picture, Keypad(skin, name, layout.sections[name], pressed=False).paint())
        skin.abm(f"{picture}_Sel", Keypad(skin, name, layout.sections[name], pressed=True).paint())
    skin.abm("HandWriting_Point", disc(7, skin.accent), pooled=True)

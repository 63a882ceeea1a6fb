"""What an art.py is handed: one skin's palette, its buttons, and the places for its pictures."""

import re
from types import SimpleNamespace

from . import ImageError, art, raster

PUBLIC_LIBRARY = "Res/Res_PubImages.dll"


class Skin:
    """The palette's colours are attributes: skin.ground, skin.accent."""

    def __init__(self, name, palette, root):
        vars(self).update(palette)
        self.name = name
        self.variables = {"name": name} | {
            key: ",".join(map(str, art.channels(value))) if value.startswith("#") else value
            for key, value in palette.items()
        }
        self.files = {}  # path in the skin: (converter, picture)
        self.libraries = {}  # path in the skin: {id: picture}
        self.pooled = []  # the size in bytes of each bitmap that lives in the shared pool
        self._root = root

    def ids(self, header):
        """The numbers that a C++ header names, so that code and art cannot drift apart."""
        named = re.findall(r"(\w+)\s*=\s*(\d+)\s*[,;}\n]", (self._root / header).read_text())
        return SimpleNamespace(**{name: int(number) for name, number in named})

    def button(self, width, height, state, icon=None, flat=False, radius=art.CORNER, icon_size=24):
        """A flat button shows no face until it is focused or pressed."""
        face = None if flat else self.raised
        fill, stroke, ink = {
            art.NORMAL: (face, None, self.text),
            art.FOCUSED: (self.raised, self.accent, self.text),
            art.PRESSED: (self.accent, None, self.on_accent),
            art.DISABLED: (face and self.bars, None, self.disabled),
        }[state]
        picture = art.panel(width, height, fill, radius, stroke)
        return picture.add(art.glyph(icon, icon_size, ink)) if icon else picture

    def buttons(self, width, height, icon=None, **options):
        """Normal, focused, pressed and disabled."""
        return [self.button(width, height, state, icon, **options) for state in art.STATES]

    def resources(self, library, pictures):
        held = self.libraries.setdefault(library, {})
        for first, run in pictures.items():
            for number, picture in enumerate(run if isinstance(run, list) else [run], first):
                if held.setdefault(number, picture) is not picture:
                    raise ImageError(f"{library} gets picture {number} twice")

    def public(self, pictures):
        self.resources(PUBLIC_LIBRARY, pictures)

    def abm(self, name, picture, pooled=False, folder="AlphaBmp"):
        self._put(f"{folder}/{name}.abm", raster.abm, picture)
        if pooled:
            self.pooled.append(picture.width * picture.height * raster.ABM_PIXEL_SIZE)

    def bmp(self, path, picture, dither=False):
        self._put(path, raster.dithered_bmp if dither else raster.bmp, picture)

    def png(self, path, picture):
        self._put(path, raster.png, picture)

    def _put(self, path, converter, picture):
        if path in self.files:
            raise ImageError(f"{path} is drawn twice")
        self.files[path] = (converter, picture)

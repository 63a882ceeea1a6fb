"""The drawing vocabulary. A picture is a piece of SVG with a size; colours are "#RRGGBB"."""

import functools
import re
from dataclasses import dataclass
from pathlib import Path
from xml.sax.saxutils import escape

from . import ImageError

ICON_NAMES = Path("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")
CORNER = 8
PANEL_CORNER = 14
WHITE = "#F0F4F8"
STATES = NORMAL, FOCUSED, PRESSED, DISABLED = range(4)


@dataclass(frozen=True)
class Picture:
    width: int
    height: int
    body: str = ""

    def add(self, top, x=None, y=None):
        """This picture with another on it, centred along each axis that is not given."""
        x = (self.width - top.width) / 2 if x is None else x
        y = (self.height - top.height) / 2 if y is None else y
        placed = f'<svg x="{x}" y="{y}" width="{top.width}" height="{top.height}">{top.body}</svg>'
        return Picture(self.width, self.height, self.body + placed)

    def faded(self, opacity):
        return Picture(self.width, self.height, f'<g opacity="{opacity}">{self.body}</g>')

    def scaled(self, factor):
        body = f'<g transform="scale({factor})">{self.body}</g>'
        return Picture(round(self.width * factor), round(self.height * factor), body)

    def turned(self, degrees):
        """Turned clockwise about its centre, within the same size."""
        body = f'<g transform="rotate({degrees} {self.width / 2} {self.height / 2})">{self.body}</g>'
        return Picture(self.width, self.height, body)

    def svg(self):
        return f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}">{self.body}</svg>'


def blank(width, height):
    return Picture(width, height)


def shape(width, height, svg):
    return Picture(width, height, svg)


def panel(width, height, fill, radius=CORNER, stroke=None, stroke_width=2, inset=0, opacity=1):
    """A rounded rectangle; fill may be None. The outline lies inside the edge."""
    edge = inset + (stroke_width / 2 if stroke else 0)
    outline = f' stroke="{stroke}" stroke-width="{stroke_width}"' if stroke else ""
    return Picture(
        width,
        height,
        f'<rect x="{edge}" y="{edge}" width="{width - 2 * edge}" height="{height - 2 * edge}" '
        f'rx="{max(0, radius - edge + inset)}" fill="{fill or "none"}" fill-opacity="{opacity}"{outline}/>',
    )


def disc(diameter, fill, **options):
    return panel(diameter, diameter, fill, radius=diameter / 2, **options)


def glyph(name, size, color):
    """A Material Design icon. Sizes that are multiples of 12 are the sharpest."""
    if name not in _icon_codes():
        raise ImageError(f"no icon is called {name}; the names are in {ICON_NAMES}")
    code = _icon_codes()[name]
    return Picture(size, size, f'<text y="{size}" font-family="Material Icons" font-size="{size}" fill="{color}">&#x{code};</text>')


def label(text, width, height, size, color, weight=400, family="Roboto, WenQuanYi Micro Hei, DejaVu Sans"):
    """Text painted into the middle of a picture: for digits and key caps, never for what is translated."""
    baseline = round(height / 2 + size * 0.355)
    return Picture(
        width,
        height,
        f'<text x="{width / 2}" y="{baseline}" text-anchor="middle" font-family="{family}" font-size="{size}" '
        f'font-weight="{weight}" fill="{color}">{escape(text)}</text>',
    )


def program_icon(name, color, size=88):
    """A white glyph on a coloured rounded square."""
    return panel(size, size, color, radius=size / 4).add(glyph(name, 2 * round(size * 3 / 11), WHITE))


def strip(pictures):
    """Side by side."""
    pictures = list(pictures)
    result, x = blank(sum(p.width for p in pictures), max(p.height for p in pictures)), 0
    for picture in pictures:
        result = result.add(picture, x=x)
        x += picture.width
    return result


def column(pictures):
    """One below the other."""
    pictures = list(pictures)
    result, y = blank(max(p.width for p in pictures), sum(p.height for p in pictures)), 0
    for picture in pictures:
        result = result.add(picture, y=y)
        y += picture.height
    return result


def mix(first, second, share):
    """The colour that lies that share of the way from the first to the second, on the steps that RGB565 shows untinted."""
    return "#" + "".join(f"{min(round((a + (b - a) * share) / 8), 31) * 8:02X}" for a, b in zip(channels(first), channels(second)))


def channels(color):
    return tuple(bytes.fromhex(color[1:]))


# A sound level meter's segments: as tall, and as far apart, as every level bar of the system shows them.
LEVEL_SEGMENT, LEVEL_GAP = 6, 2


def level_bar(skin, width, height):
    """A full bar of a sound level meter, its segments lit from the bottom up, from the skin's dim colour to its
    accent. Every program that shows a level draws it so, and gives its layout LEVEL_SEGMENT and LEVEL_GAP."""
    pitch = LEVEL_SEGMENT + LEVEL_GAP
    count = height // pitch
    bar = blank(width, height)
    for number in range(count):
        lit = panel(width, LEVEL_SEGMENT, mix(skin.dim, skin.accent, number / max(count - 1, 1)), radius=1)
        bar = bar.add(lit, y=height - pitch * (number + 1))
    return bar


def level_marker(skin, width):
    """The peak that floats above a level bar."""
    return panel(width, 3, skin.text, radius=1)


@functools.cache
def _icon_codes():
    return dict(re.findall(r'"(\w+)": ([0-9a-f]+)', ICON_NAMES.read_text()))

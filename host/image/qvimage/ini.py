"""INI sources: parsing, merging and encoding."""

import re

from . import ImageError

DEFAULT_CODE_PAGE = "cp936"
WIDE_MARK = "; encoding: utf-16"


class Ini:
    """One file of the device, gathered from any number of sources."""

    def __init__(self, wide=False):
        self.sections = {}
        self.wide = wide
        self._lists = {}  # (section, key) -> [(place, number)] of a counted list that several sources fill

    def merge(self, text, origin, variables=None):
        section = None
        for number, line in enumerate(text.splitlines(), 1):
            where = f"{origin}:{number}"
            self.wide |= line.strip() == WIDE_MARK
            line = re.sub(r"^\s*;.*|\s;(\s.*)?$", "", line).strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                name = line[1:-1]
                section = self.sections.setdefault(name, {})
                continue
            key, equals, value = (piece.strip() for piece in line.partition("="))
            if section is None or not equals:
                raise ImageError(f"{where}: expected [SECTION] or KEY = value")
            if key.endswith("+"):
                key = key[:-1].strip()
                if key in section and (name, key) not in self._lists:
                    raise ImageError(f"{where}: {key} is already given in {section[key][1]}")
                entries = self._lists.setdefault((name, key), [])
                entries += _entries(value, where)
                section[key] = (_counted(entries), where)
                continue
            if key in section:
                raise ImageError(f"{where}: {key} is already given in {section[key][1]}")
            section[key] = (_expand(_unquote(value), variables or {}, where), where)

    def keys(self):
        return {f"[{name}] {key}" for name, section in self.sections.items() for key in section}

    def encode(self):
        lines = []
        for name, section in self.sections.items():
            lines += [f"[{name}]", *(f"{key}={value}" for key, (value, _) in section.items()), ""]
        text = "\r\n".join(lines)
        return ("\ufeff" + text).encode("utf-16-le") if self.wide else text.encode(DEFAULT_CODE_PAGE)


def _entries(value, where):
    """`1001, 1002` or `10 @ 1`: numbers, and where they stand in the list (by default, by their value)."""
    numbers, at, place = (piece.strip() for piece in value.partition("@"))
    try:
        values = [int(number) for number in numbers.split(",")]
        return [(int(place) if at else number, number) for number in values]
    except ValueError:
        raise ImageError(f"{where}: expected KEY += numbers [@ place]") from None


def _counted(entries):
    """Sorted, so that the list does not depend on the order of its sources."""
    values = [number for _, number in sorted(entries)]
    return ",".join(map(str, [len(values), *values]))


def _unquote(value):
    return value[1:-1] if re.fullmatch(r'"[^"]*"', value) else value


def _expand(value, variables, where):
    def replace(match):
        if match[1] not in variables:
            raise ImageError(f"{where}: nothing is called {match[0]}")
        return variables[match[1]]

    return re.sub(r"\$\{(\w+)\}", replace, value)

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

    def merge(self, text, origin, variables=None):
        section = None
        for number, line in enumerate(text.splitlines(), 1):
            where = f"{origin}:{number}"
            self.wide |= line.strip() == WIDE_MARK
            line = re.sub(r"^\s*;.*|\s;(\s.*)?$", "", line).strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                section = self.sections.setdefault(line[1:-1], {})
                continue
            key, equals, value = (piece.strip() for piece in line.partition("="))
            if section is None or not equals:
                raise ImageError(f"{where}: expected [SECTION] or KEY = value")
            if key.endswith("+"):
                key = key[:-1].strip()
                section[key] = (_extended(section.get(key, ("0",))[0], value), where)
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


def _extended(counted_list, more):
    """Sorted, so that the list does not depend on the order of its sources."""
    values = sorted(map(int, counted_list.split(",")[1:] + more.split(",")))
    return ",".join(map(str, [len(values), *values]))


def _unquote(value):
    return value[1:-1] if re.fullmatch(r'"[^"]*"', value) else value


def _expand(value, variables, where):
    def replace(match):
        if match[1] not in variables:
            raise ImageError(f"{where}: nothing is called {match[0]}")
        return variables[match[1]]

    return re.sub(r"\$\{(\w+)\}", replace, value)

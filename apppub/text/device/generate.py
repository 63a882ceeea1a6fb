"""The characters whose glyphs are drawn ahead for each language, the most frequent first."""

import bz2
import re
import string

READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
INPUTS = [READINGS]

LATIN = string.ascii_letters + string.digits + string.punctuation + "‘’“”–—…"
CHINESE_PUNCTUATION = "，。、；：！？“”‘’（）《》…—"


def chinese():
    with bz2.open(READINGS, "rt", encoding="utf-8") as lines:
        entries = re.findall(r"^U\+(\w+)\tkHanyuPinlu\t(.*)$", lines.read(), re.M)
    uses = {chr(int(code, 16)): sum(map(int, re.findall(r"\d+", counts))) for code, counts in entries}
    simplified = [character for character in uses if character.encode("gb2312", "ignore")]
    return "".join(sorted(simplified, key=uses.get, reverse=True))


def generate(image):
    for language, characters in {"English": LATIN, "Chinese": CHINESE_PUNCTUATION + chinese()}.items():
        image.write(f"HideNand/Sys/Language/{language}/HighFreqChar.txt", ("\ufeff" + characters).encode("utf-16-le"))

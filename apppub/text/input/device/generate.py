"""The tables of the Chinese input: readings come from Unihan, frequencies and words from jieba's word list."""

import bz2
import collections
import re
import struct
import unicodedata

from qvimage.ini import DEFAULT_CODE_PAGE

READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
WORDS = "/usr/lib/python3/dist-packages/jieba/dict.txt"
INPUTS = [READINGS, WORDS]

FOLDER = "HideNand/Sys/App"
# The share of a character's uses that is assumed for a reading which nobody has counted.
RARE_READING = 0.002
MOST_FOLLOWERS = 27
# The index has 16 bits for where a character's followers start.
MOST_PAIRS = 0xFFFF


def fits(character, encoding):
    return len(character.encode(encoding, "ignore")) == 2


def syllables(field):
    """As they are typed: without tones, and with v for ü."""
    plain = re.sub("[\u0300-\u036f]", "", unicodedata.normalize("NFD", field).replace("u\u0308", "v"))
    return [syllable for syllable in re.findall("[a-z]+", plain) if re.search("[aeiouv]", syllable)]


def readings():
    """{character: {syllable: its share of the character's uses}}, for the characters in general use."""
    fields = collections.defaultdict(dict)
    with bz2.open(READINGS, "rt", encoding="utf-8") as lines:
        for code, name, value in re.findall(r"^U\+(\w+)\t(kMandarin|kTGHZ2013|kHanyuPinlu)\t(.*)$", lines.read(), re.M):
            fields[chr(int(code, 16))][name] = value

    result = {}
    for character, field in fields.items():
        if not fits(character, DEFAULT_CODE_PAGE if "kTGHZ2013" in field else "gb2312"):
            continue
        counts = collections.Counter()
        for reading, count in re.findall(r"(\S+)\((\d+)\)", field.get("kHanyuPinlu", "")):
            counts.update({syllable: int(count) for syllable in syllables(reading)})
        customary = syllables(field.get("kMandarin", ""))
        counts = counts or collections.Counter(customary[:1])
        shares = dict.fromkeys(customary + syllables(field.get("kTGHZ2013", "")), RARE_READING)
        result[character] = shares | {syllable: count / counts.total() for syllable, count in counts.items()}
    return result


def frequencies():
    """How often each character occurs, and each pair of neighbours within a word."""
    characters, pairs = collections.Counter(), collections.Counter()
    with open(WORDS, encoding="utf-8") as lines:
        for word, count, *_ in map(str.split, lines):
            for character in word:
                characters[character] += int(count)
            for pair in zip(word, word[1:]):
                pairs[pair] += int(count)
    return characters, pairs


def pinyin_text(known, uses):
    ranked = collections.defaultdict(list)
    for character, shares in known.items():
        for syllable, share in shares.items():
            ranked[syllable].append((-share * (uses[character] + 1), character))
    # Most people type these two with a u.
    ranked["lue"], ranked["nue"] = ranked["lve"], ranked["nve"]
    lines = (f'{syllable}="{"".join(c for _, c in sorted(ranked[syllable]))}"\r\n' for syllable in sorted(ranked))
    return "".join(lines).encode(DEFAULT_CODE_PAGE)


def associated_words(known, pairs):
    """The file of characters and its index."""
    followers, total = collections.defaultdict(str), 0
    for (first, second), _ in pairs.most_common():
        if first in known and second in known and total < MOST_PAIRS:
            key = int.from_bytes(first.encode(DEFAULT_CODE_PAGE), "little")
            if len(followers[key]) < MOST_FOLLOWERS:
                followers[key] += second
                total += 1

    characters, index = "", struct.pack("<I", len(followers))
    for key, run in sorted(followers.items()):
        index += struct.pack("<HHBx", key, len(characters), len(run))
        characters += run
    return struct.pack("<I", len(characters)) + characters.encode("utf-16-le"), index


def generate(image):
    known = readings()
    uses, pairs = frequencies()
    characters, index = associated_words(known, pairs)
    image.write(f"{FOLDER}/Input_PinYin.txt", pinyin_text(known, uses))
    image.write(f"{FOLDER}/Input_LianXiang.dat", characters)
    image.write(f"{FOLDER}/Input_LianXiangIdx.dat", index)

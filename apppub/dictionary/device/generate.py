"""The dictionary: as many of WordNet's most used words as the files can hold.

All numbers are little-endian, all texts in code page 936 and without terminators.

EDict_Info.bin     27 u16: the number of the first word of each letter, and the word count;
                   at offset 36562 the count again as a u16, and a u32 that nothing reads
EDict_Word.bin     count + 1 u32 offsets, then the words, sorted without regard to case
EDict_Explain.bin  count + 1 u32 file offsets, then the explanations (see explanation.h)
"""

import bisect
import collections
import itertools
import re
import string
import struct
import textwrap
from pathlib import Path

WORDNET = Path("/usr/share/wordnet")
CLASSES = {"noun": "n.", "verb": "v.", "adj": "adj.", "adv": "adv."}
# The digit by which a sense key names its class; 5 is an adjective too.
CLASS_OF_KEY = {"1": "noun", "2": "verb", "3": "adj", "4": "adv", "5": "adj"}
INPUTS = [WORDNET / "cntlist.rev"] + [
    WORDNET / name for kind in CLASSES for name in (f"index.{kind}", f"data.{kind}", f"{kind}.exc")
]

FOLDER = "HideNand/Sys/App"
MOST_WORDS = 0xFFFF
WORD_COUNT_OFFSET = 36562
LONGEST_TEXT = 512

# `place` counts a word's senses within one class, the most used first.
Sense = collections.namedtuple("Sense", "kind place spelling meaning")


def lines(name):
    """The licence at the head of a file is indented."""
    return [line for line in (WORDNET / name).read_text(encoding="latin-1").splitlines() if not line.startswith(" ")]


def read_synsets(kind):
    """{offset: (the words as they are spelt, their meaning without its examples)}"""
    synsets = {}
    for line in lines(f"data.{kind}"):
        head, gloss = line.split("|", 1)
        fields = head.split()
        spellings = [word.split("(")[0] for word in fields[4:4 + 2 * int(fields[3], 16):2]]
        meaning = re.split(r'[;:] *"', gloss)[0].strip(" ;")
        synsets[fields[0]] = spellings, meaning.replace("`", "'").replace("\\", "/")
    return synsets


def read_words():
    """{word: its senses}, and how often each (word, class) was met in WordNet's sample texts."""
    uses = collections.Counter()
    for line in lines("cntlist.rev"):
        key, _, count = line.split()
        word, rest = key.split("%")
        uses[word, CLASS_OF_KEY[rest[0]]] += int(count)

    words = collections.defaultdict(list)
    for kind in CLASSES:
        synsets = read_synsets(kind)
        for fields in map(str.split, lines(f"index.{kind}")):
            word = fields[0]
            for place, offset in enumerate(fields[-int(fields[2]):]):
                spellings, meaning = synsets[offset]
                words[word].append(Sense(kind, place, next(s for s in spellings if s.lower() == word), meaning))

    # Irregular forms lead to their word, where that is a common one.
    for kind in CLASSES:
        for form, base, *_ in map(str.split, lines(f"{kind}.exc")):
            if form != base and uses[base, kind]:
                words[form].insert(0, Sense(kind, 0, form, f"a form of '{base.replace('_', ' ')}'"))
                uses[form, kind] += uses[base, kind]
    return words, uses


def explain(word, senses, uses):
    """The first sense of every class comes before any second one, for as long as there is room."""
    senses = sorted(senses, key=lambda sense: -uses[word, sense.kind])
    texts = {sense: f"\\{CLASSES[sense.kind]} {sense.meaning}" for sense in senses}
    kept, room = set(), LONGEST_TEXT
    for sense in sorted(texts, key=lambda sense: sense.place):
        if not kept and len(texts[sense]) > room:
            texts[sense] = textwrap.shorten(texts[sense], room, placeholder="...")
        if len(texts[sense]) > room:
            break
        kept.add(sense)
        room -= len(texts[sense])
    # WordNet has no pronunciations, so the phonetic part is empty.
    return senses[0].spelling.replace("_", " "), "@#" + "".join(text for sense, text in texts.items() if sense in kept)


def with_offsets(texts):
    texts = [text.encode("gbk", "replace") for text in texts]
    offsets = list(itertools.accumulate(map(len, texts), initial=4 * (len(texts) + 1)))
    return struct.pack(f"<{len(offsets)}I", *offsets) + b"".join(texts)


def generate(image):
    words, uses = read_words()

    def rank(word):
        """Most words were never met. Of those, ordinary single ones come before names, and names before phrases."""
        is_name = not any(sense.spelling.islower() for sense in words[word])
        return -sum(uses[word, kind] for kind in CLASSES), not word.isalpha(), is_name, -len(words[word]), len(word), word

    chosen = sorted((word for word in words if word[0] in string.ascii_lowercase), key=rank)[:MOST_WORDS]
    entries = sorted((explain(word, words[word], uses) for word in chosen), key=lambda entry: entry[0].lower())
    spellings, explanations = zip(*entries)

    starts = [bisect.bisect_left(spellings, letter, key=str.lower) for letter in string.ascii_lowercase]
    info = struct.pack("<27H", *starts, len(entries)).ljust(WORD_COUNT_OFFSET, b"\0")
    image.write(f"{FOLDER}/EDict_Info.bin", info + struct.pack("<HI", len(entries), 0))
    image.write(f"{FOLDER}/EDict_Word.bin", with_offsets(spellings))
    image.write(f"{FOLDER}/EDict_Explain.bin", with_offsets(explanations))

    # WordNet's licence asks for its notice on every copy.
    notice = re.findall(r"^ +\d+ (.*?) *$", (WORDNET / "data.adv").read_text(encoding="latin-1"), re.MULTILINE)
    image.write(f"{FOLDER}/EDict_Licence.txt", "".join(line + "\r\n" for line in notice).encode("ascii"))

"""The poems' database, from poems.txt: eras, poets and poems, with texts in the device's code page."""

import os
import sqlite3
import tempfile

HERE = os.path.dirname(__file__)
SOURCE = os.path.join(HERE, "poems.txt")
INPUTS = [SOURCE]
CODE_PAGE = "gbk"
NOTE = "注："
# The poems point at their poet by a key of its own, which the book keeps apart from the poet's place.
POET_LINK_BASE = 100


def parse(text):
    eras = []
    for line in text.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("=== "):
            eras[-1]["poets"][-1]["poems"].append({"title": line[4:], "lines": [], "notes": []})
        elif line.startswith("== "):
            eras[-1]["poets"].append({"name": line[3:], "poems": []})
        elif line.startswith("= "):
            eras.append({"name": line[2:], "poets": []})
        elif line.startswith(NOTE):
            eras[-1]["poets"][-1]["poems"][-1]["notes"].append(line[len(NOTE):])
        else:
            eras[-1]["poets"][-1]["poems"][-1]["lines"].append(line)
    return eras


def note(lines):
    """The notes as the book shows them after the poem: apart from it by an empty line, and marked."""
    return "".join(f"\r\n{NOTE}{line}" for line in lines)


def text(value):
    return value.encode(CODE_PAGE)


def build(eras, path):
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE NianDai(ND_ID INTEGER PRIMARY KEY, NianDai_Name TEXT);
        CREATE TABLE ZuoZhe(Z_ID INTEGER PRIMARY KEY, ZZ_ID INTEGER, ND_ID INTEGER, ZZ_Name TEXT);
        CREATE TABLE Poetry(Poe_ID INTEGER PRIMARY KEY, ZZ_ID INTEGER, ND_ID INTEGER, Poe_Name TEXT,
                            Poe_Content TEXT, Poe_ZhuShi TEXT);
    """)
    poet_id = poem_id = 0
    for era_id, era in enumerate(eras, 1):
        db.execute("INSERT INTO NianDai VALUES (?, CAST(? AS TEXT))", (era_id, text(era["name"])))
        for poet in era["poets"]:
            poet_id += 1
            link = POET_LINK_BASE + poet_id
            db.execute("INSERT INTO ZuoZhe VALUES (?, ?, ?, CAST(? AS TEXT))", (poet_id, link, era_id, text(poet["name"])))
            for poem in poet["poems"]:
                poem_id += 1
                db.execute("INSERT INTO Poetry VALUES (?, ?, ?, CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT))",
                           (poem_id, link, era_id, text(poem["title"]), text("\r\n".join(poem["lines"])),
                            text(note(poem["notes"]))))
    db.commit()
    db.close()


def generate(image):
    with open(SOURCE, encoding="utf-8") as source:
        eras = parse(source.read())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "QV_Poetry.db")
        build(eras, path)
        with open(path, "rb") as built:
            image.write("NandFlash/UserApp/Poetry/QV_Poetry.db", built.read())

"""The travel guide's database, from sights.txt: provinces, cities and sights, in the device's code page."""

import os
import sqlite3
import tempfile

HERE = os.path.dirname(__file__)
SOURCE = os.path.join(HERE, "sights.txt")
INPUTS = [SOURCE]
CODE_PAGE = "gbk"


def parse(text):
    provinces = []
    for line in text.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("=== "):
            provinces[-1]["cities"][-1]["sights"].append({"name": line[4:], "lines": []})
        elif line.startswith("== "):
            provinces[-1]["cities"].append({"name": line[3:], "sights": []})
        elif line.startswith("= "):
            provinces.append({"name": line[2:], "cities": []})
        else:
            provinces[-1]["cities"][-1]["sights"][-1]["lines"].append(line)
    return provinces


def text(value):
    return value.encode(CODE_PAGE)


def build(provinces, path):
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE Sheng(Sheng_ID INTEGER PRIMARY KEY, Sheng_Name TEXT);
        CREATE TABLE Shi(Shi_ID INTEGER PRIMARY KEY, Sheng_ID INTEGER, Shi_Name TEXT);
        CREATE TABLE JingDian(JD_ID INTEGER PRIMARY KEY, Shi_ID INTEGER, Sheng_ID INTEGER, JD_Name TEXT,
                              JD_Content TEXT);
    """)
    city_id = sight_id = 0
    for province_id, province in enumerate(provinces, 1):
        db.execute("INSERT INTO Sheng VALUES (?, CAST(? AS TEXT))", (province_id, text(province["name"])))
        for city in province["cities"]:
            city_id += 1
            db.execute("INSERT INTO Shi VALUES (?, ?, CAST(? AS TEXT))", (city_id, province_id, text(city["name"])))
            for sight in city["sights"]:
                sight_id += 1
                db.execute("INSERT INTO JingDian VALUES (?, ?, ?, CAST(? AS TEXT), CAST(? AS TEXT))",
                           (sight_id, city_id, province_id, text(sight["name"]),
                            text("\r\n".join(sight["lines"]))))
    db.commit()
    db.close()


def generate(image):
    with open(SOURCE, encoding="utf-8") as source:
        provinces = parse(source.read())
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "QV_Travel.db")
        build(provinces, path)
        with open(path, "rb") as built:
            image.write("NandFlash/UserApp/Travel/QV_Travel.db", built.read())

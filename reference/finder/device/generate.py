"""The code finder's two data files, from readable UTF-8 sources, in the device's code page."""

import os

HERE = os.path.dirname(__file__)
SOURCES = {"china_codes.txt": "Fnd_ChinaCode.dat", "world_codes.txt": "Fnd_WorldCode.dat"}
INPUTS = [os.path.join(HERE, source) for source in SOURCES]
CODE_PAGE = "gbk"


def generate(image):
    for source, target in SOURCES.items():
        with open(os.path.join(HERE, source), encoding="utf-8") as lines:
            kept = [line.rstrip("\n") for line in lines if not line.startswith(";")]
        image.write(f"NandFlash/UserApp/Finder/{target}", "\r\n".join(kept).encode(CODE_PAGE) + b"\r\n")

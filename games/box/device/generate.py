"""The box game's stages, from stages.txt into the stage file that the game reads."""

from pathlib import Path

SOURCE = Path(__file__).parent / "stages.txt"
INPUTS = [SOURCE]
TARGET = "HideNand/Sys/App/Game/Box_Map.dat"
OUTSIDE = "+"


def stages(text):
    """(number, rows) for each stage, in the order of the source."""
    number, rows = None, []
    for line in text.splitlines() + [""]:
        if line.startswith(";"):
            continue
        if line.startswith("stage "):
            number, rows = int(line.split()[1]), []
        elif line.strip() == "" and number is not None:
            yield number, rows
            number = None
        elif number is not None:
            rows.append(line)


def stage_file(text):
    out = []
    for number, rows in stages(text):
        width = max(len(row) for row in rows)
        out.append(f"M{number}\r\n")
        out.extend(row.ljust(width, OUTSIDE) + "\r\n" for row in rows)
        out.append("\r\n")
    return "".join(out).encode("ascii")


def generate(image):
    image.write(TARGET, stage_file(SOURCE.read_text(encoding="utf-8")))

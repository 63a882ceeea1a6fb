import struct
import tempfile
import unittest
from pathlib import Path

from qvimage import ImageError, data
from qvimage.cache import Cache

LOOK = 'SKINS = {"Dark": {"accent": "#F8B040"}}\nLANGUAGES = ["English", "Chinese"]'
ART = "from qvimage.art import *\ndef draw(skin):\n    "


class ImageTest(unittest.TestCase):
    def build(self, sources):
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            for name, text in {"device/look.py": LOOK, **sources}.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text, encoding="utf-8")
            return data.build(root, sorted(root.rglob("device")), Cache(root / "cache")).files

    def test_merges_layouts_from_every_folder_and_fills_in_the_palette(self):
        files = self.build({
            "a/device/skin/UI.ini": "; why\n[LIST]\nCOLOR = ${accent} ; focus\nDIR = $(SYS_DIR)",
            "b/device/skin/UI.ini": '[LIST]\nGAP = " 书 "',
        })
        expected = "[LIST]\r\nCOLOR=248,176,64\r\nDIR=$(SYS_DIR)\r\nGAP= 书 \r\n"
        self.assertEqual(files["HideNand/Sys/UI/Dark/UI.ini"], expected.encode("gbk"))

    def test_language_files_are_wide_and_marked_valid(self):
        files = self.build({"device/lang/English/L.ini": "[A]\nOK = OK", "device/lang/Chinese/L.ini": "[A]\nOK = 好"})
        text = files["HideNand/Sys/Language/Chinese/L.ini"].decode("utf-16")
        self.assertEqual(text, "[A]\r\nOK=好\r\n\r\n[VALIDITY_CHECK]\r\nID=1016\r\n")
        self.assertEqual(files["HideNand/Sys/Language/Default/L.ini"], files["HideNand/Sys/Language/English/L.ini"])

    def test_alpha_bitmaps_hold_rgb565_and_alpha(self):
        files = self.build({"device/art.py": ART + 'skin.abm("T", blank(2, 1).add(panel(1, 1, skin.accent, 0), x=0))'})
        expected = struct.pack("<6I", 2, 1, 6, 1, 0, 0x5A7F4823) + struct.pack("<HBHB", 0xFD88, 255, 0, 0)
        self.assertEqual(files["HideNand/Sys/UI/Dark/AlphaBmp/T.abm"], expected)

    def test_mistakes_in_the_sources_fail_the_build(self):
        mistakes = {
            r"Chinese lacks L.ini \[A\] NO": {
                "device/lang/English/L.ini": "[A]\nOK = OK\nNO = No",
                "device/lang/Chinese/L.ini": "[A]\nOK = 好",
            },
            "X is already given": {"a/device/skin/UI.ini": "[A]\nX = 1", "b/device/skin/UI.ini": "[A]\nX = 2"},
            "nothing is called": {"device/skin/UI.ini": "[A]\nX = ${acent}"},
            "the pool has 800": {"device/art.py": ART + 'skin.abm("Big", blank(800, 170), pooled=True)'},
            "picture 2 twice": {"device/art.py": ART + "skin.public({1: [blank(1, 1), blank(1, 1)], 2: blank(2, 2)})"},
        }
        for message, sources in mistakes.items():
            with self.subTest(message), self.assertRaisesRegex(ImageError, message):
                self.build(sources)

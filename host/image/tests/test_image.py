import os
import struct
import tempfile
import unittest
from pathlib import Path

from qvimage import ImageError, data, raster
from qvimage.cache import Cache
from qvimage.volumes import Volumes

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

    def test_a_counted_list_gathers_numbers_by_place_then_value(self):
        files = self.build({
            "a/device/skin/C.ini": "[L]\nIDS += 1003\nPAGE += 9 @ 30",
            "b/device/skin/C.ini": "[L]\nIDS += 1002, 1001\nPAGE += 10 @ 10\nPAGE += 4 @ 30",
        })
        self.assertEqual(files["HideNand/Sys/UI/Dark/C.ini"], b"[L]\r\nIDS=3,1001,1002,1003\r\nPAGE=3,10,4,9\r\n")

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
            "numbers \\[@ place\\]": {"device/skin/UI.ini": "[A]\nX += 1 @ first"},
            "Y is already given": {"a/device/skin/UI.ini": "[A]\nY = 1,2", "b/device/skin/UI.ini": "[A]\nY += 3"},
            "the pool has 800": {"device/art.py": ART + 'skin.abm("Big", blank(800, 170), pooled=True)'},
            "picture 2 twice": {"device/art.py": ART + "skin.public({1: [blank(1, 1), blank(1, 1)], 2: blank(2, 2)})"},
        }
        for message, sources in mistakes.items():
            with self.subTest(message), self.assertRaisesRegex(ImageError, message):
                self.build(sources)


class StepsTest(unittest.TestCase):
    def test_a_generator_runs_again_only_when_its_inputs_change(self):
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            (root / "device").mkdir()
            (root / "device/look.py").write_text(LOOK)
            (root / "input.txt").write_text("one")
            (root / "device/generate.py").write_text(
                f"from pathlib import Path\nINPUTS = [{str(root / 'input.txt')!r}]\n"
                f"def generate(image):\n    with open({str(root / 'runs')!r}, 'a') as runs: runs.write('x')\n"
                f"    image.write('Out.txt', Path(INPUTS[0]).read_bytes())\n")
            built = lambda: data.build(root, [root / "device"], Cache(root / "cache")).files["Out.txt"]
            self.assertEqual([built(), built()], [b"one", b"one"])
            (root / "input.txt").write_text("two")
            self.assertEqual(built(), b"two")
            self.assertEqual((root / "runs").read_text(), "xx")

    def test_saving_removes_what_is_no_longer_made_and_leaves_unchanged_files_alone(self):
        with tempfile.TemporaryDirectory() as scratch:
            root, manifest = Path(scratch, "image"), Path(scratch, "manifest.txt")
            first = Volumes()
            for name in ("Same.ini", "Changed.ini", "Gone.ini"):
                first.write(f"Sys/{name}", b"1")
            first.save(root, manifest)
            kept = (root / "Sys/Same.ini").stat().st_mtime_ns
            os.utime(root / "Sys/Same.ini", ns=(kept - 10**9, kept - 10**9))
            second = Volumes()
            second.write("Sys/Same.ini", b"1")
            second.write("Sys/Changed.ini", b"2")
            second.save(root, manifest)
            self.assertEqual(sorted(p.name for p in (root / "Sys").iterdir()), ["Changed.ini", "Same.ini"])
            self.assertEqual((root / "Sys/Same.ini").stat().st_mtime_ns, kept - 10**9)
            self.assertEqual((root / "Sys/Changed.ini").read_bytes(), b"2")


class DitherTest(unittest.TestCase):
    def test_a_gradient_keeps_its_mean_on_the_steps_that_rgb565_holds(self):
        width, height = 64, 8
        gradient = (
            f'<linearGradient id="g"><stop stop-color="#101820"/><stop offset="1" stop-color="#302040"/></linearGradient>'
            f'<rect width="{width}" height="{height}" fill="url(#g)"/>'
        )
        picture = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{gradient}</svg>'
        _, _, source = raster.decode_png(raster.png(picture))
        dithered = raster.dithered_bmp(picture)[raster.BMP_HEADER_SIZE :]
        stride = (width * 3 + 3) // 4 * 4
        for channel, step in zip((2, 1, 0), raster.CHANNEL_STEPS):  # BMP rows hold blue, green, red
            values = [dithered[row * stride + x * 3 + channel] for row in range(height) for x in range(width)]
            self.assertTrue(all(value % step == 0 for value in values))
            wanted = sum(row[x * 4 + 2 - channel] for row in source for x in range(width)) / (width * height)
            # Plain truncation would lose half a step on average; the pattern keeps the mean.
            self.assertAlmostEqual(sum(values) / len(values), wanted, delta=step / 4)

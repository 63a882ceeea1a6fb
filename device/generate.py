"""The system's sounds, and the folders that are there before any file is."""

from pathlib import Path

from qvimage.ini import Ini
from qvimage.sound import BELL, arrange, click, note, wav

# It names the user's folders on the flash disk.
CONFIG = Path(__file__).parents[1] / "apppub/pub/device/volumes/HideNand/Sys/Config.ini"
INPUTS = [CONFIG]
FLASH_DISK = "NandFlash"
FOLDERS = ["Windows", "HideNand/Sys/UserApp", f"{FLASH_DISK}/Log", "Storage Card", "USB Disk"]


def user_folders():
    """Each sub-folder of the user's folder that Config.ini gives; the flash disk is that folder."""
    config = Ini()
    config.merge(CONFIG.read_text(encoding="utf-8"), CONFIG)
    for key, (value, _) in config.sections["USER_DIR"].items():
        if key.endswith("_SUBDIR") and value:
            yield f"{FLASH_DISK}/" + value.strip("\\").replace("\\", "/")


def melody(seconds, beat, ring, semitones):
    """Bell notes, in semitones above the A of 440 Hz; None is a rest."""
    notes = [(i * beat, note(440 * 2 ** (s / 12), ring, 0.55, BELL)) for i, s in enumerate(semitones) if s is not None]
    return arrange(seconds, notes)


SOUNDS = {
    "KeyTone": lambda: note(1760, 0.025, 0.3),
    "CameraDCCapture": lambda: arrange(0.2, [(0, click(0.04, 0.7)), (0.09, click(0.08)), (0.09, note(320, 0.05, 0.4))]),
    "AlarmTone00": lambda: melody(3, 0.25, 1.2, [3, 7, 10, 15, None, 10, 15]),
    "AlarmTone01": lambda: melody(3.5, 0.5, 1.6, [7, 3, 5, -2]),
    "AlarmTone02": lambda: melody(1.5, 0.14, 0.2, [19, 19, 19, 19]),
}


def generate(image):
    for folder in [*FOLDERS, *user_folders()]:
        image.folder(folder)
    for name, samples in SOUNDS.items():
        image.write(f"HideNand/Sys/Audio/{name}.wav", wav(samples()))

"""The system's sounds, and the folders that are there before any file is."""

from qvimage.sound import BELL, arrange, click, note, wav

FOLDERS = [
    "Windows",
    "HideNand/Sys/UserApp",
    "NandFlash/Log",
    *(f"NandFlash/{name}" for name in ("Books", "Notebook", "Music", "Videos", "Pictures", "Recordings")),
    "Storage Card",
    "USB Disk",
]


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
    for folder in FOLDERS:
        image.folder(folder)
    for name, samples in SOUNDS.items():
        image.write(f"HideNand/Sys/Audio/{name}.wav", wav(samples()))

"""Makes one package of each kind that the file manager installs, from the built image.

    make_samples.py IMAGE QVPACK OUT

OUT receives Dusk.skn (the light skin over the dark skin's wallpapers), Calc.app (the
calculator as a user program of its own) and Dusk.pch (a patch that puts the evening hills in place of
the dark skin's plain wallpaper). Copy them to the device and open them in the file manager.
"""

import shutil
import subprocess
import sys
from pathlib import Path

MADE_FOR = "QV_Reader"
SKIN_NAME = "Dusk"
EVENING = "Desktop_Def_Bkgnd01.bmp"
FIRST = "Desktop_Def_Bkgnd00.bmp"

PROGRAM_INDEX = """\
[BRIEF]
APP_NAME=Calc
PATCH_FLAG=0
SCREEN_X=320,0
SCREEN_Y=240,0
CORE_VERSION=1,99999999
PUB_VERSION=1,99999999
EXE_FILE=Calc.exe
ICON_FILE=Calc.png
RUN_FLAG=0,0,0
[FROM]
LAST_ID=2
1=Calc.exe
2=Calc.png
[TO_DIR]
1=
2=
[LANG_DEFAULT]
INST_PREV_MESSAGE=Install the pocket calculator?
COPYRIGHT_MESSAGE=A sample program
[Chinese]
INST_PREV_MESSAGE=安装计算器？
COPYRIGHT_MESSAGE=示例程序
"""

PATCH_INDEX = f"""\
[BRIEF]
PATCH_FLAG=1
REBOOT_FLAG=1,0
CORE_VERSION=1,99999999
PUB_VERSION=1,99999999
[FROM]
LAST_ID=1
1={FIRST}
[TO_DIR]
1=$(SYS_DIR)UI\\Dark\\DesktopPic\\
[LANG_DEFAULT]
INST_PREV_MESSAGE=Put the evening hills in place of the dark skin's plain wallpaper?
INST_OK_MESSAGE=Done. The plain wallpaper shows the hills once the programs have restarted.
[Chinese]
INST_PREV_MESSAGE=用傍晚山丘替换深色皮肤的纯色壁纸？
INST_OK_MESSAGE=完成。程序重新启动后，纯色壁纸将显示山丘。
"""


def write_index(folder: Path, text: str) -> None:
    """Index.ini is UTF-16 with a byte order mark and CR LF line ends."""
    (folder / "Index.ini").write_bytes(b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"))


def rename_skin(config: Path) -> None:
    """The skin's names are in code page 936; only the section of names changes."""
    lines = config.read_bytes().split(b"\r\n")
    start = lines.index(b"[SKIN_NAME_LIST]")
    end = next(i for i in range(start + 1, len(lines)) if not lines[i] or lines[i].startswith(b"["))
    names = [b"English=" + SKIN_NAME.encode(), "Chinese=黄昏".encode("gbk"), b"LANG_DEFAULT=" + SKIN_NAME.encode()]
    config.write_bytes(b"\r\n".join(lines[: start + 1] + names + lines[end:]))


def main(image: Path, qvpack: str, out: Path) -> None:
    system = image / "HideNand" / "Sys"
    work = out / "sources"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)

    skin = work / "skin"
    shutil.copytree(system / "UI" / "Light", skin)
    rename_skin(skin / "Config.ini")
    for wallpaper in (system / "UI" / "Dark" / "DesktopPic").glob("*.bmp"):
        shutil.copy(wallpaper, skin / "DesktopPic" / wallpaper.name)

    program = work / "program"
    program.mkdir()
    shutil.copy(system / "App" / "ToolBox" / "QV_Calculator.exe", program / "Calc.exe")
    shutil.copy(system / "UI" / "Light" / "Icon" / "Calculator.png", program / "Calc.png")
    write_index(program, PROGRAM_INDEX)

    patch = work / "patch"
    patch.mkdir()
    shutil.copy(system / "UI" / "Dark" / "DesktopPic" / EVENING, patch / FIRST)
    write_index(patch, PATCH_INDEX)

    for kind, folder, name in (("skin", skin, "Dusk.skn"), ("program", program, "Calc.app"),
                               ("patch", patch, "Dusk.pch")):
        subprocess.run([qvpack, "make", kind, str(folder), str(out / name), "--for", MADE_FOR], check=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3]))

"""Everything on the volumes that is not code, from the device/ folders."""

import collections
import runpy
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from . import ImageError, raster
from .cache import fingerprint
from .ini import Ini
from .skin import Skin
from .volumes import Volumes

SKINS = "HideNand/Sys/UI"
LANGUAGES = "HideNand/Sys/Language"
SKIN_FOLDERS = ("DesktopPic", "AlphaBmp", "Bmp", "Icon", "PowerOff", "Video", "Res", "GameRes", "ToolBoxRes")
VALIDITY_MARK = "[VALIDITY_CHECK]\nID = 1016"
POOL_BLOCKS = 800
POOL_BLOCK_SIZE = 512
POOL_BLOCKS_PER_LANGUAGE = 2


def build(root, device_folders, cache):
    look = runpy.run_path(root / "device/look.py")
    skins = [Skin(name, palette, root) for name, palette in look["SKINS"].items()]
    volumes = Volumes()

    _add_plain_files(volumes, device_folders)
    _add_languages(volumes, device_folders, look["LANGUAGES"])
    for skin in skins:
        _add_layouts(volumes, device_folders, skin)
    for script in _existing(device_folders, "art.py"):
        draw = runpy.run_path(script)["draw"]
        for skin in skins:
            draw(skin)
    for skin in skins:
        _check_pool(volumes, skin, look["LANGUAGES"])

    with ProcessPoolExecutor() as workers:
        generated = [workers.submit(_generate, script, cache) for script in _existing(device_folders, "generate.py")]
        _add_pictures(volumes, skins, cache, workers)
        for result in generated:
            volumes.include(result.result())
    return volumes


def _existing(folders, name):
    return [folder / name for folder in folders if (folder / name).exists()]


def _files_in(folder):
    return sorted(path for path in folder.rglob("*") if path.is_file() and "__pycache__" not in path.parts)


def _sources(device_folders, sub_folder):
    for folder in _existing(device_folders, sub_folder):
        for path in _files_in(folder):
            yield path.relative_to(folder).as_posix(), path


def _merged(sources, variables=None):
    files = collections.defaultdict(Ini)
    for name, path in sources:
        files[name].merge(path.read_text(encoding="utf-8"), path, variables)
    return files


def _add_plain_files(volumes, device_folders):
    sources = list(_sources(device_folders, "volumes"))
    for name, ini in _merged(source for source in sources if source[1].suffix == ".ini").items():
        volumes.write(name, ini.encode())
    for name, path in sources:
        if path.suffix != ".ini":
            volumes.write(name, path.read_bytes())


def _add_languages(volumes, device_folders, languages):
    texts = {language: _merged(_sources(device_folders, f"lang/{language}")) for language in languages}
    keys = {
        language: {f"{name} {key}" for name, ini in files.items() for key in ini.keys()} for language, files in texts.items()
    }
    for language, files in texts.items():
        if lacking := set().union(*keys.values()) - keys[language]:
            raise ImageError(f"{language} lacks " + ", ".join(sorted(lacking)))
        for name, ini in files.items():
            ini.wide = True
            ini.merge(VALIDITY_MARK, "the build")
            volumes.write(f"{LANGUAGES}/{language}/{name}", ini.encode())
            if language == languages[0]:
                volumes.write(f"{LANGUAGES}/Default/{name}", ini.encode())


def _add_layouts(volumes, device_folders, skin):
    for folder in SKIN_FOLDERS:
        volumes.folder(f"{SKINS}/{skin.name}/{folder}")
    for name, ini in _merged(_sources(device_folders, "skin"), skin.variables).items():
        volumes.write(f"{SKINS}/{skin.name}/{name}", ini.encode())


def _check_pool(volumes, skin, languages):
    texts = max(len(volumes.files.get(f"{LANGUAGES}/{language}/PublicLang.ini", b"")) for language in languages)
    # The texts get a terminator in memory.
    blocks = sum(-(-size // POOL_BLOCK_SIZE) for size in [*skin.pooled, texts + 2])
    blocks += POOL_BLOCKS_PER_LANGUAGE * len(languages)
    if blocks > POOL_BLOCKS:
        raise ImageError(f"the pooled bitmaps and texts of {skin.name} need {blocks} blocks; the pool has {POOL_BLOCKS}")


def _add_pictures(volumes, skins, cache, workers):
    version = fingerprint([Path(raster.__file__)])

    def key(converter, picture):
        return version, converter.__name__, picture.svg()

    jobs = {job for skin in skins for job in skin.files.values()}
    jobs |= {(raster.png, p) for skin in skins for library in skin.libraries.values() for p in library.values()}
    running = {job: workers.submit(job[0], job[1].svg()) for job in jobs if not cache.has(key(*job))}
    for job, result in running.items():
        cache.store(key(*job), result.result())

    for skin in skins:
        for path, job in skin.files.items():
            volumes.write(f"{SKINS}/{skin.name}/{path}", cache.load(key(*job)))
        for path, library in skin.libraries.items():
            files = {number: cache.load(key(raster.png, picture)) for number, picture in library.items()}
            volumes.write(f"{SKINS}/{skin.name}/{path}", raster.resource_library(files))


def _generate(script, cache):
    module = runpy.run_path(script)
    inputs = _files_in(script.parent) + _files_in(Path(__file__).parent) + list(map(Path, module.get("INPUTS", [])))
    key = fingerprint(inputs)
    if not cache.has(key):
        volumes = Volumes()
        module["generate"](volumes)
        cache.store(key, volumes)
    return cache.load(key)

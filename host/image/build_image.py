"""Makes the device's volumes: `data` from the device/ folders, then `code` from what was compiled."""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from qvimage import ImageError, data
from qvimage.cache import Cache
from qvimage.volumes import Volumes

ROOT = Path(__file__).resolve().parents[2]


def build_data(options):
    cache = Cache(os.environ.get("QV_IMAGE_CACHE") or options.image.with_name("image-cache"))
    data.build(ROOT, sorted(options.folders), cache).save(options.image, options.manifest)


def build_code(options):
    volumes = Volumes()
    with tempfile.TemporaryDirectory() as scratch:
        for shipped in options.files:
            folder, _, file = shipped.partition("=")
            # A package limits the size of each file. Function names stay, for stack traces.
            stripped = Path(scratch, Path(file).name)
            subprocess.run(["strip", "--strip-debug", "-o", stripped, file], check=True)
            volumes.write(f"{folder}/{stripped.name}", stripped.read_bytes())
    volumes.save(options.image, options.manifest, mode=0o755)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--image", type=Path, required=True, help="the folder that holds the volumes")
    parser.add_argument("--manifest", type=Path, required=True, help="lists the files that this step made")
    steps = parser.add_subparsers(required=True)
    step = steps.add_parser("data")
    step.add_argument("folders", nargs="+", type=Path, metavar="DEVICE_FOLDER")
    step.set_defaults(run=build_data)
    step = steps.add_parser("code")
    step.add_argument("files", nargs="+", metavar="FOLDER=FILE")
    step.set_defaults(run=build_code)

    options = parser.parse_args()
    try:
        options.run(options)
    except ImageError as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()

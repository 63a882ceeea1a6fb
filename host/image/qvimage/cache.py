"""Results of slow steps, kept under a hash of all that went into them."""

import hashlib
import os
import pickle
from pathlib import Path


class Cache:
    def __init__(self, folder):
        self._folder = Path(folder)
        self._folder.mkdir(parents=True, exist_ok=True)

    def has(self, key):
        return self._path(key).exists()

    def load(self, key):
        return pickle.loads(self._path(key).read_bytes())

    def store(self, key, value):
        # Several builds may share the folder.
        partial = self._folder / f"partial-{os.getpid()}"
        partial.write_bytes(pickle.dumps(value))
        partial.replace(self._path(key))

    def _path(self, key):
        return self._folder / hashlib.sha256(repr(key).encode()).hexdigest()


def fingerprint(paths):
    return [(path.name, hashlib.sha256(path.read_bytes()).hexdigest()) for path in sorted(paths)]

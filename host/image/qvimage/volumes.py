"""The files of the volumes, gathered in memory and then written where they differ."""

from . import ImageError


class Volumes:
    def __init__(self):
        self.files = {}
        self.folders = set()

    def write(self, path, data):
        if path in self.files:
            raise ImageError(f"{path} is made twice")
        self.files[path] = bytes(data)

    def folder(self, path):
        self.folders.add(path)

    def include(self, other):
        self.folders |= other.folders
        for path, data in other.files.items():
            self.write(path, data)

    def save(self, root, manifest, mode=0o644):
        """Removes what the last build listed in the manifest and this one no longer makes."""
        earlier = manifest.read_text().splitlines() if manifest.exists() else []
        for stale in set(earlier) - set(self.files):
            (root / stale).unlink(missing_ok=True)
        for folder in self.folders:
            (root / folder).mkdir(parents=True, exist_ok=True)
        for path, data in self.files.items():
            target = root / path
            if not target.exists() or target.read_bytes() != data:
                target.parent.mkdir(parents=True, exist_ok=True)
                target.unlink(missing_ok=True)
                target.write_bytes(data)
                target.chmod(mode)
        manifest.write_text("".join(f"{path}\n" for path in sorted(self.files)))

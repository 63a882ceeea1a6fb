"""Makes the device's volumes from readable sources. See README.md."""


class ImageError(Exception):
    """A mistake in the sources, told without a traceback."""

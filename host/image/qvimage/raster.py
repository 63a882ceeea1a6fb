"""From SVG to the device's picture formats."""

import itertools
import struct
import subprocess
import zlib

from . import ImageError

ABM_MARK = 0x5A7F4823
ABM_RGB565_ALPHA = 1
ABM_PIXEL_SIZE = 3
BMP_HEADER_SIZE = 54
BAYER = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))
# What RGB565 keeps of red, green and blue.
CHANNEL_STEPS = (8, 4, 8)


def png(svg):
    done = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True)
    if done.returncode != 0:
        raise ImageError(f"{done.stderr.decode().strip()}\nin {svg[:300]}")
    return done.stdout


def abm(svg):
    width, height, rows = decode_png(png(svg))
    out = bytearray(struct.pack("<6I", width, height, width * ABM_PIXEL_SIZE, ABM_RGB565_ALPHA, 0, ABM_MARK))
    for row in rows:
        for red, green, blue, alpha in struct.iter_unpack("4B", row):
            out += struct.pack("<HB", red >> 3 << 11 | green >> 2 << 5 | blue >> 3, alpha)
    return bytes(out)


def bmp(svg):
    return _encode_bmp(*decode_png(png(svg)))


def dithered_bmp(svg):
    """Ordered dithering, so that gradients show no bands once the low bits are cut."""
    width, height, rows = decode_png(png(svg))
    for y, row in enumerate(rows):
        for x, threshold in enumerate(BAYER[y % 4]):
            for channel, step in enumerate(CHANNEL_STEPS):
                pixels = slice(x * 4 + channel, None, 16)
                row[pixels] = row[pixels].translate(_DITHER[step, threshold])
    return _encode_bmp(width, height, rows)


_DITHER = {
    (step, threshold): bytes(min(255, value + threshold * step // 16) // step * step for value in range(256))
    for step in CHANNEL_STEPS
    for threshold in range(16)
}


def _encode_bmp(width, height, rows):
    stride = (width * 3 + 3) // 4 * 4
    size = stride * height
    out = bytearray(struct.pack("<2sI4xI", b"BM", BMP_HEADER_SIZE + size, BMP_HEADER_SIZE))
    out += struct.pack("<IiiHHII16x", 40, width, height, 1, 24, 0, size)
    for row in reversed(rows):
        line = bytearray(stride)
        for channel in range(3):
            line[2 - channel : width * 3 : 3] = row[channel::4]
        out += line
    return bytes(out)


def decode_png(data):
    """The size and the RGBA rows of an 8-bit RGB or RGBA file, which is all that rsvg-convert writes."""
    chunks, position = {}, 8
    while position < len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        chunks[kind] = chunks.get(kind, b"") + data[position + 8 : position + 8 + length]
        position += length + 12
    width, height, _, color_type = struct.unpack_from(">IIBB", chunks[b"IHDR"])
    pixel_size = {2: 3, 6: 4}[color_type]
    stride = width * pixel_size
    packed = zlib.decompress(chunks[b"IDAT"])

    rows, above = [], bytes(stride)
    for start in range(0, height * (stride + 1), stride + 1):
        above = _unfilter(packed[start], bytearray(packed[start + 1 : start + 1 + stride]), above, pixel_size)
        rgba = bytearray(b"\xff" * width * 4)
        for channel in range(pixel_size):
            rgba[channel::4] = above[channel::pixel_size]
        rows.append(rgba)
    return width, height, rows


def _paeth(left, up, corner):
    to_left, to_up, to_corner = abs(up - corner), abs(left - corner), abs(left + up - 2 * corner)
    return left if to_left <= to_up and to_left <= to_corner else up if to_up <= to_corner else corner


_PREDICTORS = {1: lambda left, up, _: left, 2: lambda left, up, _: up, 3: lambda left, up, _: (left + up) // 2, 4: _paeth}


def _unfilter(kind, row, above, pixel_size):
    if kind != 0:
        predict = _PREDICTORS[kind]
        for i, (up, corner) in enumerate(zip(above, itertools.chain(bytes(pixel_size), above))):
            row[i] = row[i] + predict(row[i - pixel_size] if i >= pixel_size else 0, up, corner) & 0xFF
    return row


def resource_library(pictures):
    """An archive of numbered PNG files: mark, count, a sorted index of (id, offset, size), the files."""
    index, offset = bytearray(struct.pack("<4sI", b"QVRS", len(pictures))), 8 + 12 * len(pictures)
    for number, data in sorted(pictures.items()):
        index += struct.pack("<3I", number, offset, len(data))
        offset += len(data)
    return bytes(index) + b"".join(data for _, data in sorted(pictures.items()))

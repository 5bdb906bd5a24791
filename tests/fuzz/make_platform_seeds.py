#!/usr/bin/env python3
"""Writes the seed corpora of the picture, animation, button shape and song probe fuzz targets into
tests/fuzz/corpus/<target>/. Pictures are built byte by byte here (GIF with literal-only LZW, BMP, PNG);
the JPEG is converted from a BMP by ImageMagick's convert, and the songs are cut from the song test's
tone.mp3. Run from anywhere; the files are committed, so this is needed only to change them."""

import pathlib
import struct
import subprocess
import tempfile
import zlib

FUZZ = pathlib.Path(__file__).resolve().parent
ROOT = FUZZ.parent.parent
CORPUS = FUZZ / "corpus"

MAGENTA = (255, 0, 255)
RED = (220, 20, 60)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def heart_pixels(width, height):
    """A red blob on magenta with a white edge: key, near-key-free colours and a border."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            dx, dy = x - width / 2 + 0.5, y - height / 2 + 0.5
            d = (dx * dx + dy * dy) ** 0.5
            row.append(RED if d < width / 3 else WHITE if d < width / 3 + 1 else MAGENTA)
        rows.append(row)
    return rows


# GIF ---------------------------------------------------------------------------------------------------


def lzw_literals(indices, min_code_size):
    """LZW data that holds every index as a literal, with a clear code often enough that the code width
    never grows."""
    clear = 1 << min_code_size
    width = min_code_size + 1
    per_clear = max(1, (1 << width) - clear - 4)
    codes = []
    for i, index in enumerate(indices):
        if i % per_clear == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(clear + 1)
    out, bits, count = bytearray(), 0, 0
    for code in codes:
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = bytearray([min_code_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\0")


def palette_bytes(colours, size_bits):
    entries = list(colours) + [BLACK] * ((1 << (size_bits + 1)) - len(colours))
    return b"".join(bytes(c) for c in entries)


def gif(width, height, palette, frames, loop=None, background=0):
    """frames: dicts with left, top, width, height, indices, and optionally delay (centiseconds), disposal,
    transparent, palette (local), interlace."""
    out = bytearray(b"GIF89a" + struct.pack("<HH", width, height))
    out += bytes([0xF0 | 1, background, 0])  # a global palette of 4 entries
    out += palette_bytes(palette, 1)
    if loop is not None:
        out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", loop) + b"\0"
    for frame in frames:
        transparent = frame.get("transparent")
        packed = (frame.get("disposal", 0) << 2) | (1 if transparent is not None else 0)
        out += b"\x21\xF9\x04" + bytes([packed]) + struct.pack("<H", frame.get("delay", 10))
        out += bytes([transparent or 0, 0])
        local = frame.get("palette")
        packed = (0x80 | 1 if local else 0) | (0x40 if frame.get("interlace") else 0)
        out += b"\x2C" + struct.pack("<HHHH", frame["left"], frame["top"], frame["width"], frame["height"])
        out += bytes([packed])
        if local:
            out += palette_bytes(local, 1)
        indices = frame["indices"]
        if frame.get("interlace"):
            rows = [indices[y * frame["width"]:(y + 1) * frame["width"]] for y in range(frame["height"])]
            order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, len(rows), step)]
            indices = [i for y in order for i in rows[y]]
        out += b"\x2C"[0:0] + lzw_literals(indices, 2)
    out += b"\x3B"
    return bytes(out)


def whole(width, height, fill):
    return {"left": 0, "top": 0, "width": width, "height": height,
            "indices": [fill(x, y) for y in range(height) for x in range(width)]}


def spot(left, top, width, height, index, **extra):
    return dict({"left": left, "top": top, "width": width, "height": height,
                 "indices": [index] * (width * height)}, **extra)


def gif_from_rows(rows):
    colours = sorted({c for row in rows for c in row})[:4]
    return gif(len(rows[0]), len(rows), colours,
               [whole(len(rows[0]), len(rows), lambda x, y: colours.index(rows[y][x]))])


def animations():
    palette = [MAGENTA, RED, WHITE, BLACK]
    checks = whole(16, 12, lambda x, y: (x // 4 + y // 4) % 2)
    return {
        "two-frames-loop": gif(16, 12, palette, [checks, spot(3, 2, 5, 4, 2)], loop=0),
        "disposal-background": gif(16, 12, palette, [checks, spot(2, 2, 6, 6, 3, disposal=2),
                                                     spot(9, 5, 4, 4, 2, disposal=2)], loop=2),
        "disposal-previous": gif(16, 12, palette, [checks, spot(1, 1, 8, 3, 2, disposal=3),
                                                   spot(4, 6, 7, 5, 3, disposal=3), spot(0, 0, 2, 2, 1)]),
        "transparent-spot": gif(16, 12, palette, [checks, spot(4, 4, 6, 6, 0, transparent=0),
                                                  spot(5, 5, 3, 3, 2, transparent=1, disposal=1)], loop=0),
        "transparent-first": gif(14, 10, palette, [spot(0, 0, 14, 10, 3, transparent=3),
                                                   spot(2, 2, 4, 4, 1)], loop=1),
        "local-palette": gif(16, 12, palette, [checks, spot(0, 6, 16, 6, 1, palette=[(0, 128, 255), BLACK]),
                                               spot(8, 0, 8, 12, 0, palette=[(10, 200, 10)])], loop=0),
        "interlaced": gif(16, 16, palette, [whole(16, 16, lambda x, y: y % 4),
                                            dict(whole(16, 16, lambda x, y: (x + y) % 4), interlace=True)]),
        "zero-delays": gif(8, 8, palette, [spot(0, 0, 8, 8, 1, delay=0), spot(0, 0, 8, 8, 2, delay=0),
                                           spot(2, 2, 2, 2, 3, delay=1)], loop=3),
        "frame-past-edge": gif(10, 10, palette, [spot(0, 0, 10, 10, 1), spot(6, 6, 8, 8, 2)], loop=0),
        "truncated": gif(16, 12, palette, [checks, spot(3, 2, 5, 4, 2), spot(0, 0, 16, 12, 3)], loop=0)[:-60],
    }


# BMP, PNG, JPEG ---------------------------------------------------------------------------------------


def bmp24(rows, top_down=False):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    order = rows if top_down else rows[::-1]
    pixels = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row).ljust(stride, b"\0") for row in order)
    header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, 24, 0, len(pixels),
                         2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 54) + header + pixels


def bmp8(rows, top_down=False):
    height, width = len(rows), len(rows[0])
    colours = sorted({c for row in rows for c in row})
    stride = (width + 3) // 4 * 4
    order = rows if top_down else rows[::-1]
    pixels = b"".join(bytes(colours.index(c) for c in row).ljust(stride, b"\0") for row in order)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, 8, 0, len(pixels),
                         2835, 2835, len(colours), 0)
    offset = 14 + len(header) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + table + pixels


def png(rows, alpha=False):
    height, width = len(rows), len(rows[0])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b""
    for row in rows:
        raw += b"\0" + b"".join(bytes(c) + (bytes([0 if c == MAGENTA else 255]) if alpha else b"") for c in row)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def jpeg(bmp_bytes):
    with tempfile.TemporaryDirectory() as folder:
        source = pathlib.Path(folder) / "in.bmp"
        target = pathlib.Path(folder) / "out.jpg"
        source.write_bytes(bmp_bytes)
        subprocess.run(["convert", str(source), "-quality", "60", str(target)], check=True)
        return target.read_bytes()


def pictures():
    rows = heart_pixels(13, 11)
    return {
        "bmp24-bottom-up": bmp24(rows),
        "bmp24-top-down": bmp24(rows, top_down=True),
        "bmp8-bottom-up": bmp8(rows),
        "bmp8-top-down": bmp8(rows, top_down=True),
        "gif-still": gif_from_rows(rows),
        "gif-animated": animations()["disposal-background"],
        "png-rgb": png(rows),
        "png-alpha": png(rows, alpha=True),
        "jpeg": jpeg(bmp24(heart_pixels(16, 16))),
    }


# Songs -------------------------------------------------------------------------------------------------


def songs():
    tone = (ROOT / "tests/song/fixtures/tone.mp3").read_bytes()
    start = 0
    if tone.startswith(b"ID3"):
        size = tone[6] << 21 | tone[7] << 14 | tone[8] << 7 | tone[9]
        start = 10 + size
    id3 = tone[:start] if start else b"ID3\x04\x00\x00\x00\x00\x00\x0aTIT2\x00\x00\x00\x00\x00\x00"
    return {
        "tone": tone,
        "id3-only": id3 if start else id3 + b"\0" * 10,
        "frame-header-only": tone[start:start + 4],
        "first-frames": tone[start:start + 1200],
        "id3-then-frame-header": id3 + tone[start:start + 4],
    }


def write(target, files):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)


def main():
    write("picture_fuzzer", pictures())
    write("animation_fuzzer", animations())
    key = bytes(MAGENTA)
    rows = heart_pixels(13, 11)
    write("button_shape_fuzzer", {
        "magenta-bmp24": key + bmp24(rows),
        "magenta-bmp8": key + bmp8(rows),
        "magenta-gif": key + gif_from_rows(rows),
        "white-png-alpha": bytes(WHITE) + png(rows, alpha=True),
        "red-bmp24-top-down": bytes(RED) + bmp24(rows, top_down=True),
    })
    write("song_probe_fuzzer", songs())


if __name__ == "__main__":
    main()

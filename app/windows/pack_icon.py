#!/usr/bin/env python3
"""Packs the Windows icon file from the drawn PNGs: the 256 px picture as
PNG, as Windows has read it since Vista, and each smaller one as a 32-bit
bitmap with its mask, which every Windows reads. Packed here rather than by
ImageMagick, whose icon writer changed with a security update (Debian 12's
6.9.11.60+dfsg-1.6+deb12u16 stores the 256 px picture as a 270 KB bitmap):
the same PNGs give the same bytes whatever the machine has.

usage: pack_icon.py OUTPUT.ico PNG...   (each PNG square, 8-bit RGBA, as rsvg-convert draws them)
"""
import struct
import sys
import zlib


def read_png(path):
    """Width and rows of RGBA bytes of an 8-bit RGBA PNG that is not interlaced."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    position, compressed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        body = data[position + 8 : position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise SystemExit(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0) or width != height:
        raise SystemExit(f"{path}: not a square 8-bit RGBA PNG without interlacing")
    raw, stride, rows, previous = zlib.decompress(compressed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            upper_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - upper_left
                distances = (abs(guess - left), abs(guess - up), abs(guess - upper_left))
                nearest = (left, up, upper_left)[distances.index(min(distances))]
                row[x] = (row[x] + nearest) & 0xFF
            elif kind != 0:
                raise SystemExit(f"{path}: unknown row filter {kind}")
        rows.append(bytes(row))
        previous = row
    return width, rows, data


def bitmap(width, rows):
    """The icon's bitmap: the header, the pixels bottom-up as BGRA, the mask (set where transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, width * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels, mask = bytearray(), bytearray()
    mask_stride = (width + 31) // 32 * 4
    for row in reversed(rows):
        mask_row = bytearray(mask_stride)
        for x in range(width):
            red, green, blue, alpha = row[x * 4 : x * 4 + 4]
            pixels += bytes((blue, green, red, alpha))
            if alpha == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    return header + pixels + mask


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    images = []
    for path in sys.argv[2:]:
        width, rows, png = read_png(path)
        images.append((width, png if width >= 256 else bitmap(width, rows)))
    images.sort(key=lambda image: image[0])
    offset = 6 + 16 * len(images)
    packed = struct.pack("<HHH", 0, 1, len(images))
    for width, body in images:
        side = 0 if width >= 256 else width
        packed += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    packed += b"".join(body for _, body in images)
    with open(sys.argv[1], "wb") as out:
        out.write(packed)


main()

#!/usr/bin/env python3
"""Lays screenshots out on one PNG, standard library only.

    contact_sheet.py OUT.png COLUMNS SCALE IMAGE...

Each image is shrunk by the whole number SCALE (the mean of each SCALE x SCALE block) and placed
row by row, COLUMNS to a row, on a dark ground with a few pixels between them.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(path + ": not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise SystemExit(path + ": only 8-bit RGB or RGBA")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride = zlib.decompress(idat), w * bpp
    prev, rows = bytearray(stride), []
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (a + prev[i]) // 2) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    # RGB rows.
    if bpp == 4:
        rows = [bytes(b for i in range(0, stride, 4) for b in r[i:i + 3]) for r in rows]
    return w, h, rows


def shrink(w, h, rows, k):
    out = []
    for y in range(0, h - k + 1, k):
        block = rows[y:y + k]
        line = bytearray()
        for x in range(0, (w - k + 1) * 3, 3 * k):
            for c in range(3):
                s = sum(r[x + dx * 3 + c] for r in block for dx in range(k))
                line.append(s // (k * k))
        out.append(bytes(line))
    return w // k, h // k, out


def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + r for r in rows)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data  # noqa: E731
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    out, cols, k, paths = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    tiles = [shrink(*read_png(p), k) for p in paths]
    tw, th = max(t[0] for t in tiles), max(t[1] for t in tiles)
    gap = 6
    nrows = (len(tiles) + cols - 1) // cols
    W, H = cols * tw + (cols + 1) * gap, nrows * th + (nrows + 1) * gap
    ground = bytes((24, 26, 34)) * W
    canvas = [bytearray(ground) for _ in range(H)]
    for i, (w, h, rows) in enumerate(tiles):
        x0 = gap + (i % cols) * (tw + gap)
        y0 = gap + (i // cols) * (th + gap)
        for y in range(h):
            canvas[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
    write_png(out, W, H, [bytes(r) for r in canvas])


if __name__ == "__main__":
    main()

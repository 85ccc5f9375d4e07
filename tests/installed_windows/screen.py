#!/usr/bin/env python3
"""Reads Xvfb's screen (its -fbdir file, in XWD form) and compares part of it with a PNG.

  screen.py board SCREEN REFERENCE.png X Y OUT.png
      compares the board area of the reference window image with the screen's window whose
      client area starts at X,Y; exit 0 when every pixel is the same. Writes the shown window
      to OUT.png either way, to look at.

Only the standard library: the PNGs the project keeps are 8-bit RGB or RGBA, not interlaced.
"""
import struct
import sys
import zlib

# The board picture in the window: 400x400 from y 41, its top 4 rows under the toolbar
# (ui/window_layout.h). The window's own background around it is drawn by the platform's style.
BOARD_LEFT, BOARD_RIGHT, BOARD_TOP, BOARD_BOTTOM = 0, 400, 45, 441


def read_xwd(path):
    data = open(path, "rb").read()
    header_size = struct.unpack(">I", data[:4])[0]
    fields = struct.unpack(">25I", data[:100])
    width, height = fields[4], fields[5]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    byte_order = fields[7]  # 0: least significant byte first
    if bits_per_pixel != 32:
        raise SystemExit(f"screen.py: {bits_per_pixel} bits per pixel; start Xvfb with depth 24")
    red, green, blue = fields[14], fields[15], fields[16]
    if (red, green, blue) != (0xFF0000, 0xFF00, 0xFF):
        raise SystemExit("screen.py: the screen's visual is not 8-bit RGB")
    start = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        if byte_order == 0:  # B G R X
            r, g, b = line[2::4], line[1::4], line[0::4]
        else:  # X R G B
            r, g, b = line[1::4], line[2::4], line[3::4]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = r, g, b
        rows.append(bytes(rgb))
    return width, height, rows


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"screen.py: {path} is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"screen.py: {path}: only 8-bit RGB/RGBA without interlacing is read here")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[i] = (line[i] + predictor) & 255
        previous = line
        if channels == 4:
            rgb = bytearray(3 * width)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            line = rgb
        rows.append(bytes(line))
    return width, height, rows


def write_png(path, width, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))


def crop(rows, x, y, width, height):
    return [row[3 * x:3 * (x + width)] for row in rows[y:y + height]]


def board(screen, reference, x, y, out):
    _, screen_height, screen_rows = read_xwd(screen)
    width, height, reference_rows = read_png(reference)
    shown = crop(screen_rows, x, y, width, height)
    write_png(out, width, shown)
    if len(shown) != height or any(len(row) != 3 * width for row in shown):
        print(f"the window at {x},{y} does not fit on the screen")
        return 1
    differing = 0
    for row in range(BOARD_TOP, BOARD_BOTTOM):
        a, b = shown[row], reference_rows[row]
        differing += sum(1 for i in range(3 * BOARD_LEFT, 3 * BOARD_RIGHT, 3) if a[i:i + 3] != b[i:i + 3])
    size = f"{BOARD_RIGHT - BOARD_LEFT}x{BOARD_BOTTOM - BOARD_TOP}"
    print(f"board area {size} at {BOARD_LEFT},{BOARD_TOP}: {differing} pixels differ from {reference}")
    return 0 if differing == 0 else 1


if __name__ == "__main__":
    if len(sys.argv) == 7 and sys.argv[1] == "board":
        sys.exit(board(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]))
    sys.exit(__doc__)

"""The pixels of a PNG screenshot, read with zlib alone: 8-bit RGB or RGBA,
not interlaced, as the browsers write them."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


class Png:
    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        at, chunks = 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError("a PNG of a kind not read here")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                chunks += body
            at += 12 + length
        raw = zlib.decompress(chunks)
        stride = self.width * self.channels
        self.rows = []
        previous = bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            n = self.channels
            for x in range(stride):
                a = line[x - n] if x >= n else 0
                b = previous[x]
                c = previous[x - n] if x >= n else 0
                line[x] = (line[x] + (0, a, b, (a + b) // 2, _paeth(a, b, c))[kind]) & 255
            self.rows.append(line)
            previous = line

    def pixel(self, x, y):
        at = x * self.channels
        return tuple(self.rows[y][at:at + 3])

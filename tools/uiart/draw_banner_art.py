#!/usr/bin/env python3
"""Draws the broadcast banner's horn icon (content/.../UI/MessageBroadcasting/Horn.png).

Plain Python (zlib only): each pixel is sampled 4 x 4 times for smooth edges.
Run: python3 tools/uiart/draw_banner_art.py [output.png]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64
SS = 4  # samples per pixel along each axis

# Warm gold with a lighter top, the game's reward colour.
TOP = (255, 222, 89)
BOTTOM = (255, 164, 28)
OUTLINE = (150, 74, 10)


def inside_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def in_round_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def in_arc(x, y, cx, cy, radius, width, half_angle):
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    if abs(d - radius) > width / 2:
        # round caps at the arc's ends
        for s in (-1, 1):
            a = s * half_angle
            ex, ey = cx + radius * math.cos(a), cy + radius * math.sin(a)
            if (x - ex) ** 2 + (y - ey) ** 2 <= (width / 2) ** 2:
                return True
        return False
    return dx > 0 and abs(math.atan2(dy, dx)) <= half_angle


def shape(x, y, grow=0.0):
    """The horn: a rounded body, a flared cone and two sound waves (grow widens for an outline)."""
    body = in_round_rect(x, y, 9 - grow, 23 - grow, 23 + grow, 41 + grow, 3 + grow)
    cone = inside_polygon(x, y, [(20 - grow, 23 - grow), (37 + grow, 10 - grow * 1.5),
                                 (37 + grow, 54 + grow * 1.5), (20 - grow, 41 + grow)])
    if grow:
        cone = cone or in_round_rect(x, y, 34 - grow, 10 - grow, 38 + grow, 54 + grow, 2 + grow)
    wave1 = in_arc(x, y, 37, 32, 10, 4.5 + 2 * grow, math.radians(42))
    wave2 = in_arc(x, y, 37, 32, 19, 4.5 + 2 * grow, math.radians(46))
    return body or cone or wave1 or wave2


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            fill = edge = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    if shape(x, y):
                        fill += 1
                    elif shape(x, y, grow=2.0):
                        edge += 1
            n = SS * SS
            t = py / (SIZE - 1)
            base = tuple(round(TOP[i] + (BOTTOM[i] - TOP[i]) * t) for i in range(3))
            a_fill, a_edge = fill / n, edge / n
            alpha = a_fill + a_edge
            if alpha == 0:
                row += bytes((0, 0, 0, 0))
                continue
            colour = [(base[i] * a_fill + OUTLINE[i] * a_edge) / alpha for i in range(3)]
            row += bytes([round(c) for c in colour] + [round(alpha * 255)])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "content", "Assets", "Res", "AssetBundle",
                           "FolderBundle", "UI", "MessageBroadcasting", "Horn.png")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(default)
    write_png(out, render())
    print(out)

"""Pictures with no lettering that are cheaper to load as PNG than to paint from a recipe."""

import math
import struct
import zlib


def write_png(path, width, height, rows):
    """rows: a list of bytes objects, top row first, RGBA8."""
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def smooth(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def scope_overlay(path, width=1280, height=720):
    """Black mask with a round lens; a duplex reticle with mil dots; a darkened rim inside the lens."""
    cx, cy = width / 2, height / 2
    R = 0.44 * height          # lens radius in pixels
    fine = 1.1                 # half-width of the fine wires
    post = 5.0                 # half-width of the thick posts
    post_start = 0.42 * R      # posts stop this far from the centre
    dots = [k * 0.085 * R for k in range(1, 5)]
    rows = []
    for y in range(height):
        row = bytearray(width * 4)
        dy = y + 0.5 - cy
        for x in range(width):
            dx = x + 0.5 - cx
            d = math.sqrt(dx * dx + dy * dy)
            # Outside the lens: opaque black with a soft edge.
            outside = smooth(R - 2.0, R + 2.0, d)
            # Vignette inside the lens: dark ring towards the rim, faint green tint.
            rim = smooth(R * 0.72, R, d)
            a = max(outside, 0.55 * rim * rim + 0.06)
            r, g, b = 0.0, 0.02, 0.0
            if outside < 1.0 and d < R:
                ax, ay = abs(dx), abs(dy)
                wire = 0.0
                # Fine cross wires over the whole lens.
                wire = max(wire, 1.0 - smooth(fine - 0.6, fine + 0.6, ay))
                wire = max(wire, 1.0 - smooth(fine - 0.6, fine + 0.6, ax))
                # Thick posts from the rim inwards (none at the top).
                if ax > post_start:
                    wire = max(wire, 1.0 - smooth(post - 0.6, post + 0.6, ay))
                if dy > post_start:
                    wire = max(wire, 1.0 - smooth(post - 0.6, post + 0.6, ax))
                # Mil dots along both wires.
                for m in dots:
                    for px, py in ((m, 0), (-m, 0), (0, m), (0, -m)):
                        dd = math.hypot(dx - px, dy - py)
                        if dd < 6:
                            wire = max(wire, 1.0 - smooth(2.6, 3.6, dd))
                # Range ticks under the centre.
                if 0 < dy < 0.34 * R and ax < 0.05 * R:
                    for k in range(1, 5):
                        ty = k * 0.085 * R - 0.0425 * R
                        if abs(dy - ty) < 1.6 and ax < 0.03 * R:
                            wire = max(wire, 1.0)
                # A red aiming point.
                if d < 3.2:
                    r, g, b = 0.85, 0.12, 0.08
                    wire = 1.0
                a = max(a, wire * 0.95)
                if wire > 0.5 and d >= 3.2:
                    r, g, b = 0.02, 0.02, 0.02
            i = x * 4
            row[i] = int(r * 255)
            row[i + 1] = int(g * 255)
            row[i + 2] = int(b * 255)
            row[i + 3] = int(min(1.0, a) * 255)
        rows.append(bytes(row))
    write_png(path, width, height, rows)

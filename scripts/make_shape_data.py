#!/usr/bin/env python3
"""Writes the data files of the shipped shapes: the 64 x 64 preview pictures
(data/GRAFIKA/editor/2-n.bmp and 3-n.bmp), each shape at its default size, built as its
program in data/edtvary.cfg builds it, seen from above at a slant, with shaded faces and
light edges; and the height pattern of the terrain patch (data/GRAFIKA/import/TERRAIN.raw,
33 x 33 heights 0..255, row by row: two hills and a valley). Run it after changing a
shipped shape:  python3 scripts/make_shape_data.py"""
import math
import os
import struct

SIZE = 64
MARGIN = 5
BACKGROUND = (0, 0, 64)
EDGE = (255, 255, 128)
DOT = (255, 192, 0)
FACE = (64, 128, 192)


# --- the shapes, in the coordinates of their programs (x right, y down, z away) ------------
def quad(a, b, c, d):
    return [a, b, c, d]


def box_room(w=256, d=256, h=128):
    x, y, z = w // 2, h // 2, d // 2
    # the ceiling and the near wall are left out so that the inside shows
    return [quad((-x, y, -z), (x, y, -z), (x, y, z), (-x, y, z)),
            quad((-x, -y, z), (x, -y, z), (x, y, z), (-x, y, z)),
            quad((-x, -y, -z), (-x, -y, z), (-x, y, z), (-x, y, -z)),
            quad((x, -y, -z), (x, -y, z), (x, y, z), (x, y, -z))], []


def stairs(steps=8, rise=16, run=24, width=96):
    x, faces, y0, z0 = width // 2, [], 32, 0
    for _ in range(steps):
        y1, z1 = y0 - rise, z0 + run
        faces.append(quad((-x, y0, z0), (x, y0, z0), (x, y1, z0), (-x, y1, z0)))
        faces.append(quad((-x, y1, z0), (x, y1, z0), (x, y1, z1), (-x, y1, z1)))
        y0, z0 = y1, z1
    return faces, []


def ramp(width=96, length=128, height=48, segments=4):
    x, yb, yt, faces = width // 2, 32, 32 - height, []
    for j in range(segments):
        za, zb = length * j // segments, length * (j + 1) // segments
        ya, yb2 = yb + (yt - yb) * j // segments, yb + (yt - yb) * (j + 1) // segments
        faces.append(quad((-x, ya, za), (x, ya, za), (x, yb2, zb), (-x, yb2, zb)))
    faces.append(quad((-x, yt, length), (x, yt, length), (x, yb, length), (-x, yb, length)))
    return faces, []


def column(sides=8, radius=24, height=128):
    top, bottom, faces = -height // 2, height // 2, []
    for k in range(sides):
        a, b = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
        pa = (radius * math.cos(a), radius * math.sin(a))
        pb = (radius * math.cos(b), radius * math.sin(b))
        faces.append(quad((pa[0], top, pa[1]), (pb[0], top, pb[1]), (pb[0], bottom, pb[1]), (pa[0], bottom, pa[1])))
    return faces, []


def arch(width=96, legs=64, rise=48, depth=32, segments=8):
    half, floor, zn, zp = width / 2, 64, -depth / 2, depth / 2
    spring = floor - legs
    points = [(-half * math.cos(math.pi * p / segments), spring - rise * math.sin(math.pi * p / segments))
              for p in range(segments + 1)]
    faces = [quad((a[0], a[1], zn), (b[0], b[1], zn), (b[0], b[1], zp), (a[0], a[1], zp))
             for a, b in zip(points, points[1:])]
    for x in (-half, half):
        faces.append(quad((x, spring, zn), (x, spring, zp), (x, floor, zp), (x, floor, zn)))
    return faces, []


def terrain(columns=8, rows=8, size=32, amplitude=24, wave=40):
    def height(i, j):
        return 48 - amplitude * math.sin(math.radians(i * wave)) * math.cos(math.radians(j * wave))
    left, faces = -columns * size // 2, []
    for j in range(rows):
        for i in range(columns):
            x0, z0 = left + i * size, j * size
            faces.append(quad((x0, height(i, j), z0), (x0 + size, height(i + 1, j), z0),
                              (x0 + size, height(i + 1, j + 1), z0 + size), (x0, height(i, j + 1), z0 + size)))
    return faces, []


def sprite_ring(count=12, radius=48):
    return [], [(radius * math.cos(2 * math.pi * k / count), 0, radius * math.sin(2 * math.pi * k / count))
                for k in range(count)]


def sprite_grid(columns=4, rows=4, spacing=32):
    left = -(columns - 1) * spacing / 2
    return [], [(left + i * spacing, 0, j * spacing) for j in range(rows) for i in range(columns)]


def fountain(jets=8, levels=6, height=64, spread=48):
    dots = [(0, -height, 0)]
    for j in range(1, levels + 1):
        r, y = spread * j / levels, -height + height * j * j / (levels * levels)
        for k in range(jets):
            a = math.radians(k * 360 / jets + j * 15)
            dots.append((r * math.cos(a), y, r * math.sin(a)))
    return [], dots


SHAPES = {"2-0": box_room, "2-1": stairs, "2-2": ramp, "2-3": column, "2-4": arch, "2-5": terrain,
          "3-0": sprite_ring, "3-1": sprite_grid, "3-2": fountain}


# --- drawing -------------------------------------------------------------------------------
def project(p):
    x, y, z = p
    return (x - z * 0.5, y * 0.9 - z * 0.45 - x * 0.15)


def fit(points):
    us = [p[0] for p in points]
    vs = [p[1] for p in points]
    span = max(max(us) - min(us), max(vs) - min(vs), 1)
    scale = (SIZE - 2 * MARGIN) / span
    cu, cv = (max(us) + min(us)) / 2, (max(vs) + min(vs)) / 2
    return lambda p: (SIZE / 2 + (p[0] - cu) * scale, SIZE / 2 + (p[1] - cv) * scale)


def inside(px, py, poly):
    sign = 0
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
        if cross != 0:
            if sign == 0:
                sign = 1 if cross > 0 else -1
            elif (cross > 0) != (sign > 0):
                return False
    return True


def line(img, a, b, colour):
    steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
    for s in range(steps + 1):
        t = s / steps
        put(img, a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, colour)


def put(img, x, y, colour):
    xi, yi = int(round(x)), int(round(y))
    if 0 <= xi < SIZE and 0 <= yi < SIZE:
        img[yi][xi] = colour


def draw(faces, dots):
    img = [[BACKGROUND] * SIZE for _ in range(SIZE)]
    points = [project(p) for f in faces for p in f] + [project(p) for p in dots]
    to_screen = fit(points)
    # far faces first: the camera looks along +z from below the shapes' tops
    for face in sorted(faces, key=lambda f: -sum(p[2] - p[1] * 0.2 for p in f)):
        poly = [to_screen(project(p)) for p in face]
        light = 0.55 + 0.45 * (sum(p[1] for p in face) / 4 - min(p[1] for p in face) > 0)
        colour = tuple(min(255, int(c * light)) for c in FACE)
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(x + 0.5, y + 0.5, poly):
                    img[y][x] = colour
        for a, b in zip(poly, poly[1:] + poly[:1]):
            line(img, a, b, EDGE)
    for d in dots:
        x, y = to_screen(project(d))
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            put(img, x + dx, y + dy, DOT)
    return img


def write_bmp(path, img):
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for r, g, b in img[y]:
            pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + bytes(pixels))


PATTERN_SIZE = 33


def terrain_pattern():
    heights = bytearray()
    for j in range(PATTERN_SIZE):
        for i in range(PATTERN_SIZE):
            h = 200 * math.exp(-((i - 8) ** 2 + (j - 10) ** 2) / 30.0)
            h += 255 * math.exp(-((i - 22) ** 2 + (j - 20) ** 2) / 50.0)
            h -= 60 * math.exp(-((i - 16) ** 2 + (j - 4) ** 2) / 20.0)
            heights.append(max(0, min(255, int(round(h + 60)))))
    return bytes(heights)


def main():
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "GRAFIKA")
    for name, shape in SHAPES.items():
        faces, dots = shape()
        write_bmp(os.path.join(data, "editor", name + ".bmp"), draw(faces, dots))
    with open(os.path.join(data, "import", "TERRAIN.raw"), "wb") as out:
        out.write(terrain_pattern())


if __name__ == "__main__":
    main()

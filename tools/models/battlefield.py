"""Battlefield pieces: terrain, buildings, the watchtower, cover, props, rocks, trees and the sky."""

import math
import random

from kit import between, box_collider, obj, part, r, tag, write

# ---------------------------------------------------------------- terrain

TERRAIN_SIZE = 400.0
TERRAIN_RES = 65


def value_noise(seed):
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(17)] for _ in range(17)]

    def sample(u, v):  # u, v in [0, 16]
        i, j = int(u), int(v)
        i, j = min(i, 15), min(j, 15)
        fu, fv = u - i, v - j
        fu, fv = fu * fu * (3 - 2 * fu), fv * fv * (3 - 2 * fv)
        a = grid[j][i] + (grid[j][i + 1] - grid[j][i]) * fu
        b = grid[j + 1][i] + (grid[j + 1][i + 1] - grid[j + 1][i]) * fu
        return a + (b - a) * fv
    return sample


def smoothstep(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def terrain_heights():
    """A valley running along z with the battlefield on its flat floor, hills and crags either side."""
    n1, n2 = value_noise(7), value_noise(13)
    hills = [(60, 300, 55, 16), (330, 90, 60, 20), (340, 320, 45, 14), (70, 70, 50, 12), (250, 360, 40, 10)]
    heights = []
    step = TERRAIN_SIZE / (TERRAIN_RES - 1)
    for j in range(TERRAIN_RES):
        z = j * step
        for i in range(TERRAIN_RES):
            x = i * step
            centre = 200 + 26 * math.sin(z / 70.0)
            d = abs(x - centre) / 200.0
            h = 42 * smoothstep(0.22, 1.0, d) ** 1.3
            for hx, hz, rad, amp in hills:
                h += amp * math.exp(-((x - hx) ** 2 + (z - hz) ** 2) / (rad * rad))
            h += 6 * n1(x / 25.0, z / 25.0) * smoothstep(0.12, 0.5, d)
            h += 1.2 * n2(x / 8.0 % 16, z / 8.0 % 16)
            # The floor where the showroom and the camps stand stays flat.
            flat = smoothstep(40, 70, max(abs(x - 200), abs(z - 200) * 0.7))
            h *= flat
            heights.append(round(h, 2))
    return heights


def terrain():
    return obj("Terrain", (-TERRAIN_SIZE / 2, 0, -TERRAIN_SIZE / 2), tag=tag("Terrain"), layer=10, components=[
        {"type": "TerrainCollider", "width": TERRAIN_SIZE, "length": TERRAIN_SIZE, "resolution": TERRAIN_RES,
         "heights": terrain_heights()},
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "materials": ["world/terrain"]},
        {"type": "TerrainSurface"},
    ])


# ---------------------------------------------------------------- buildings

def openings(w, d, h, floors=1):
    """Door and windows set into the walls of a box w x h x d centred on x and z."""
    out = [part("Door", "cube", "door_wood", (-w * 0.2, 1.05, d / 2 + 0.02), (1.1, 2.1, 0.06)),
           part("DoorFrame", "cube", "wood_dark", (-w * 0.2, 2.16, d / 2 + 0.04), (1.3, 0.12, 0.08))]
    k = 0
    for f in range(floors):
        y = 1.6 + f * 3.0
        for x in ((w * 0.22,) if f == 0 else (-w * 0.22, w * 0.22)):
            k += 1
            out.append(part("WindowF%d" % k, "cube", "window_dark", (x, y, d / 2 + 0.02), (1.0, 0.9, 0.06)))
            out.append(part("SillF%d" % k, "cube", "plaster_dark", (x, y - 0.5, d / 2 + 0.07), (1.2, 0.1, 0.14)))
        for z in (-d * 0.2, d * 0.2):
            k += 1
            for s, xx in (("L", -w / 2 - 0.02), ("R", w / 2 + 0.02)):
                out.append(part("Window%s%d" % (s, k), "cube", "window_dark", (xx, y, z), (0.06, 0.9, 0.9)))
        k += 1
        out.append(part("WindowB%d" % k, "cube", "window_dark", (0, y, -d / 2 - 0.02), (1.0, 0.9, 0.06)))
    return out


def parapet(w, d, y, height=0.5, t=0.2, material="plaster"):
    return [part("ParapetF", "cube", material, (0, y, d / 2 - t / 2), (w, height, t)),
            part("ParapetB", "cube", material, (0, y, -d / 2 + t / 2), (w, height, t)),
            part("ParapetL", "cube", material, (-w / 2 + t / 2, y, 0), (t, height, d - 2 * t)),
            part("ParapetR", "cube", material, (w / 2 - t / 2, y, 0), (t, height, d - 2 * t))]


def house(name="House", w=8.0, d=6.0, floors=1):
    h = 3.0 * floors + 0.2
    parts = [part("Walls", "cube", "plaster", (0, h / 2, 0), (w, h, d)),
             part("Plinth", "cube", "plaster_dark", (0, 0.2, 0), (w + 0.1, 0.4, d + 0.1)),
             part("Roof", "cube", "concrete", (0, h + 0.1, 0), (w + 0.3, 0.2, d + 0.3))]
    parts += openings(w, d, h, floors)
    parts += parapet(w + 0.3, d + 0.3, h + 0.45)
    parts += [part("WaterTank", "cylinder", "metal_light", (w * 0.28, h + 0.85, -d * 0.25), (1.0, 0.55, 1.0)),
              part("TankStand", "cube", "metal_dark", (w * 0.28, h + 0.25, -d * 0.25), (1.0, 0.15, 1.0)),
              part("Awning", "cube", "canvas", (-w * 0.2, 2.55, d / 2 + 0.6), (2.0, 0.06, 1.2), (-12, 0, 0))]
    if floors > 1:
        parts.append(part("FloorBand", "cube", "plaster_dark", (0, 3.1, 0), (w + 0.06, 0.15, d + 0.06)))
        parts.append(part("Stair", "cube", "concrete", (w / 2 + 0.5, 1.6, 0), (1.0, 0.2, 4.0), (0, 0, 0)))
    return obj(name, components=[box_collider((0, h / 2 + 0.3, 0), (w + 0.3, h + 0.6, d + 0.3))], children=parts)


def bunker():
    w, d, h = 5.5, 4.5, 1.9
    parts = [part("Shell", "cube", "concrete", (0, h / 2, 0), (w, h, d)),
             part("Front", "cube", "concrete", (0, 0.8, d / 2 + 0.35), (w, 1.7, 0.8), (-24, 0, 0)),
             part("Slit", "cube", "window_dark", (0, 1.45, d / 2 + 0.06), (3.2, 0.28, 0.2)),
             part("Roof", "cube", "concrete", (0, h + 0.15, 0.1), (w + 0.5, 0.3, d + 0.8)),
             part("Entrance", "cube", "window_dark", (1.4, 0.9, -d / 2 - 0.02), (1.0, 1.8, 0.06)),
             part("Vent", "cylinder", "metal_dark", (-1.6, h + 0.55, -1.0), (0.3, 0.3, 0.3))]
    for i in range(9):
        x = -w / 2 + 0.35 + i * (w - 0.7) / 8
        parts.append(bag("RoofBag%d" % i, (x, h + 0.42, d / 2 + 0.1), (i * 29) % 11 - 5))
    for side, x in (("L", -w / 2 - 0.25), ("R", w / 2 + 0.25)):
        for row in range(3):
            for k in range(6):
                z = -d / 2 + 0.45 + k * (d - 0.9) / 5 + (0.2 if row % 2 else 0)
                parts.append(bag("Berm%s%d_%d" % (side, row, k), (x, 0.13 + row * 0.23, z), 90 + (k * 17) % 9 - 4))
    return obj("Bunker", components=[box_collider((0, 1.1, 0.2), (w + 0.6, 2.3, d + 1.2))], children=parts)


def watchtower():
    """Four legs, a planked platform at 6 m with railings, a roof, and a ladder on the front.
    The markers: RunPoint at the ladder's foot, StairPoint at its top, WalkPoint on the platform."""
    top = 6.0
    wood = "wood"
    wt = tag("WoodenTower", "Tower")
    parts = []
    for n, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(between("Leg%d" % (n + 1), (sx * 1.6, 0, sz * 1.6), (sx * 1.2, top + 2.3, sz * 1.2), 0.2, wood, "cube"))
    for k, y0 in enumerate((0.4, 3.2)):
        y1 = y0 + 2.6
        f0, f1 = 1.6 - (1.6 - 1.2) * y0 / (top + 2.3), 1.6 - (1.6 - 1.2) * y1 / (top + 2.3)
        parts.append(between("BraceL%d" % k, (-f0, y0, -f0), (-f1, y1, f1), 0.09, "wood_dark", "cube"))
        parts.append(between("BraceR%d" % k, (f0, y0, f0), (f1, y1, -f1), 0.09, "wood_dark", "cube"))
        parts.append(between("BraceB%d" % k, (-f0, y0, -f0), (f1, y1, -f1), 0.09, "wood_dark", "cube"))
    for k, y in enumerate((0.4, 3.2)):
        f = 1.6 - (1.6 - 1.2) * y / (top + 2.3)
        parts.append(part("Rail%d" % k, "cube", "wood_dark", (0, y, -f), (2 * f, 0.12, 0.12)))
    platform = part("Platform", "cube", wood, (0, top, 0), (3.4, 0.16, 3.4))
    platform["tag"] = wt
    platform["components"].append(box_collider((0, 0, 0), (1, 1, 1)))
    parts.append(platform)
    for s, x in (("L", -1.65), ("R", 1.65)):
        parts.append(part("Wall" + s, "cube", wood, (x, top + 0.55, 0), (0.08, 0.95, 3.4)))
    parts.append(part("WallB", "cube", wood, (0, top + 0.55, -1.65), (3.4, 0.95, 0.08)))
    parts.append(part("WallFL", "cube", wood, (-1.15, top + 0.55, 1.65), (1.1, 0.95, 0.08)))
    parts.append(part("WallFR", "cube", wood, (1.15, top + 0.55, 1.65), (1.1, 0.95, 0.08)))
    for n, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(part("Post%d" % (n + 1), "cube", "wood_dark", (sx * 1.62, top + 1.3, sz * 1.62), (0.12, 2.5, 0.12)))
    roof = part("Roof", "cube", "wood_dark", (0, top + 2.6, 0), (4.0, 0.14, 4.0), (0, 0, 0))
    roof["tag"] = wt
    roof["components"].append(box_collider((0, 0, 0), (1, 1, 1)))
    parts += [roof, part("RoofCap", "cube", "canvas", (0, top + 2.72, 0), (3.6, 0.12, 3.6)),
              part("Searchlight", "cylinder", "metal_dark", (1.2, top + 1.1, 1.3), (0.35, 0.2, 0.35), (70, 0, 0)),
              part("Lens", "sphere", "headlight", (1.2, top + 1.15, 1.5), (0.3, 0.3, 0.06))]
    # Ladder in front of the opening: two rails and rungs every 30 cm.
    lz = 2.0
    ladder = [between("RailL", (-0.28, 0, lz + 0.35), (-0.28, top + 1.0, lz - 0.1), 0.07, "wood_dark", "cube"),
              between("RailR", (0.28, 0, lz + 0.35), (0.28, top + 1.0, lz - 0.1), 0.07, "wood_dark", "cube")]
    rungs = int(top / 0.3)
    for k in range(1, rungs + 1):
        y = k * 0.3
        z = lz + 0.35 - 0.45 * y / (top + 1.0)
        ladder.append(part("Rung%d" % k, "cube", "wood", (0, y, z), (0.56, 0.05, 0.06)))
    parts.append(obj("Ladder", children=ladder))
    markers = [obj("RunPoint", (0, 0, lz + 0.9)), obj("StairPoint", (0, top + 0.1, lz - 0.15)),
               obj("WalkPoint", (0, top + 0.1, 0.1))]
    return obj("Watchtower", tag=wt, children=parts + markers)


# ---------------------------------------------------------------- cover and props

def bag(name, pos, heading):
    """One filled sack lying along its x axis: a squashed capsule with rounded ends."""
    return part(name, "capsule", "sandbag", pos, (0.26, 0.31, 0.42), (0, heading, 90))


def sandbag_wall(length=3.6, rows=3):
    parts = []
    per_row = int(length / 0.6)
    for row in range(rows):
        off = 0.3 if row % 2 else 0.0
        n = per_row - (1 if row % 2 else 0)
        for i in range(n):
            x = -length / 2 + 0.3 + off + i * 0.6
            parts.append(bag("Bag%d_%d" % (row, i), (x, 0.13 + row * 0.23, 0), (i * 37 + row * 11) % 9 - 4))
    return obj("Sandbags", tag=tag("Sandbags"), components=[box_collider((0, rows * 0.12, 0), (length, rows * 0.24, 0.45))],
               children=parts)


def sandbag_nest(radius=1.8, rows=3):
    parts = []
    for row in range(rows):
        n = 12
        for i in range(n - 2):
            a = (i + 1.5 + (0.5 if row % 2 else 0)) * 360.0 / n
            rad = math.radians(a)
            parts.append(bag("Bag%d_%d" % (row, i), (math.sin(rad) * radius, 0.13 + row * 0.23, math.cos(rad) * radius),
                             a + 90))
    parts.append(part("Tripod", "cylinder", "metal_dark", (0, 0.45, 0.4), (0.08, 0.45, 0.08)))
    parts.append(part("Gun", "cube", "gunmetal", (0, 0.95, 0.6), (0.14, 0.16, 0.8)))
    parts.append(part("Barrel", "cylinder", "gunmetal", (0, 0.97, 1.25), (0.05, 0.3, 0.05), (90, 0, 0)))
    return obj("SandbagNest", tag=tag("Sandbags"), components=[box_collider((0, 0.36, 0), (2 * radius + 0.4, 0.72, 2 * radius + 0.4))],
               children=parts)


def container(material, name):
    w, h, d = 2.44, 2.59, 6.06
    parts = [part("Box", "cube", material, (0, h / 2, 0), (w, h, d))]
    for s, x in (("L", -w / 2 - 0.01), ("R", w / 2 + 0.01)):
        parts.append(part("Ribs" + s, "cube", material, (x, h / 2, 0), (0.02, h - 0.2, d - 0.3)))
    parts += [part("DoorL", "cube", material, (-0.6, h / 2, d / 2 + 0.02), (1.16, h - 0.15, 0.04)),
              part("DoorR", "cube", material, (0.6, h / 2, d / 2 + 0.02), (1.16, h - 0.15, 0.04))]
    for k, x in enumerate((-0.9, -0.3, 0.3, 0.9)):
        parts.append(part("Bar%d" % k, "cylinder", "metal_dark", (x, h / 2, d / 2 + 0.07), (0.04, h / 2 - 0.1, 0.04)))
    for n, (sx, sy, sz) in enumerate([(a, b, c) for a in (-1, 1) for b in (0, 1) for c in (-1, 1)]):
        parts.append(part("Corner%d" % n, "cube", "metal_dark",
                          (sx * (w / 2 - 0.08), 0.08 + sy * (h - 0.16), sz * (d / 2 - 0.08)), (0.18, 0.17, 0.18)))
    return obj(name, tag=tag("Container"), components=[box_collider((0, h / 2, 0), (w, h, d))], children=parts)


def oil_drum(material, name):
    parts = [part("Drum", "cylinder", material, (0, 0.44, 0), (0.58, 0.44, 0.58)),
             part("Lid", "cylinder", "metal_dark", (0, 0.885, 0), (0.56, 0.01, 0.56)),
             part("Bung", "cylinder", "metal_dark", (0.15, 0.9, 0.1), (0.07, 0.02, 0.07))]
    for k, y in enumerate((0.05, 0.3, 0.58, 0.84)):
        parts.append(part("Hoop%d" % k, "cylinder", "metal_dark", (0, y, 0), (0.6, 0.015, 0.6)))
    return obj(name, tag=tag("OilDrum"), components=[box_collider((0, 0.44, 0), (0.6, 0.88, 0.6))], children=parts)


def helipad():
    parts = [part("Slab", "cube", "concrete", (0, 0.08, 0), (14.6, 0.16, 14.6)),
             part("Marking", "plane", "helipad", (0, 0.165, 0), (1.4, 1, 1.4))]
    for k in range(8):
        a = math.radians(k * 45)
        parts.append(part("Light%d" % k, "sphere", "nav_green" if k % 2 else "headlight",
                          (math.sin(a) * 7.0, 0.22, math.cos(a) * 7.0), (0.18, 0.12, 0.18)))
    parts.append(part("WindsockPole", "cylinder", "metal_light", (8.5, 2.0, 0), (0.08, 2.0, 0.08)))
    parts.append(part("Windsock", "cylinder", "container_rust", (8.5, 3.8, 0.7), (0.35, 0.6, 0.35), (80, 0, 0)))
    return obj("Helipad", tag=tag("HeliPad"), components=[box_collider((0, 0.1, 0), (14.5, 0.2, 14.5))], children=parts)


def rock(name, size, seed, material="rock"):
    rng = random.Random(seed)
    parts = []
    for k in range(5):
        sx, sy, sz = (size * rng.uniform(0.5, 1.0), size * rng.uniform(0.35, 0.7), size * rng.uniform(0.5, 1.0))
        px, pz = rng.uniform(-0.35, 0.35) * size, rng.uniform(-0.35, 0.35) * size
        parts.append(part("Stone%d" % k, "sphere", material if k % 2 == 0 else "rock_dark",
                          (px, sy * 0.32, pz), (sx, sy, sz), (rng.uniform(-15, 15), rng.uniform(0, 360), rng.uniform(-15, 15))))
    return obj(name, components=[box_collider((0, size * 0.25, 0), (size * 1.2, size * 0.5, size * 1.2))], children=parts)


def dry_tree(name, height, seed):
    rng = random.Random(seed)
    parts = [between("Trunk", (0, 0, 0), (0.1, height * 0.55, 0.05), 0.32, "bark"),
             between("Upper", (0.1, height * 0.55, 0.05), (-0.05, height * 0.8, 0.15), 0.22, "bark"),
             part("Root", "sphere", "bark", (0, 0.1, 0), (0.6, 0.3, 0.6))]
    k = 0
    for base_y, count, reach in ((0.45, 3, 0.45), (0.7, 3, 0.35), (0.82, 2, 0.25)):
        for i in range(count):
            k += 1
            a = math.radians(rng.uniform(0, 360))
            start = (0.05, height * base_y, 0.08)
            tip = (math.cos(a) * height * reach, height * (base_y + rng.uniform(0.12, 0.25)), math.sin(a) * height * reach)
            parts.append(between("Branch%d" % k, start, tip, 0.12 - 0.02 * (base_y > 0.6), "bark_grey"))
            for t in range(2):
                b = a + math.radians(rng.uniform(-60, 60))
                twig_tip = (tip[0] + math.cos(b) * height * 0.15, tip[1] + height * rng.uniform(0.05, 0.14),
                            tip[2] + math.sin(b) * height * 0.15)
                parts.append(between("Twig%d_%d" % (k, t), tip, twig_tip, 0.05, "bark_grey"))
    parts.append(part("Scrub", "sphere", "scrub", (0.6, 0.15, -0.4), (0.9, 0.35, 0.7)))
    return obj(name, components=[box_collider((0, height * 0.4, 0), (0.4, height * 0.8, 0.4))], children=parts)


def desert_sky():
    """The look of the battlefield: a pale dusty horizon, a warm low sun and haze in the distance."""
    return obj("DesertSky", components=[
        {"type": "RenderSettings", "ambientSkyColor": [0.58, 0.6, 0.64], "ambientGroundColor": [0.45, 0.38, 0.28],
         "ambientIntensity": 0.9, "fog": True, "fogMode": "Linear", "fogColor": [0.78, 0.74, 0.66],
         "fogStartDistance": 90, "fogEndDistance": 700, "skyTopColor": [0.24, 0.44, 0.72],
         "skyHorizonColor": [0.84, 0.8, 0.7], "skyGroundColor": [0.62, 0.55, 0.42], "sunSize": 2.2},
    ], children=[obj("Sun", rot=(38, -35, 0), components=[
        {"type": "Light", "color": [1.0, 0.93, 0.8], "intensity": 1.15}])])


def build():
    pieces = {
        "terrain": terrain(),
        "house": house(),
        "house_large": house("HouseLarge", 10.0, 7.0, 2),
        "bunker": bunker(),
        "watchtower": watchtower(),
        "sandbag_wall": sandbag_wall(),
        "sandbag_nest": sandbag_nest(),
        "container_rust": container("container_rust", "Container"),
        "container_olive": container("container_olive", "Container"),
        "container_blue": container("container_blue", "Container"),
        "oil_drum_rust": oil_drum("drum_rust", "OilDrum"),
        "oil_drum_olive": oil_drum("drum_olive", "OilDrum"),
        "helipad": helipad(),
        "rock_large": rock("RockLarge", 3.2, 5),
        "rock_small": rock("RockSmall", 1.1, 9),
        "dry_tree": dry_tree("DryTree", 5.5, 3),
        "dry_tree_small": dry_tree("DryTreeSmall", 3.5, 17),
        "desert_sky": desert_sky(),
    }
    for name, data in pieces.items():
        write("templates/models/%s.json" % name, data)

"""The battlefield's palette: texture recipes (content/textures/world/) and materials
(content/materials/world/). Desert and mountain tones: olive, khaki, sand, rust and grey."""

from kit import write


def noise(a, b, scale, octaves, seed, blend=None):
    layer = {"type": "noise", "from": a, "to": b, "scale": scale, "octaves": octaves, "seed": seed}
    if blend:
        layer["blend"] = blend
    return layer


def rect(x, y, w, h, color, radius=0.0, softness=0.0):
    return {"type": "roundedRect", "rect": [round(x, 4), round(y, 4), round(w, 4), round(h, 4)], "radius": radius,
            "color": color, "softness": softness}


def recipe(size, layers, wrap="Repeat"):
    return {"width": size, "height": size, "wrap": wrap, "filter": "Trilinear", "layers": layers}


def textures():
    t = {}
    # Desert camouflage cloth: sand ground with brown and olive blotches.
    t["cloth_camo"] = recipe(128, [
        noise("#a89470", "#c2ad86", 8, 3, 31),
        noise([0.36, 0.28, 0.18, 0.0], [0.36, 0.28, 0.18, 1.0], 5, 2, 32),
        noise([0.38, 0.4, 0.24, 0.0], [0.38, 0.4, 0.24, 0.9], 6, 2, 33),
        noise([1, 1, 1, 0.1], [0.8, 0.8, 0.8, 0.0], 48, 1, 34)])
    # Olive airframe with darker green and brown patches.
    t["heli_camo"] = recipe(256, [
        noise("#56603a", "#66704a", 6, 3, 41),
        noise([0.25, 0.29, 0.17, 0.0], [0.25, 0.29, 0.17, 0.95], 3, 2, 42),
        noise([0.4, 0.33, 0.22, 0.0], [0.4, 0.33, 0.22, 0.8], 4, 2, 43),
        noise([0, 0, 0, 0.14], [0, 0, 0, 0.0], 64, 2, 44)])
    # Sand-coloured airframe of the enemy's gunship.
    t["heli_desert"] = recipe(256, [
        noise("#a8946a", "#bba57b", 6, 3, 51),
        noise([0.5, 0.4, 0.27, 0.0], [0.5, 0.4, 0.27, 0.9], 3, 2, 52),
        noise([0.35, 0.3, 0.2, 0.0], [0.35, 0.3, 0.2, 0.6], 5, 2, 53),
        noise([0, 0, 0, 0.12], [0, 0, 0, 0.0], 64, 2, 54)])
    t["plaster"] = recipe(128, [
        noise("#c7b48e", "#d8c7a2", 6, 4, 61),
        noise([0.55, 0.45, 0.3, 0.0], [0.55, 0.45, 0.3, 0.35], 14, 3, 62),
        rect(0.0, 0.0, 1.0, 0.12, [0.45, 0.37, 0.25, 0.35], softness=0.08)])
    t["concrete"] = recipe(128, [
        noise("#8a8679", "#a29d8e", 10, 4, 71),
        noise([0.3, 0.3, 0.28, 0.0], [0.3, 0.3, 0.28, 0.3], 30, 2, 72),
        rect(0.0, 0.495, 1.0, 0.01, [0.35, 0.34, 0.3, 0.7]),
        rect(0.495, 0.0, 0.01, 1.0, [0.35, 0.34, 0.3, 0.5])])
    planks = [noise("#7b5b3a", "#93704a", 12, 3, 81)]
    for i in range(6):
        planks.append(rect(0.0, i / 6.0, 1.0, 0.012, [0.25, 0.17, 0.1, 0.9]))
        planks.append(noise([0.45, 0.32, 0.2, 0.0], [0.45, 0.32, 0.2, 0.25], 24, 2, 82 + i))
    t["planks"] = recipe(128, planks)
    t["sandbag_cloth"] = recipe(64, [
        noise("#a18f68", "#b9a67d", 16, 3, 91),
        noise([0.3, 0.25, 0.15, 0.0], [0.3, 0.25, 0.15, 0.4], 6, 2, 92),
        rect(0.0, 0.47, 1.0, 0.06, [0.4, 0.33, 0.22, 0.5], softness=0.03)])
    ribs = [noise("#c8c8c8", "#e8e8e8", 8, 3, 101)]
    for i in range(16):
        ribs.append(rect(i / 16.0, 0.0, 0.022, 1.0, [0.0, 0.0, 0.0, 0.35], softness=0.01))
        ribs.append(rect(i / 16.0 + 0.03, 0.0, 0.012, 1.0, [1.0, 1.0, 1.0, 0.3], softness=0.01))
    ribs.append(noise([0.45, 0.25, 0.12, 0.0], [0.45, 0.25, 0.12, 0.45], 10, 3, 102))
    t["container_ribs"] = recipe(128, ribs)
    t["canvas"] = recipe(64, [
        noise("#7a7351", "#8c8460", 12, 3, 111),
        noise([0.2, 0.2, 0.12, 0.0], [0.2, 0.2, 0.12, 0.35], 4, 2, 112)])
    # Concrete pad with a painted ring and a big H.
    t["helipad_mark"] = recipe(256, [
        noise("#85827a", "#9c988c", 10, 4, 121),
        {"type": "ring", "center": [0.5, 0.5], "radius": 0.4, "width": 0.045, "color": [0.92, 0.88, 0.7, 0.9]},
        rect(0.33, 0.28, 0.08, 0.44, [0.92, 0.88, 0.7, 0.92]),
        rect(0.59, 0.28, 0.08, 0.44, [0.92, 0.88, 0.7, 0.92]),
        rect(0.33, 0.46, 0.34, 0.08, [0.92, 0.88, 0.7, 0.92]),
        noise([0.3, 0.28, 0.25, 0.0], [0.3, 0.28, 0.25, 0.35], 20, 2, 122)], wrap="Clamp")
    t["rock"] = recipe(128, [
        noise("#7d7264", "#9a8f7e", 6, 5, 131),
        noise([0.3, 0.26, 0.22, 0.0], [0.3, 0.26, 0.22, 0.5], 16, 3, 132),
        noise([1, 0.95, 0.85, 0.0], [1, 0.95, 0.85, 0.25], 32, 2, 133)])
    bark = [noise("#5a4633", "#6e5840", 8, 3, 141)]
    for i in range(10):
        bark.append(rect(i / 10.0 + 0.02, 0.0, 0.018, 1.0, [0.2, 0.14, 0.09, 0.6], softness=0.02))
    t["bark"] = recipe(64, bark)
    # Ground: sand with pebbles and darker scrub patches; the terrain's vertex tints add the rest.
    t["sand_ground"] = recipe(256, [
        noise("#cdb88e", "#dcc9a0", 8, 4, 151),
        noise([0.55, 0.47, 0.33, 0.0], [0.55, 0.47, 0.33, 0.5], 24, 3, 152),
        noise([0.45, 0.44, 0.3, 0.0], [0.45, 0.44, 0.3, 0.4], 5, 3, 153),
        noise([1, 1, 1, 0.0], [0.3, 0.27, 0.22, 0.35], 96, 1, 154)])
    gores = []
    for i in range(8):
        shade = [0.42, 0.45, 0.28, 1.0] if i % 2 == 0 else [0.66, 0.6, 0.42, 1.0]
        gores.append(rect(i / 8.0, 0.0, 1 / 8.0, 1.0, shade))
    gores.append(noise([0, 0, 0, 0.0], [0, 0, 0, 0.15], 16, 2, 161))
    t["parachute_gores"] = recipe(64, gores)
    # A soft eight-point flash star for the guns' muzzle flash quads: tapering rays and a glow
    # that fade out well inside the quad, so no edge of it ever shows.
    star = [{"type": "circle", "center": [0.5, 0.5], "radius": 0.14, "color": [1, 0.62, 0.2, 0.55], "softness": 0.5}]
    for length, thickness, softness in ((0.4, 0.02, 0.06), (0.28, 0.045, 0.08), (0.15, 0.085, 0.08)):
        star.append({"type": "crosshair", "center": [0.5, 0.5], "length": length, "thickness": thickness, "gap": 0.0,
                     "color": [1, 0.85, 0.45, 0.8], "softness": softness})
    for k in range(1, 7):
        d, r = 0.045 * k * 0.7071, 0.034 - 0.0045 * k
        for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
            star.append({"type": "circle", "center": [0.5 + sx * d, 0.5 + sy * d], "radius": r,
                         "color": [1, 0.8, 0.4, 0.75 - 0.08 * k], "softness": 0.04})
    star.append({"type": "circle", "center": [0.5, 0.5], "radius": 0.09, "color": [1, 1, 0.88, 1], "softness": 0.1})
    t["flash_star"] = recipe(64, star, wrap="Clamp")
    dials = [rect(0, 0, 1, 1, [0.16, 0.17, 0.15, 1])]
    for i, (x, y) in enumerate([(0.18, 0.68), (0.5, 0.68), (0.82, 0.68), (0.3, 0.28), (0.7, 0.28)]):
        dials.append({"type": "circle", "center": [x, y], "radius": 0.13, "color": [0.05, 0.06, 0.05, 1], "softness": 0.01})
        dials.append({"type": "ring", "center": [x, y], "radius": 0.13, "width": 0.015, "color": [0.7, 0.7, 0.6, 1]})
        dials.append({"type": "crosshair", "center": [x, y], "length": 0.09, "thickness": 0.012, "gap": 0.05,
                      "color": [0.55, 0.85, 0.45, 0.9]})
    t["instrument_panel"] = recipe(128, dials, wrap="Clamp")
    t["drum_bands"] = recipe(64, [
        noise("#ffffff", "#dedede", 8, 3, 171),
        rect(0.0, 0.3, 1.0, 0.05, [0.2, 0.2, 0.2, 0.5]),
        rect(0.0, 0.65, 1.0, 0.05, [0.2, 0.2, 0.2, 0.5]),
        noise([0.4, 0.2, 0.1, 0.0], [0.4, 0.2, 0.1, 0.5], 12, 3, 172)])
    return t


def lit(color, texture=None, scale=None, folder="world"):
    m = {"kind": "Lit", "color": color}
    if texture:
        m["mainTexture"] = folder + "/" + texture
    if scale:
        m["mainTextureScale"] = scale
    return m


def materials():
    m = {
        # soldiers
        "uniform_khaki": lit([0.86, 0.84, 0.76, 1], "cloth_camo"),
        "uniform_khaki_dark": lit("#7d6e50"),
        "vest_olive": lit("#5c6138"),
        "webbing": lit("#454330"),
        "skin": lit("#b3825e"),
        "glove": lit("#3b3428"),
        "shades": lit("#141414"),
        "helmet": lit("#5b6040"),
        "boot": lit("#3a2f24"),
        "boot_sole": lit("#1c1a17"),
        "gunmetal": lit("#2b2c2d"),
        "gun_wood": lit("#5e3f24"),
        "launcher_olive": lit("#4d5a33"),
        "launcher_dark": lit("#2f3523"),
        "rocket_warhead": lit("#5a5e48"),
        "rocket_body": lit("#6f7260"),
        "rocket_exhaust": {"kind": "Additive", "color": [1, 0.6, 0.2, 0.9], "mainTexture": "world/flash_star"},
        "canopy_olive": lit([0.9, 0.95, 0.8, 1], "parachute_gores"),
        "canopy_khaki": lit("#a39872"),
        "canopy_dark": lit("#3f4430"),
        "cord": lit("#d8d0b8"),
        # aircraft
        "heli_olive": lit([1, 1, 1, 1], "heli_camo"),
        "heli_desert": lit([1, 1, 1, 1], "heli_desert"),
        "heli_dark": lit("#2f3326"),
        "glass": {"kind": "Transparent", "color": [0.12, 0.16, 0.18, 0.62]},
        "rotor": lit("#1f201e"),
        "metal_dark": lit("#3a3b37"),
        "metal_light": lit("#8d8e86"),
        "cockpit_panel": lit([1, 1, 1, 1], "instrument_panel"),
        "cockpit_frame": lit("#3c4130"),
        "seat": lit("#4a4434"),
        "muzzle_flash": {"kind": "Additive", "color": [1, 0.78, 0.38, 1], "mainTexture": "world/flash_star"},
        "nav_red": {"kind": "Unlit", "color": [0.9, 0.15, 0.1, 1]},
        "nav_green": {"kind": "Unlit", "color": [0.2, 0.85, 0.25, 1]},
        # battlefield
        "terrain": lit([1, 1, 1, 1], "sand_ground", [40, 40]),
        "plaster": lit([1, 1, 1, 1], "plaster"),
        "plaster_dark": lit([0.8, 0.76, 0.68, 1], "plaster"),
        "concrete": lit([1, 1, 1, 1], "concrete"),
        "window_dark": lit("#1c1b18"),
        "door_wood": lit([0.75, 0.7, 0.65, 1], "planks"),
        "wood": lit([1, 1, 1, 1], "planks"),
        "wood_dark": lit([0.7, 0.62, 0.55, 1], "planks"),
        "sandbag": lit([1, 1, 1, 1], "sandbag_cloth"),
        "container_rust": lit("#b2532e", "container_ribs"),
        "container_olive": lit("#6a7544", "container_ribs"),
        "container_blue": lit("#4f6780", "container_ribs"),
        "drum_rust": lit("#8a4424", "drum_bands"),
        "drum_olive": lit("#56613a", "drum_bands"),
        "tire": lit("#1d1c1a"),
        "vehicle_olive": lit([0.92, 0.95, 0.85, 1], "heli_camo", [0.5, 0.5]),
        "vehicle_sand": lit([1, 1, 1, 1], "heli_desert", [0.5, 0.5]),
        "canvas": lit([1, 1, 1, 1], "canvas"),
        "headlight": {"kind": "Unlit", "color": [0.95, 0.9, 0.7, 1]},
        "helipad": lit([1, 1, 1, 1], "helipad_mark"),
        "rock": lit([1, 1, 1, 1], "rock"),
        "rock_dark": lit([0.78, 0.74, 0.7, 1], "rock"),
        "bark": lit([1, 1, 1, 1], "bark"),
        "bark_grey": lit([0.8, 0.78, 0.74, 1], "bark"),
        "scrub": lit("#6d6a45"),
    }
    return m


def build():
    for name, data in textures().items():
        write("textures/world/" + name + ".json", data)
    for name, data in materials().items():
        write("materials/world/" + name + ".json", data)

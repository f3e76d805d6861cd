"""Building blocks for texture recipes (content/textures/*.json).

Positions are fractions of the picture from the bottom-left corner; lengths (radius, size,
softness, width) are fractions of the shorter side, as the texture loader reads them.
"""

import json
import os


def rgba(hex_colour, alpha=None):
    """'#rrggbb' or '#rrggbbaa' as [r, g, b, a] in 0..1, rounded to keep the files short."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    a = int(h[6:8], 16) / 255 if len(h) == 8 else 1.0
    if alpha is not None:
        a = alpha
    return [round(r, 3), round(g, 3), round(b, 3), round(a, 3)]


def fill(c):
    return {"type": "fill", "color": c}


def gradient(c_from, c_to, direction="vertical", blend=None, center=None):
    layer = {"type": "gradient", "from": c_from, "to": c_to, "direction": direction}
    if center:
        layer["center"] = center
    if blend:
        layer["blend"] = blend
    return layer


def noise(c_from, c_to, scale=8, octaves=4, seed=1, blend="multiply"):
    layer = {"type": "noise", "from": c_from, "to": c_to, "scale": scale, "octaves": octaves, "seed": seed}
    if blend:
        layer["blend"] = blend
    return layer


def circle(x, y, r, c, soft=0.0, blend=None):
    layer = {"type": "circle", "center": [x, y], "radius": r, "color": c}
    if soft:
        layer["softness"] = soft
    if blend:
        layer["blend"] = blend
    return layer


def ring(x, y, r, w, c, soft=0.0, blend=None):
    layer = {"type": "ring", "center": [x, y], "radius": r, "width": w, "color": c}
    if soft:
        layer["softness"] = soft
    if blend:
        layer["blend"] = blend
    return layer


def rect(x, y, w, h, c, radius=0.0, soft=0.0, blend=None):
    layer = {"type": "roundedRect", "rect": [round(x, 4), round(y, 4), round(w, 4), round(h, 4)],
             "radius": radius, "color": c}
    if soft:
        layer["softness"] = soft
    if blend:
        layer["blend"] = blend
    return layer


def cross(x, y, length, thickness, gap, c, dot=False, soft=0.0):
    layer = {"type": "crosshair", "center": [x, y], "length": length, "thickness": thickness, "gap": gap,
             "color": c, "dot": dot}
    if soft:
        layer["softness"] = soft
    return layer


def text(t, size, x, y, c, bold=True, blend=None):
    layer = {"type": "text", "text": t, "size": size, "center": [x, y], "color": c, "bold": bold}
    if blend:
        layer["blend"] = blend
    return layer


def outlined_text(t, size, x, y, c, outline, spread=0.006, shadow=None):
    """Text with a dark rim (eight offset copies) and an optional drop shadow, readable on any ground."""
    layers = []
    if shadow:
        layers.append(text(t, size, x + spread * 0.8, y - spread * 1.6, shadow))
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1), (-0.7, -0.7), (0.7, -0.7), (-0.7, 0.7), (0.7, 0.7)):
        layers.append(text(t, size, x + dx * spread, y + dy * spread, outline))
    layers.append(text(t, size, x, y, c))
    return layers


def recipe(width, height, layers, wrap="Clamp", filt="Bilinear"):
    return {"width": width, "height": height, "wrap": wrap, "filter": filt, "layers": layers}


def write_json(path, data, compact_layers=True):
    """Writes JSON with one layer (or list item) per line so that diffs stay readable."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(dumps(data, compact_layers))
        out.write("\n")


def dumps(data, compact_layers=True, indent=0):
    pad = "  " * indent
    if isinstance(data, dict):
        if not data:
            return "{}"
        items = []
        for k, v in data.items():
            if compact_layers and isinstance(v, list) and v and all(isinstance(i, dict) for i in v):
                inner = ",\n".join(pad + "    " + json.dumps(i, separators=(", ", ": ")) for i in v)
                items.append(pad + "  " + json.dumps(k) + ": [\n" + inner + "\n" + pad + "  ]")
            elif isinstance(v, dict) and len(json.dumps(v)) > 90:
                items.append(pad + "  " + json.dumps(k) + ": " + dumps(v, compact_layers, indent + 1))
            else:
                items.append(pad + "  " + json.dumps(k) + ": " + json.dumps(v, separators=(", ", ": ")))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return json.dumps(data)

"""The kit's look: palette, button faces, plates, panels and small icons, as recipe layers."""

import math

from recipe import rgba, circle, ring, rect, text, gradient, noise, outlined_text, cross

# Olive, khaki and sand, with a brick red for danger and an amber for pressed glows.
INK = "#17190f"
OLIVE_DARK = "#2c3219"
OLIVE = "#4c5628"
OLIVE_LIGHT = "#6f7b3a"
KHAKI = "#8a8154"
KHAKI_LIGHT = "#b2a674"
SAND = "#d4c08a"
SAND_LIGHT = "#f1e5bd"
RED = "#a6372a"
RED_DARK = "#5e1b12"
GREEN = "#79a23c"
STEEL = "#5a6064"
AMBER = "#f0b440"

BLACK = [0, 0, 0, 1]


def shade(k):
    return [k, k, k, 1]


def stencil_text(t, size, x, y, colour, ground, width=None, shadow=True, bridge=True):
    """Bold letters with a thin horizontal bridge through them, like paint sprayed through a stencil
    (without the bridge: the letters and their shadow alone)."""
    layers = []
    if shadow:
        layers.append(text(t, size, x + size * 0.03, y - size * 0.05, rgba(INK, 0.55)))
    layers.append(text(t, size, x, y, colour))
    if not bridge:
        return layers
    if width is None:
        width = len(t) * size * 0.72
    layers.append(rect(x - width / 2, y - size * 0.012, width, size * 0.05, ground))
    return layers


def round_face(face, rim=OLIVE_DARK, pressed=False, band=SAND, under=()):
    """A round button: drop shadow, dark rim, a thin sand band, the face with a top light.

    `under` layers are painted on the bare face, before its grain and shading, so that they
    take the same light as the face."""
    layers = [
        circle(0.5, 0.47, 0.47, [0, 0, 0, 0.45], soft=0.06),
        circle(0.5, 0.5, 0.46, rgba(rim)),
        ring(0.5, 0.5, 0.425, 0.022, rgba(band, 0.85)),
        circle(0.5, 0.5, 0.405, rgba(face)),
    ] + list(under) + [
        noise(shade(0.8), shade(1), scale=16, octaves=3, seed=7),
        gradient(shade(0.6), shade(1.0), "vertical", blend="multiply"),
        circle(0.5, 0.66, 0.27, [1, 1, 1, 0.13], soft=0.22),
    ]
    if pressed:
        layers += [
            circle(0.5, 0.5, 0.405, [0.75, 0.72, 0.66, 1], blend="multiply"),
            ring(0.5, 0.5, 0.455, 0.03, rgba(AMBER, 0.95), soft=0.01),
        ]
    return layers


def plate_face(face, rim=OLIVE_DARK, pressed=False, band=SAND, aspect=1.0, radius=0.12):
    """A rounded square or oblong plate with rivets. aspect = width / height of the picture."""
    mx = 0.04 / aspect if aspect > 1 else 0.04
    my = 0.04 if aspect >= 1 else 0.04 * aspect
    layers = [
        rect(mx * 0.6, 0, 1 - mx * 1.2, 1 - my * 1.2, [0, 0, 0, 0.45], radius=radius, soft=0.05),
        rect(mx, my, 1 - 2 * mx, 1 - 2 * my, rgba(rim), radius=radius),
        rect(mx * 2.2, my * 2.2, 1 - 4.4 * mx, 1 - 4.4 * my, rgba(band, 0.85), radius=radius * 0.8),
        rect(mx * 2.8, my * 2.8, 1 - 5.6 * mx, 1 - 5.6 * my, rgba(face), radius=radius * 0.7),
        noise(shade(0.8), shade(1), scale=16, octaves=3, seed=11),
        gradient(shade(0.62), shade(1.0), "vertical", blend="multiply"),
    ]
    rx, ry = mx * 4.6, my * 4.6
    for cx, cy in ((rx, ry), (1 - rx, ry), (rx, 1 - ry), (1 - rx, 1 - ry)):
        layers += [circle(cx, cy, 0.022, rgba(INK, 0.7)), circle(cx - 0.004, cy + 0.004, 0.013, rgba(SAND_LIGHT, 0.6))]
    if pressed:
        layers[0] = rect(0, 0, 1, 1, rgba(AMBER, 0.95), radius=radius * 1.1, soft=0.03)
        layers.append(rect(mx * 2.8, my * 2.8, 1 - 5.6 * mx, 1 - 5.6 * my, [0.75, 0.72, 0.66, 1],
                           radius=radius * 0.7, blend="multiply"))
    return layers


def glyph(t, size, x=0.5, y=0.5, colour=SAND_LIGHT, dy=0.0):
    """A symbol with a dark drop shadow."""
    return [text(t, size, x + 0.012, y - 0.018 + dy, rgba(INK, 0.6)), text(t, size, x, y + dy, rgba(colour))]


def label(t, size, x=0.5, y=0.5, colour=SAND_LIGHT, dy=0.0):
    return [text(t, size, x + 0.006, y - 0.01 + dy, rgba(INK, 0.7)), text(t, size, x, y + dy, rgba(colour))]


# Icons, drawn on a square picture, centred near (0.5, y).

def icon_pause(dy=0.0, colour=SAND_LIGHT):
    return [rect(0.355 + 0.012, 0.31 - 0.018 + dy, 0.1, 0.38, rgba(INK, 0.6), radius=0.025),
            rect(0.545 + 0.012, 0.31 - 0.018 + dy, 0.1, 0.38, rgba(INK, 0.6), radius=0.025),
            rect(0.355, 0.31 + dy, 0.1, 0.38, rgba(colour), radius=0.025),
            rect(0.545, 0.31 + dy, 0.1, 0.38, rgba(colour), radius=0.025)]


def icon_menu(dy=0.0, colour=SAND_LIGHT):
    layers = []
    for i, y in enumerate((0.6, 0.47, 0.34)):
        layers.append(rect(0.3 + 0.012, y - 0.018 + dy, 0.4, 0.075, rgba(INK, 0.6), radius=0.035))
    for y in (0.6, 0.47, 0.34):
        layers.append(rect(0.3, y + dy, 0.4, 0.075, rgba(colour), radius=0.035))
    return layers


def icon_restart_under(face, dy=0.0, colour=SAND_LIGHT):
    """A circular arrow (painted under the face's shading): a ring with a gap at the top right."""
    return [ring(0.5 + 0.012, 0.5 - 0.018 + dy, 0.2, 0.075, rgba(INK, 0.6)),
            ring(0.5, 0.5 + dy, 0.2, 0.075, rgba(colour)),
            rect(0.5, 0.52 + dy, 0.25, 0.25, rgba(face))]


def icon_restart(face, dy=0.0, colour=SAND_LIGHT):
    """The arrow head closing the circular arrow's gap."""
    return glyph("\u25b6", 0.2, 0.53, 0.7, colour, dy)


def icon_speaker_waves(dy=0.0, colour=SAND_LIGHT, face=OLIVE):
    """Two sound waves right of the speaker (painted under the face's shading), each an arc of
    overlapping dots: nothing is masked, so nothing shows beyond the round face."""
    del face  # the arcs need no mask in the face's colour
    layers = []
    for radius in (0.17, 0.27):
        for step in range(-12, 13):
            a = math.radians(step * 4.0)
            layers.append(circle(0.43 + radius * math.cos(a), 0.5 + dy + radius * math.sin(a), 0.0225, rgba(colour)))
    return layers


def icon_speaker(dy=0.0, colour=SAND_LIGHT, waves=True, face=OLIVE):
    layers = []
    layers += [rect(0.26, 0.42 + dy, 0.1, 0.16, rgba(colour), radius=0.02)]
    layers += [text("\u25c0", 0.36, 0.36, 0.5 + dy, rgba(colour))]
    return layers


def icon_padlock(colour=KHAKI_LIGHT, y=0.5):
    return [ring(0.5, y + 0.07, 0.11, 0.045, rgba(colour)),
            rect(0.33, y - 0.17, 0.34, 0.23, rgba(colour), radius=0.04),
            circle(0.5, y - 0.04, 0.035, rgba(INK)),
            rect(0.487, y - 0.12, 0.026, 0.08, rgba(INK))]


def icon_scope(dy=0.0, colour=SAND_LIGHT):
    return [ring(0.5 + 0.01, 0.53 - 0.015 + dy, 0.19, 0.05, rgba(INK, 0.6)),
            ring(0.5, 0.53 + dy, 0.19, 0.05, rgba(colour)),
            cross(0.5, 0.53 + dy, 0.26, 0.025, 0.05, rgba(colour), dot=True)]


def icon_share(dy=0.0, colour=SAND_LIGHT):
    pts = [(0.36, 0.5), (0.62, 0.65), (0.62, 0.35)]
    layers = []
    for (ax, ay), (bx, by) in ((pts[0], pts[1]), (pts[0], pts[2])):
        for k in range(1, 9):
            t = k / 9
            layers.append(circle(ax + (bx - ax) * t, ay + (by - ay) * t + dy, 0.022, rgba(colour)))
    for x, y in pts:
        layers += [circle(x + 0.01, y - 0.015 + dy, 0.075, rgba(INK, 0.55)), circle(x, y + dy, 0.075, rgba(colour))]
    return layers


def star(x, y, size, colour, outline=INK):
    return [text("\u2605", size * 1.15, x, y, rgba(outline, 0.8)), text("\u2605", size, x, y, rgba(colour))]


def title_text(t, size, x, y, colour=SAND_LIGHT, outline=INK):
    return outlined_text(t, size, x, y, rgba(colour), rgba(outline), spread=size * 0.035, shadow=[0, 0, 0, 0.55])

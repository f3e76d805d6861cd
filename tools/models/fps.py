"""First-person pieces: weapons held in view, pickups, the gate, the terminal and monitors, the
player's parachute rig, cover and buildings, water, the enemy soldier and a sky per level.

Templates go to content/templates/models/fps/, their materials to content/materials/fps/ and
texture recipes to content/textures/fps/. View weapons sit on the view-model layer (30): their
origin is the weapon's grip point in the weapon holder's space (+z along the barrel), the hands
reach in from below and behind, and `Muzzle` marks the barrel's end.
"""

import math

import look
import soldier
from kit import between, box_collider, euler, obj, r, tag, write
from look import noise, rect

VIEW_LAYER = 30
WORLD_LAYER_ENEMY = 9


# ---------------------------------------------------------------- palette

def text(s, size, center, color, bold=True):
    return {"type": "text", "text": s, "size": size, "center": center, "color": color, "bold": bold}


def recipe(size, layers, wrap="Clamp", height=None):
    return {"width": size, "height": height or size, "wrap": wrap, "filter": "Trilinear", "layers": layers}


def textures():
    t = {}
    # Olive steel can with a yellow stencil band.
    t["ammo_can"] = recipe(128, [
        noise("#525a33", "#5e6740", 10, 3, 201),
        rect(0.06, 0.36, 0.88, 0.3, [0.88, 0.74, 0.18, 1]),
        text("7.62 MM", 0.22, [0.5, 0.51], [0.12, 0.12, 0.08, 1]),
        noise([0, 0, 0, 0.0], [0, 0, 0, 0.2], 40, 2, 202)])
    # Tin label: a red band with the word and a picture of beans.
    t["tin_label"] = recipe(128, [
        {"type": "fill", "color": "#e9e1c9"},
        rect(0.0, 0.3, 1.0, 0.4, [0.72, 0.12, 0.08, 1]),
        text("RATION", 0.2, [0.5, 0.5], [0.98, 0.95, 0.85, 1]),
        rect(0.0, 0.25, 1.0, 0.04, [0.2, 0.35, 0.15, 1]),
        rect(0.0, 0.71, 1.0, 0.04, [0.2, 0.35, 0.15, 1])], wrap="Repeat")
    t["bottle_label"] = recipe(64, [
        {"type": "fill", "color": "#f2f6fa"},
        rect(0.0, 0.2, 1.0, 0.6, [0.12, 0.42, 0.78, 1]),
        {"type": "circle", "center": [0.5, 0.5], "radius": 0.18, "color": [0.85, 0.95, 1, 1], "softness": 0.02}],
        wrap="Repeat")
    # Green text lines on a dark screen.
    lines = [{"type": "fill", "color": "#06140a"}]
    words = ["> SECURITY NET", "CAM 01 .... ONLINE", "CAM 02 .... ONLINE", "CAM 03 .... OFFLINE",
             "GATE ....... LOCKED", "> _"]
    for i, w in enumerate(words):
        lines.append({"type": "text", "text": w, "size": 0.085, "center": [0.5, 0.86 - i * 0.14],
                      "color": [0.35, 1.0, 0.45, 1], "bold": False})
    lines.append(noise([0, 0.2, 0.05, 0.0], [0, 0.2, 0.05, 0.25], 90, 1, 211))
    t["terminal_screen"] = recipe(256, lines)
    # Security-camera feeds: a grey yard with a fence line, scan lines and a caption.
    for k in (1, 2):
        feed = [noise("#3c4440", "#56605a", 5, 3, 220 + k),
                rect(0.0, 0.0, 1.0, 0.35 if k == 1 else 0.45, [0.25, 0.28, 0.24, 1]),
                rect(0.15 if k == 1 else 0.55, 0.3, 0.22, 0.3, [0.62, 0.64, 0.6, 1])]
        for i in range(24):
            feed.append(rect(0.0, i / 24.0, 1.0, 0.012, [0, 0, 0, 0.25]))
        feed.append(text("CAM 0%d" % k, 0.14, [0.2, 0.9], [0.9, 0.95, 0.9, 1]))
        feed.append({"type": "circle", "center": [0.88, 0.9], "radius": 0.04, "color": [0.95, 0.15, 0.1, 1]})
        t["camera_feed%d" % k] = recipe(128, feed)
    # Keyboard keys.
    keys = [{"type": "fill", "color": "#2a2a2a"}]
    for row in range(4):
        for col in range(12):
            keys.append(rect(0.02 + col * 0.08, 0.06 + row * 0.23, 0.07, 0.19, [0.5, 0.5, 0.48, 1], 0.2))
    t["keyboard"] = recipe(128, keys, height=64)
    t["water"] = recipe(128, [
        noise("#1f5468", "#2d7288", 6, 4, 231),
        noise([0.8, 0.95, 1, 0.0], [0.8, 0.95, 1, 0.35], 24, 2, 232)], wrap="Repeat")
    t["hazard_stripes"] = recipe(64, [
        {"type": "fill", "color": "#e0b320"}] + [
        rect(i * 0.25 - 0.05, 0.0, 0.12, 1.0, [0.1, 0.1, 0.1, 1]) for i in range(5)], wrap="Repeat")
    t["crate_stencil"] = recipe(128, [
        noise("#7b5b3a", "#93704a", 12, 3, 241),
        rect(0.0, 0.0, 1.0, 0.08, [0.3, 0.2, 0.12, 1]),
        rect(0.0, 0.92, 1.0, 0.08, [0.3, 0.2, 0.12, 1]),
        text("SUPPLY", 0.2, [0.5, 0.5], [0.12, 0.1, 0.08, 0.85])])
    return t


def lit(color, texture=None, scale=None):
    return look.lit(color, texture, scale, "fps")


def materials():
    return {
        "medkit_white": lit("#e8e6df"),
        "medkit_red": lit("#c8201a"),
        "ammo_can": lit([1, 1, 1, 1], "ammo_can"),
        "ammo_can_plain": lit("#535b35"),
        "brass": lit("#c59a3c"),
        "tin": lit("#b9bcbf"),
        "tin_label": lit([1, 1, 1, 1], "tin_label"),
        "bottle_plastic": {"kind": "Transparent", "color": [0.55, 0.78, 0.95, 0.55]},
        "bottle_cap": lit("#1f5fb4"),
        "bottle_label": lit([1, 1, 1, 1], "bottle_label"),
        "blade": lit("#c9ccce"),
        "knife_grip": lit("#26241f"),
        "sleeve": lit("#4b5234"),
        "glove": lit("#7a6446"),
        "pistol_frame": lit("#1d1e20"),
        "sniper_olive": lit("#4c5532"),
        "scope_glass": {"kind": "Unlit", "color": [0.2, 0.35, 0.45, 1]},
        "gate_steel": lit("#4d5256"),
        "hazard": lit([1, 1, 1, 1], "hazard_stripes", [2, 1]),
        "terminal_case": lit("#b7b39f"),
        "terminal_screen": {"kind": "Unlit", "color": [1, 1, 1, 1], "mainTexture": "fps/terminal_screen"},
        "camera_feed1": {"kind": "Unlit", "color": [1, 1, 1, 1], "mainTexture": "fps/camera_feed1"},
        "camera_feed2": {"kind": "Unlit", "color": [1, 1, 1, 1], "mainTexture": "fps/camera_feed2"},
        "keyboard": lit([1, 1, 1, 1], "keyboard"),
        "monitor_case": lit("#2e3032"),
        "desk_top": lit("#6b5a44"),
        "water": {"kind": "Transparent", "color": [0.75, 0.9, 1.0, 0.72], "mainTexture": "fps/water",
                  "mainTextureScale": [6, 6]},
        "pool_edge": lit("#8e8a7e"),
        "roof_sheet": lit("#8f9290"),
        "barrier": lit("#a9a59a"),
        "crate": lit([1, 1, 1, 1], "crate_stencil"),
        "wire": lit("#5b5d5e"),
        "harness": lit("#3d3a2c"),
    }


def mat(name):
    """A material path: bare names are this module's, "world/..." the battlefield's."""
    return name if "/" in name else "fps/" + name


def piece(name, primitive, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=None):
    return obj(name, pos, rot, scale, components=[
        {"type": "MeshFilter", "mesh": primitive}, {"type": "MeshRenderer", "materials": [mat(material)]}],
        children=children)


def strut(name, a, b, thickness, material, primitive="cylinder"):
    o = between(name, a, b, thickness, "x", primitive)
    o["components"][1]["materials"] = [mat(material)]
    return o


def on_layer(o, layer):
    o["layer"] = layer
    for c in o.get("children", []):
        on_layer(c, layer)
    return o


# ---------------------------------------------------------------- weapons in view

def hand(name, at, rot, fingers=True):
    """A gloved fist closed round a grip at `at`, the knuckles turned by `rot`."""
    kids = [piece("Palm", "sphere", "glove", (0.01, 0, -0.005), (0.07, 0.085, 0.1))]
    if fingers:
        kids += [piece("Fingers", "capsule", "glove", (-0.012, -0.005, 0.03), (0.032, 0.05, 0.04)),
                 piece("Knuckles", "capsule", "glove", (0.02, 0.0, 0.03), (0.03, 0.048, 0.036)),
                 piece("Thumb", "capsule", "glove", (-0.032, 0.03, 0.02), (0.022, 0.032, 0.022), (60, 0, 0))]
    return obj(name, at, euler(*rot), children=kids)


FOREARM = 0.3  # metres from the wrist to the elbow


def arm(name, wrist, toward, hand_rot, fingers=True):
    """Hand at the wrist point, the forearm running back toward a point below and behind the view."""
    d = [t - w for t, w in zip(toward, wrist)]
    n = math.sqrt(sum(x * x for x in d))
    elbow = tuple(w + x * FOREARM / n for w, x in zip(wrist, d))
    return obj(name, children=[
        hand("Hand", wrist, hand_rot, fingers),
        strut("Cuff", wrist, tuple(w + (e - w) * 0.18 for w, e in zip(wrist, elbow)), 0.07, "glove"),
        strut("Sleeve", tuple(w + (e - w) * 0.15 for w, e in zip(wrist, elbow)), elbow, 0.075, "sleeve"),
    ])


def view_rifle():
    parts = [
        piece("Receiver", "cube", "world/gunmetal", (0, 0.0, 0.1), (0.055, 0.075, 0.3)),
        piece("Rail", "cube", "world/metal_dark", (0, 0.045, 0.1), (0.03, 0.015, 0.28)),
        piece("RearSight", "cube", "world/metal_dark", (0, 0.065, -0.02), (0.03, 0.03, 0.03)),
        piece("FrontSight", "cube", "world/metal_dark", (0, 0.06, 0.4), (0.012, 0.045, 0.012)),
        piece("Handguard", "cube", "world/gun_wood", (0, -0.005, 0.34), (0.06, 0.065, 0.2)),
        piece("Barrel", "cylinder", "world/gunmetal", (0, 0.012, 0.52), (0.022, 0.1, 0.022), (90, 0, 0)),
        piece("FlashHider", "cylinder", "world/metal_dark", (0, 0.012, 0.64), (0.03, 0.03, 0.03), (90, 0, 0)),
        piece("Grip", "cube", "world/gunmetal", (0, -0.07, 0.0), (0.038, 0.1, 0.048), (18, 0, 0)),
        piece("TriggerGuard", "cube", "world/metal_dark", (0, -0.05, 0.05), (0.01, 0.012, 0.07)),
        piece("Magazine", "cube", "world/metal_dark", (0, -0.1, 0.14), (0.035, 0.12, 0.065), (12, 0, 0)),
        piece("MagazineCurve", "cube", "world/metal_dark", (0, -0.17, 0.165), (0.034, 0.06, 0.06), (26, 0, 0)),
        piece("Stock", "cube", "world/gun_wood", (0, -0.025, -0.16), (0.045, 0.085, 0.22), (-4, 0, 0)),
        piece("Buttpad", "cube", "world/boot_sole", (0, -0.03, -0.275), (0.048, 0.1, 0.02)),
        piece("ChargingHandle", "cube", "world/metal_dark", (0.035, 0.02, 0.18), (0.02, 0.012, 0.02)),
    ]
    arms = [arm("RightArm", (0.0, -0.07, -0.005), (0.2, -0.34, -0.42), (18, 0, 0)),
            arm("LeftArm", (-0.01, -0.05, 0.34), (-0.26, -0.36, 0.02), (0, 20, -20))]
    return on_layer(obj("ViewRifle", children=parts + arms + [obj("Muzzle", (0, 0.012, 0.67))]), VIEW_LAYER)


def view_pistol():
    parts = [
        piece("Slide", "cube", "world/gunmetal", (0, 0.03, 0.06), (0.036, 0.04, 0.19)),
        piece("Frame", "cube", "pistol_frame", (0, 0.0, 0.05), (0.032, 0.025, 0.16)),
        piece("Grip", "cube", "pistol_frame", (0, -0.055, -0.01), (0.034, 0.1, 0.05), (-14, 0, 0)),
        piece("TriggerGuard", "cube", "pistol_frame", (0, -0.025, 0.05), (0.01, 0.01, 0.05)),
        piece("FrontSight", "cube", "world/metal_dark", (0, 0.056, 0.145), (0.008, 0.012, 0.008)),
        piece("RearSight", "cube", "world/metal_dark", (0, 0.056, -0.02), (0.03, 0.012, 0.01)),
        piece("Bore", "cylinder", "world/boot_sole", (0, 0.03, 0.155), (0.014, 0.003, 0.014), (90, 0, 0)),
    ]
    for i in range(4):
        parts.append(piece("Serration%d" % i, "cube", "world/metal_dark", (0, 0.032, -0.01 + i * 0.012),
                           (0.038, 0.03, 0.004)))
    arms = [arm("RightArm", (0.0, -0.06, -0.01), (0.16, -0.36, -0.4), (-14, 0, 0)),
            arm("LeftArm", (-0.035, -0.07, 0.0), (-0.24, -0.38, -0.3), (0, 35, -30))]
    return on_layer(obj("ViewPistol", children=parts + arms + [obj("Muzzle", (0, 0.03, 0.16))]), VIEW_LAYER)


def view_sniper():
    parts = [
        piece("Receiver", "cube", "sniper_olive", (0, 0.0, 0.1), (0.055, 0.07, 0.34)),
        piece("Barrel", "cylinder", "world/gunmetal", (0, 0.012, 0.55), (0.02, 0.2, 0.02), (90, 0, 0)),
        piece("MuzzleBrake", "cube", "world/metal_dark", (0, 0.012, 0.76), (0.035, 0.03, 0.05)),
        piece("Scope", "cylinder", "world/metal_dark", (0, 0.085, 0.09), (0.032, 0.13, 0.032), (90, 0, 0)),
        piece("ScopeFront", "cylinder", "world/metal_dark", (0, 0.085, 0.24), (0.045, 0.035, 0.045), (90, 0, 0)),
        piece("ScopeBack", "cylinder", "world/metal_dark", (0, 0.085, -0.05), (0.04, 0.025, 0.04), (90, 0, 0)),
        piece("Lens", "cylinder", "scope_glass", (0, 0.085, 0.276), (0.038, 0.002, 0.038), (90, 0, 0)),
        piece("Mount1", "cube", "world/metal_dark", (0, 0.05, 0.02), (0.02, 0.04, 0.02)),
        piece("Mount2", "cube", "world/metal_dark", (0, 0.05, 0.17), (0.02, 0.04, 0.02)),
        piece("Bolt", "cylinder", "world/gunmetal", (0.05, 0.015, -0.02), (0.012, 0.03, 0.012), (0, 0, 90)),
        piece("BoltKnob", "sphere", "world/gunmetal", (0.08, 0.01, -0.02), (0.025, 0.025, 0.025)),
        piece("Grip", "cube", "sniper_olive", (0, -0.07, 0.0), (0.038, 0.1, 0.05), (20, 0, 0)),
        piece("Magazine", "cube", "world/metal_dark", (0, -0.06, 0.12), (0.035, 0.06, 0.07)),
        piece("Stock", "cube", "sniper_olive", (0, -0.03, -0.18), (0.045, 0.1, 0.26)),
        piece("CheekRest", "cube", "sniper_olive", (0, 0.035, -0.16), (0.04, 0.03, 0.14)),
        piece("BipodL", "cylinder", "world/metal_dark", (-0.018, -0.035, 0.36), (0.008, 0.08, 0.008), (90, 0, 0)),
        piece("BipodR", "cylinder", "world/metal_dark", (0.018, -0.035, 0.36), (0.008, 0.08, 0.008), (90, 0, 0)),
    ]
    arms = [arm("RightArm", (0.0, -0.07, -0.005), (0.2, -0.34, -0.42), (20, 0, 0)),
            arm("LeftArm", (-0.01, -0.05, 0.3), (-0.26, -0.36, 0.0), (0, 20, -20))]
    return on_layer(obj("ViewSniper", children=parts + arms + [obj("Muzzle", (0, 0.012, 0.79))]), VIEW_LAYER)


def view_knife():
    blade = [
        piece("Blade", "cube", "blade", (0, 0.0, 0.12), (0.006, 0.032, 0.16)),
        piece("Spine", "cube", "world/gunmetal", (0, 0.017, 0.1), (0.008, 0.006, 0.12)),
        piece("Tip", "cube", "blade", (0, 0.006, 0.205), (0.006, 0.022, 0.03), (-32, 0, 0)),
        piece("Guard", "cube", "world/gunmetal", (0, 0.0, 0.035), (0.016, 0.07, 0.012)),
        piece("Handle", "cylinder", "knife_grip", (0, 0.0, -0.02), (0.026, 0.05, 0.03), (90, 0, 0)),
        piece("Pommel", "sphere", "world/gunmetal", (0, 0.0, -0.075), (0.03, 0.03, 0.022)),
    ]
    # Held edge down, point forward, the forearm coming in from the lower right.
    knife = obj("Knife", (0, 0, 0), euler(-10, -8, 0), children=blade)
    arms = [arm("RightArm", (0.0, -0.005, -0.02), (0.22, -0.3, -0.4), (0, 0, 0))]
    return on_layer(obj("ViewKnife", children=[knife] + arms), VIEW_LAYER)


# ---------------------------------------------------------------- pickups

def pickup(name, component, size, center, parts):
    """A usable pickup: its kit component, a volume for the use ray and the model."""
    return obj(name, tag=tag("Usable"), components=[component, box_collider(center, size)], children=parts)


def medkit():
    parts = [
        piece("Case", "cube", "medkit_white", (0, 0.08, 0), (0.38, 0.16, 0.26)),
        piece("Lid", "cube", "medkit_white", (0, 0.165, 0), (0.39, 0.02, 0.27)),
        piece("CrossTopA", "cube", "medkit_red", (0, 0.177, -0.03), (0.13, 0.006, 0.04)),
        piece("CrossTopB", "cube", "medkit_red", (0, 0.177, -0.03), (0.04, 0.006, 0.13)),
        piece("CrossFrontA", "cube", "medkit_red", (0, 0.085, -0.132), (0.1, 0.035, 0.006)),
        piece("CrossFrontB", "cube", "medkit_red", (0, 0.085, -0.132), (0.035, 0.1, 0.006)),
        piece("Band", "cube", "medkit_red", (0, 0.15, 0), (0.392, 0.012, 0.272)),
        piece("Handle", "cube", "world/boot_sole", (0, 0.19, 0.1), (0.14, 0.025, 0.025)),
        piece("LatchL", "cube", "world/metal_light", (-0.12, 0.14, -0.133), (0.03, 0.04, 0.01)),
        piece("LatchR", "cube", "world/metal_light", (0.12, 0.14, -0.133), (0.03, 0.04, 0.01)),
    ]
    return pickup("Medkit", {"type": "HealthPickup", "healthToAdd": 40, "pickupSound": "pickup"},
                  (0.4, 0.24, 0.28), (0, 0.1, 0), parts)


def ammo_box():
    parts = [
        piece("Can", "cube", "ammo_can", (0, 0.1, 0), (0.3, 0.2, 0.16)),
        piece("Lid", "cube", "ammo_can_plain", (0, 0.21, 0), (0.31, 0.025, 0.17)),
        piece("Hinge", "cylinder", "world/metal_dark", (0, 0.21, 0.085), (0.012, 0.15, 0.012), (0, 0, 90)),
        piece("Handle", "cube", "world/metal_dark", (0, 0.235, 0), (0.12, 0.012, 0.025)),
        piece("Latch", "cube", "world/metal_dark", (-0.155, 0.18, 0), (0.012, 0.06, 0.05)),
    ]
    for i in range(4):
        x = -0.06 + i * 0.04
        parts.append(piece("Case%d" % i, "cylinder", "brass", (x, 0.245, -0.04), (0.012, 0.03, 0.012), (0, 0, 90)))
        parts.append(piece("Bullet%d" % i, "sphere", "world/rocket_body", (x + 0.04, 0.245, -0.04),
                           (0.018, 0.011, 0.011)))
    return pickup("Ammunition box", {"type": "AmmoPickup", "weaponNumber": 2, "ammoToAdd": 30, "pickupSound": "pickup"},
                  (0.34, 0.28, 0.2), (0, 0.13, 0), parts)


def food_tin():
    def tin(name, pos, rot):
        return obj(name, pos, euler(*rot), children=[
            piece("Body", "cylinder", "tin_label", (0, 0, 0), (0.09, 0.055, 0.09)),
            piece("RimTop", "cylinder", "tin", (0, 0.057, 0), (0.092, 0.006, 0.092)),
            piece("RimBottom", "cylinder", "tin", (0, -0.057, 0), (0.092, 0.006, 0.092)),
            piece("Key", "cube", "tin", (0.02, 0.064, 0), (0.05, 0.004, 0.012)),
        ])
    parts = [tin("Tin", (0, 0.062, 0), (0, 20, 0)), tin("Tin lying", (0.12, 0.046, 0.05), (0, 70, 90))]
    return pickup("Food tin", {"type": "FoodPickup", "pickupSound": "pickup"}, (0.3, 0.14, 0.16), (0.05, 0.07, 0.02),
                  parts)


def water_bottle():
    parts = [
        piece("Bottle", "cylinder", "bottle_plastic", (0, 0.12, 0), (0.075, 0.12, 0.075)),
        piece("Shoulder", "sphere", "bottle_plastic", (0, 0.24, 0), (0.075, 0.05, 0.075)),
        piece("Neck", "cylinder", "bottle_plastic", (0, 0.28, 0), (0.028, 0.02, 0.028)),
        piece("Cap", "cylinder", "bottle_cap", (0, 0.305, 0), (0.032, 0.014, 0.032)),
        piece("Label", "cylinder", "bottle_label", (0, 0.12, 0), (0.078, 0.045, 0.078)),
        piece("Water", "cylinder", "water", (0, 0.1, 0), (0.068, 0.09, 0.068)),
    ]
    return pickup("Water bottle", {"type": "DrinkPickup", "pickupSound": "pickup"}, (0.12, 0.34, 0.12), (0, 0.16, 0),
                  parts)


# ---------------------------------------------------------------- gate, terminal, monitors

GATE_HALF = 2.6   # metres from the centre line to each post's axis
GATE_HEIGHT = 2.4
GATE_OPEN_SECONDS = 2.5
GATE_OPEN_DEGREES = 100


def gate_leaf(name, side):
    """A steel leaf hinged at its post; side -1 hangs on the left post and reaches right."""
    w = GATE_HALF - 0.2
    s = -side
    kids = [
        piece("FrameTop", "cube", "gate_steel", (s * w / 2, GATE_HEIGHT - 0.05, 0), (w, 0.08, 0.06)),
        piece("FrameBottom", "cube", "gate_steel", (s * w / 2, 0.12, 0), (w, 0.08, 0.06)),
        piece("FrameHinge", "cube", "gate_steel", (s * 0.04, GATE_HEIGHT / 2 + 0.04, 0), (0.08, GATE_HEIGHT - 0.1, 0.06)),
        piece("FrameLatch", "cube", "gate_steel", (s * (w - 0.04), GATE_HEIGHT / 2 + 0.04, 0),
              (0.08, GATE_HEIGHT - 0.1, 0.06)),
        piece("Stripe", "cube", "hazard", (s * w / 2, 1.2, -0.02), (w - 0.1, 0.3, 0.03)),
        strut("Brace", (s * 0.08, 0.18, 0.0), (s * (w - 0.08), GATE_HEIGHT - 0.1, 0.0), 0.05, "gate_steel", "cube"),
    ]
    bars = int(w / 0.22)
    for i in range(1, bars):
        kids.append(piece("Bar%d" % i, "cube", "gate_steel", (s * i * w / bars, GATE_HEIGHT / 2 + 0.04, 0),
                          (0.03, GATE_HEIGHT - 0.16, 0.03)))
    return obj(name, (side * GATE_HALF, 0, 0), components=[
        box_collider((s * w / 2, GATE_HEIGHT / 2, 0), (w, GATE_HEIGHT, 0.1))], children=kids)


def gate_open_clip():
    def turn(deg):
        q = euler(0, deg, 0)
        return r(q)
    curves = []
    for leaf, sign in (("LeafL", -1), ("LeafR", 1)):
        curves.append({"path": leaf, "property": "localRotation", "interpolation": "smooth", "keys": [
            {"time": 0.0, "value": turn(0)},
            {"time": 0.4, "value": turn(sign * 6)},
            {"time": GATE_OPEN_SECONDS, "value": turn(sign * GATE_OPEN_DEGREES)}]})
    return {"wrapMode": "ClampForever", "length": GATE_OPEN_SECONDS, "curves": curves}


def gate():
    posts = []
    for side in (-1, 1):
        x = side * (GATE_HALF + 0.2)
        posts += [piece("Post" + ("L" if side < 0 else "R"), "cube", "world/concrete", (x, 1.4, 0), (0.4, 2.8, 0.4)),
                  piece("Cap" + ("L" if side < 0 else "R"), "cube", "world/concrete", (x, 2.86, 0), (0.5, 0.12, 0.5)),
                  piece("Lamp" + ("L" if side < 0 else "R"), "sphere", "world/nav_red", (x, 3.0, 0), (0.14, 0.14, 0.14))]
    sign = piece("Sign", "cube", "hazard", (-GATE_HALF - 0.2, 2.1, -0.21), (0.36, 0.36, 0.02))
    return obj("Gate", components=[
        {"type": "Animation", "clip": "fps/gate_open", "clips": ["fps/gate_open"], "playAutomatically": False},
        box_collider((-GATE_HALF - 0.2, 1.4, 0), (0.4, 2.8, 0.4)),
        box_collider((GATE_HALF + 0.2, 1.4, 0), (0.4, 2.8, 0.4))],
        children=posts + [sign, gate_leaf("LeafL", -1), gate_leaf("LeafR", 1)])


def desk(width=1.4, depth=0.7):
    kids = [piece("Top", "cube", "desk_top", (0, 0.74, 0), (width, 0.04, depth))]
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        kids.append(piece("Leg%d" % i, "cube", "world/metal_dark", (x * (width / 2 - 0.05), 0.36, z * (depth / 2 - 0.05)),
                          (0.04, 0.72, 0.04)))
    return kids


def terminal():
    kids = desk() + [
        piece("Case", "cube", "terminal_case", (0, 0.98, 0.08), (0.46, 0.4, 0.42)),
        piece("Bezel", "cube", "terminal_case", (0, 1.0, -0.14), (0.44, 0.36, 0.04)),
        piece("Screen", "quad", "terminal_screen", (0, 1.0, -0.162), (0.36, 0.27, 1)),
        piece("Base", "cube", "terminal_case", (0, 0.78, 0.05), (0.3, 0.04, 0.3)),
        piece("Keyboard", "cube", "keyboard", (0, 0.775, -0.24), (0.46, 0.025, 0.16)),
        piece("Mouse", "sphere", "monitor_case", (0.32, 0.775, -0.22), (0.05, 0.025, 0.08)),
        piece("Light", "sphere", "world/nav_green", (0.18, 0.86, -0.162), (0.015, 0.015, 0.01)),
    ]
    return obj("Terminal", tag=tag("En11"), components=[box_collider((0, 0.6, 0), (1.4, 1.2, 0.7))], children=kids)


def monitors():
    kids = [piece("Stand", "cube", "world/metal_dark", (0, 0.9, 0.05), (0.1, 1.8, 0.1)),
            piece("Foot", "cube", "world/metal_dark", (0, 0.03, 0.05), (0.8, 0.06, 0.5)),
            piece("Arm", "cube", "world/metal_dark", (0, 1.5, 0.05), (1.2, 0.06, 0.06))]
    for i, (x, y) in enumerate([(-0.32, 1.72), (0.32, 1.72), (-0.32, 1.28), (0.32, 1.28)]):
        feed = "camera_feed1" if i % 2 == 0 else "camera_feed2"
        kids += [piece("Monitor%d" % (i + 1), "cube", "monitor_case", (x, y, 0.0), (0.6, 0.42, 0.14)),
                 piece("Feed%d" % (i + 1), "quad", feed, (x, y, -0.072), (0.52, 0.35, 1))]
    return obj("Monitors", components=[box_collider((0, 1.1, 0.0), (1.3, 2.2, 0.5))], children=kids)


def security_camera():
    """A wall-mounted camera on a bracket, tilted down; `View` is where the terminal's camera looks
    from, along the housing (+z of `View`)."""
    head = obj("Head", (0, -0.1, 0.32), euler(20, 0, 0), children=[
        piece("Housing", "cube", "terminal_case", (0, 0, 0), (0.16, 0.14, 0.36)),
        piece("Hood", "cube", "terminal_case", (0, 0.08, 0.04), (0.2, 0.02, 0.44)),
        piece("LensRing", "cylinder", "world/metal_dark", (0, 0, 0.185), (0.1, 0.012, 0.1), (90, 0, 0)),
        piece("Lens", "cylinder", "scope_glass", (0, 0, 0.192), (0.075, 0.004, 0.075), (90, 0, 0)),
        piece("Light", "sphere", "world/nav_red", (0.06, 0.045, 0.182), (0.02, 0.02, 0.01)),
        obj("View", (0, 0, 0.2)),
    ])
    kids = [piece("Plate", "cube", "world/metal_dark", (0, 0, 0), (0.16, 0.22, 0.03)),
            strut("Bracket", (0, 0, 0.0), (0, -0.08, 0.3), 0.04, "world/metal_dark", "cube"),
            head]
    return obj("SecurityCamera", children=kids)


# ---------------------------------------------------------------- parachute rig

def parachute_rig():
    """The player's canopy, lines and harness; the origin is the harness point."""
    harness = [
        piece("Pack", "cube", "harness", (0, -0.25, -0.2), (0.38, 0.5, 0.16)),
        piece("StrapL", "cube", "harness", (-0.12, -0.3, -0.05), (0.05, 0.6, 0.3)),
        piece("StrapR", "cube", "harness", (0.12, -0.3, -0.05), (0.05, 0.6, 0.3)),
        piece("ChestStrap", "cube", "harness", (0, -0.2, 0.1), (0.3, 0.05, 0.04)),
        strut("RiserL", (-0.15, 0.0, -0.05), (-0.2, 0.35, -0.05), 0.025, "harness", "cube"),
        strut("RiserR", (0.15, 0.0, -0.05), (0.2, 0.35, -0.05), 0.025, "harness", "cube"),
        piece("ToggleL", "cube", "world/nav_red", (-0.2, 0.37, -0.05), (0.04, 0.06, 0.04)),
        piece("ToggleR", "cube", "world/nav_red", (0.2, 0.37, -0.05), (0.04, 0.06, 0.04)),
    ]
    canopy = obj("Canopy", (0, 0.35, 0), children=soldier.parachute_parts(3.4))
    return obj("ParachuteRig", tag=tag("Parachute"), children=harness + [canopy])


# ---------------------------------------------------------------- cover and buildings

def barracks(w=9.0, d=4.6, h=2.8):
    kids = [
        piece("Walls", "cube", "world/plaster", (0, h / 2, 0), (w, h, d)),
        piece("Plinth", "cube", "world/concrete", (0, 0.15, 0), (w + 0.2, 0.3, d + 0.2)),
        piece("Roof", "cube", "roof_sheet", (0, h + 0.12, 0), (w + 0.6, 0.1, d + 0.8)),
        piece("RoofRidge", "cube", "roof_sheet", (0, h + 0.3, 0), (w + 0.6, 0.12, 0.6)),
        piece("Door", "cube", "world/door_wood", (0, 1.05, -d / 2 - 0.02), (1.0, 2.1, 0.06)),
        piece("Step", "cube", "world/concrete", (0, 0.1, -d / 2 - 0.4), (1.6, 0.2, 0.6)),
        piece("DoorLamp", "sphere", "world/headlight", (0, 2.35, -d / 2 - 0.06), (0.14, 0.1, 0.1)),
    ]
    for i, x in enumerate((-3.2, -1.8, 1.8, 3.2)):
        kids.append(piece("Window%d" % i, "cube", "world/window_dark", (x, 1.6, -d / 2 - 0.02), (0.9, 0.8, 0.06)))
        kids.append(piece("Shutter%d" % i, "cube", "world/wood_dark", (x, 2.05, -d / 2 - 0.05), (1.0, 0.1, 0.12)))
    return obj("Barracks", tag=tag("Buildings"), components=[box_collider((0, h / 2, 0), (w, h, d))], children=kids)


def guard_booth():
    kids = [
        piece("Base", "cube", "world/concrete", (0, 0.5, 0), (1.6, 1.0, 1.6)),
        piece("PostA", "cube", "world/metal_dark", (-0.75, 1.5, -0.75), (0.1, 1.0, 0.1)),
        piece("PostB", "cube", "world/metal_dark", (0.75, 1.5, -0.75), (0.1, 1.0, 0.1)),
        piece("PostC", "cube", "world/metal_dark", (-0.75, 1.5, 0.75), (0.1, 1.0, 0.1)),
        piece("PostD", "cube", "world/metal_dark", (0.75, 1.5, 0.75), (0.1, 1.0, 0.1)),
        piece("Glass", "cube", "world/glass", (0, 1.5, 0), (1.5, 1.0, 1.5)),
        piece("Roof", "cube", "world/concrete", (0, 2.07, 0), (1.9, 0.14, 1.9)),
        piece("Stripe", "cube", "hazard", (0, 0.9, -0.81), (1.6, 0.16, 0.02)),
    ]
    return obj("GuardBooth", tag=tag("Buildings"), components=[box_collider((0, 1.07, 0), (1.6, 2.14, 1.6))],
               children=kids)


def concrete_barrier():
    kids = [piece("Foot", "cube", "barrier", (0, 0.15, 0), (2.0, 0.3, 0.6)),
            piece("Wall", "cube", "barrier", (0, 0.52, 0), (2.0, 0.46, 0.32)),
            piece("Lip", "cube", "barrier", (0, 0.78, 0), (2.0, 0.06, 0.22)),
            piece("Stripe", "cube", "hazard", (0, 0.55, -0.165), (1.8, 0.12, 0.01))]
    return obj("Barrier", components=[box_collider((0, 0.4, 0), (2.0, 0.8, 0.6))], children=kids)


def crate_stack():
    def crate(name, pos, size, ry):
        return piece(name, "cube", "crate", pos, (size, size, size), (0, ry, 0))
    kids = [crate("CrateA", (0, 0.45, 0), 0.9, 0), crate("CrateB", (0.95, 0.45, 0.1), 0.9, 8),
            crate("CrateC", (0.45, 1.28, 0.05), 0.76, -12)]
    return obj("CrateStack", tag=tag("Wood"), components=[box_collider((0.48, 0.45, 0.05), (1.9, 0.9, 1.0)),
                                                          box_collider((0.45, 1.28, 0.05), (0.76, 0.76, 0.76))],
               children=kids)


def wall_segment(length=4.0, h=2.5):
    kids = [piece("Wall", "cube", "world/concrete", (0, h / 2, 0), (length, h, 0.3)),
            piece("Coping", "cube", "world/concrete", (0, h + 0.05, 0), (length + 0.05, 0.1, 0.4))]
    for i, x in enumerate((-length / 2 + 0.1, 0.0, length / 2 - 0.1)):
        kids.append(piece("WirePost%d" % i, "cube", "wire", (x, h + 0.35, 0), (0.04, 0.6, 0.04)))
    for k, y in enumerate((h + 0.25, h + 0.45, h + 0.62)):
        kids.append(piece("Wire%d" % k, "cylinder", "wire", (0, y, 0), (0.012, length / 2, 0.012), (0, 0, 90)))
    # Coiled wire along the top: short struts zigzagging round the line.
    n = int(length / 0.25)
    for i in range(n):
        x0 = -length / 2 + i * length / n
        x1 = x0 + length / n
        a0, a1 = i * 1.9, (i + 1) * 1.9
        p0 = (x0, h + 0.45 + 0.14 * math.sin(a0), 0.14 * math.cos(a0))
        p1 = (x1, h + 0.45 + 0.14 * math.sin(a1), 0.14 * math.cos(a1))
        kids.append(strut("Coil%d" % i, p0, p1, 0.01, "wire"))
    return obj("WallSegment", components=[box_collider((0, h / 2, 0), (length, h, 0.3))], children=kids)


def water(size=12.0, depth=2.0):
    """A still pool: its surface, a rim and a volume the walker swims in (tagged for water)."""
    kids = [piece("Surface", "plane", "water", (0, 0, 0), (size / 10, 1, size / 10)),
            piece("Floor", "cube", "world/rock_dark", (0, -depth - 0.05, 0), (size, 0.1, size))]
    for i, (x, z, sx, sz) in enumerate([(0, size / 2 + 0.2, size + 0.8, 0.4), (0, -size / 2 - 0.2, size + 0.8, 0.4),
                                         (size / 2 + 0.2, 0, 0.4, size), (-size / 2 - 0.2, 0, 0.4, size)]):
        kids.append(piece("Rim%d" % i, "cube", "pool_edge", (x, -depth / 2 + 0.1, z), (sx, depth + 0.2, sz)))
    return obj("Water", tag=tag("Water"), components=[box_collider((0, -depth / 2, 0), (size, depth, size), trigger=True)],
               children=kids)


# ---------------------------------------------------------------- the enemy soldier and his clips

# Clip files at the top of content/clips under the names the soldier's behaviour plays.
DEATH_CLIP = "death"
SOLDIER_CLIPS = ["idle", "walk", "run", "shoot", DEATH_CLIP]


def soldier_clips():
    """The rig's own poses under the first-person names; no clip events (the soldier's
    behaviour fires and steps on its own)."""
    rig = soldier.soldier_clips()
    picks = {"idle": "soldier/idle", "walk": "soldier/walk", "run": "soldier/run", "shoot": "soldier/fire_standing",
             DEATH_CLIP: "Daying_on_back"}
    out = {}
    for name, source in picks.items():
        c = dict(rig[source])
        c.pop("events", None)
        out[name] = c
    out["shoot"]["wrapMode"] = "Loop"
    return out


# The body's capsule stops at the collar so that a shot at the face or helmet meets the head
# volume first; the head volume rides on the Head part (its sphere is scaled by the part's
# largest axis, 0.23 m, so a radius of 0.7 reaches about 0.16 m and takes in the helmet).
BODY_CAPSULE_TOP_M = 1.5
HEAD_VOLUME_RADIUS = 0.7
HEAD_VOLUME_RAISE = 0.15


def find_part(o, name):
    if o.get("name") == name:
        return o
    for child in o.get("children", []):
        found = find_part(child, name)
        if found:
            return found
    return None


def fps_soldier():
    o = soldier.figure("Soldier", "rifle", soldier.stand(), [
        soldier.hit_volume(center_y=BODY_CAPSULE_TOP_M / 2, height=BODY_CAPSULE_TOP_M),
        {"type": "Animation", "clip": "idle", "clips": SOLDIER_CLIPS, "wrapMode": "Loop"}], hit_tag=tag("Flesh"))
    head = find_part(o, "Head")
    head["tag"] = tag("head")
    head["layer"] = WORLD_LAYER_ENEMY
    head["components"] += [{"type": "SphereCollider", "radius": HEAD_VOLUME_RADIUS, "center": [0, HEAD_VOLUME_RAISE, 0]},
                           {"type": "headshot"}]
    return o


# ---------------------------------------------------------------- skies

def sky(name, top, horizon, ground, fog, fog_start, fog_end, sun_rot, sun_color, sun_intensity, ambient_sky,
        ambient_ground, sun_size=2.0):
    return obj(name, components=[
        {"type": "RenderSettings", "ambientSkyColor": ambient_sky, "ambientGroundColor": ambient_ground,
         "ambientIntensity": 0.9, "fog": True, "fogMode": "Linear", "fogColor": fog,
         "fogStartDistance": fog_start, "fogEndDistance": fog_end, "skyTopColor": top,
         "skyHorizonColor": horizon, "skyGroundColor": ground, "sunSize": sun_size},
    ], children=[obj("Sun", rot=sun_rot, components=[
        {"type": "Light", "color": sun_color, "intensity": sun_intensity}])])


def skies():
    return {
        # The insertion at dawn: a low orange sun, cool sky, haze over the hills.
        "sky_dawn": sky("DawnSky", [0.22, 0.3, 0.5], [0.95, 0.66, 0.42], [0.42, 0.36, 0.3], [0.8, 0.62, 0.5],
                        60, 520, (12, 70, 0), [1.0, 0.72, 0.48], 1.0, [0.5, 0.48, 0.55], [0.4, 0.32, 0.26], 3.0),
        # The outpost at noon: deep blue, hard white sun.
        "sky_noon": sky("NoonSky", [0.16, 0.38, 0.74], [0.7, 0.8, 0.9], [0.5, 0.48, 0.4], [0.72, 0.78, 0.84],
                        120, 800, (62, -20, 0), [1.0, 0.98, 0.92], 1.25, [0.6, 0.65, 0.72], [0.42, 0.4, 0.34], 1.8),
        # The compound under an overcast dusk: grey-violet sky, weak sun, closer fog.
        "sky_dusk": sky("DuskSky", [0.2, 0.2, 0.3], [0.58, 0.52, 0.56], [0.3, 0.28, 0.27], [0.46, 0.44, 0.48],
                        40, 380, (8, -120, 0), [0.95, 0.6, 0.5], 0.7, [0.42, 0.42, 0.5], [0.3, 0.27, 0.25], 2.6),
    }


# ---------------------------------------------------------------- output

def templates():
    out = {
        "view_rifle": view_rifle(), "view_pistol": view_pistol(), "view_sniper": view_sniper(),
        "view_knife": view_knife(),
        "medkit": medkit(), "ammo_box": ammo_box(), "food_tin": food_tin(), "water_bottle": water_bottle(),
        "gate": gate(), "terminal": terminal(), "monitors": monitors(), "security_camera": security_camera(), "parachute_rig": parachute_rig(),
        "barracks": barracks(), "guard_booth": guard_booth(), "concrete_barrier": concrete_barrier(),
        "crate_stack": crate_stack(), "wall_segment": wall_segment(), "water": water(),
        "fps_soldier": fps_soldier(),
    }
    out.update(skies())
    return out


def build():
    for name, data in textures().items():
        write("textures/fps/" + name + ".json", data)
    for name, data in materials().items():
        write("materials/fps/" + name + ".json", data)
    write("clips/fps/gate_open.json", gate_open_clip())
    for name, data in soldier_clips().items():
        write("clips/" + name + ".json", data)
    for name, data in templates().items():
        write("templates/models/fps/" + name + ".json", data)

#!/usr/bin/env python3
"""Writes the playground's insertion and terminal scenes and the art they alone use.

insertion: a troop helicopter flies its route, turns onto "heli2" at the marker tagged "s7", the
jumper leaves the door over the drop volume, the parachute rig comes down on the landing zone and
the HUD takes over (or the skip button does it at once).
terminal: a guard room with a computer terminal; walking in and aiming at it raises the terminal
icon, pressing it shows the yard's four security cameras as a wall of monitors.

Run from the repository root: tools/sandbox/make_insertion_scenes.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def write(rel, data, compact=False):
    path = os.path.join(ROOT, "content", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            f.write(json.dumps(data, indent=2) + "\n")
        else:
            json.dump(data, f, indent=1)
            f.write("\n")


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def cube(name, pos, scale, material, rot=None, collider=True, **extra):
    comps = [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": [material]}]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rot, scale, comps, **extra)


def trigger(name, pos, size, behaviour, tag=None, extra_comps=(), id=None):
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": size}] + list(extra_comps) + [behaviour]
    o = obj(name, pos, comps=comps)
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    return o


def path(name, points):
    return obj(name + " path", comps=[{"type": "WaypointPath", "pathName": name}],
               children=[obj("%s %d" % (name, i + 1), p) for i, p in enumerate(points)])


def rect(anchor_min, anchor_max, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
         "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def image(name, anchor, pos, size, sprite, extra=(), **kw):
    return obj(name, comps=[rect(anchor, anchor, pos, size), {"type": "Image", "sprite": sprite}] + list(extra), **kw)


def text(name, anchor, pos, size, words, font=26, color=(0.95, 0.93, 0.85, 1)):
    return obj(name, comps=[rect(anchor, anchor, pos, size),
                            {"type": "Text", "text": words, "fontSize": font, "color": list(color),
                             "alignment": "MiddleCenter", "wordWrap": True, "raycastTarget": False}])


def canvas(name, children, order=0):
    return obj(name, comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                             "sortingOrder": order}], children=children)


def look(frm, to):
    """Euler angles (x pitch down, y heading) of a camera at frm looking at to."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    heading = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(heading, 2), 0]


# ---------------------------------------------------------------- art shared by both scenes

def textures():
    ink = [0.09, 0.098, 0.059, 0.7]
    cream = [0.945, 0.898, 0.741, 1.0]
    olive = [0.173, 0.196, 0.098, 1.0]
    write("textures/level/skip_btn.json", {
        "width": 256, "height": 112, "wrap": "Clamp", "filter": "Bilinear", "layers": [
            {"type": "roundedRect", "rect": [0.02, 0.0, 0.96, 0.94], "radius": 0.2, "color": [0, 0, 0, 0.45],
             "softness": 0.06},
            {"type": "roundedRect", "rect": [0.02, 0.06, 0.96, 0.9], "radius": 0.2, "color": olive},
            {"type": "roundedRect", "rect": [0.05, 0.13, 0.9, 0.76], "radius": 0.16, "color": [0.42, 0.45, 0.24, 1]},
            {"type": "gradient", "from": [0.65, 0.65, 0.65, 1], "to": [1, 1, 1, 1], "direction": "vertical",
             "blend": "multiply"},
            {"type": "text", "text": "SKIP \u25b6\u25b6", "size": 0.42, "center": [0.505, 0.48], "color": ink, "bold": True},
            {"type": "text", "text": "SKIP \u25b6\u25b6", "size": 0.42, "center": [0.5, 0.5], "color": cream, "bold": True}]},
        compact=True)
    write("textures/level/radar.json", {
        "width": 256, "height": 256, "wrap": "Clamp", "filter": "Bilinear", "layers": [
            {"type": "circle", "center": [0.5, 0.48], "radius": 0.49, "color": [0, 0, 0, 0.45], "softness": 0.05},
            {"type": "circle", "center": [0.5, 0.5], "radius": 0.47, "color": [0.05, 0.16, 0.08, 0.92]},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.46, "width": 0.025, "color": [0.55, 0.6, 0.36, 1]},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.31, "width": 0.008, "color": [0.3, 0.85, 0.4, 0.55]},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.16, "width": 0.008, "color": [0.3, 0.85, 0.4, 0.55]},
            {"type": "crosshair", "center": [0.5, 0.5], "length": 0.44, "thickness": 0.006, "gap": 0.0,
             "color": [0.3, 0.85, 0.4, 0.45]},
            {"type": "circle", "center": [0.5, 0.5], "radius": 0.025, "color": [0.9, 0.95, 0.6, 1]},
            {"type": "circle", "center": [0.66, 0.64], "radius": 0.02, "color": [0.95, 0.25, 0.2, 1]},
            {"type": "circle", "center": [0.34, 0.7], "radius": 0.02, "color": [0.95, 0.25, 0.2, 1]},
            {"type": "circle", "center": [0.61, 0.33], "radius": 0.02, "color": [0.95, 0.25, 0.2, 1]},
            {"type": "text", "text": "N", "size": 0.09, "center": [0.5, 0.9], "color": cream, "bold": True}]},
        compact=True)
    write("textures/level/fire_btn.json", {
        "width": 192, "height": 192, "wrap": "Clamp", "filter": "Bilinear", "layers": [
            {"type": "circle", "center": [0.5, 0.47], "radius": 0.47, "color": [0, 0, 0, 0.4], "softness": 0.06},
            {"type": "circle", "center": [0.5, 0.5], "radius": 0.45, "color": [0.55, 0.12, 0.08, 0.9]},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.41, "width": 0.025, "color": [0.83, 0.75, 0.54, 0.9]},
            {"type": "crosshair", "center": [0.5, 0.5], "length": 0.25, "thickness": 0.04, "gap": 0.08, "color": cream},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.15, "width": 0.03, "color": cream}]},
        compact=True)
    write("textures/level/stick_base.json", {
        "width": 192, "height": 192, "wrap": "Clamp", "filter": "Bilinear", "layers": [
            {"type": "circle", "center": [0.5, 0.5], "radius": 0.47, "color": [0.1, 0.1, 0.08, 0.35]},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.45, "width": 0.03, "color": [0.83, 0.75, 0.54, 0.75]},
            {"type": "circle", "center": [0.5, 0.5], "radius": 0.2, "color": [0.83, 0.75, 0.54, 0.85]},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.2, "width": 0.03, "color": [0.09, 0.1, 0.06, 0.6]}]},
        compact=True)
    write("textures/level/terminal_icon.json", {
        "width": 192, "height": 192, "wrap": "Clamp", "filter": "Bilinear", "layers": [
            {"type": "circle", "center": [0.5, 0.47], "radius": 0.47, "color": [0, 0, 0, 0.45], "softness": 0.06},
            {"type": "circle", "center": [0.5, 0.5], "radius": 0.45, "color": olive},
            {"type": "ring", "center": [0.5, 0.5], "radius": 0.41, "width": 0.025, "color": [0.83, 0.75, 0.54, 0.9]},
            {"type": "roundedRect", "rect": [0.25, 0.36, 0.5, 0.36], "radius": 0.04, "color": cream},
            {"type": "roundedRect", "rect": [0.29, 0.41, 0.42, 0.27], "radius": 0.02, "color": [0.12, 0.45, 0.22, 1]},
            {"type": "roundedRect", "rect": [0.44, 0.27, 0.12, 0.1], "radius": 0.0, "color": cream},
            {"type": "roundedRect", "rect": [0.34, 0.24, 0.32, 0.05], "radius": 0.02, "color": cream},
            {"type": "text", "text": "USE", "size": 0.13, "center": [0.5, 0.14], "color": cream, "bold": True}]},
        compact=True)
    write("textures/level/crosshair.json", {
        "width": 64, "height": 64, "wrap": "Clamp", "filter": "Bilinear", "layers": [
            {"type": "crosshair", "center": [0.5, 0.5], "length": 0.42, "thickness": 0.09, "gap": 0.14,
             "color": [0, 0, 0, 0.5]},
            {"type": "crosshair", "center": [0.5, 0.5], "length": 0.4, "thickness": 0.05, "gap": 0.15,
             "color": cream, "dot": True}]},
        compact=True)
    write("materials/level/screen_glow.json", {"kind": "Unlit", "color": [0.22, 0.78, 0.42, 1]})
    write("materials/level/screen_dim.json", {"kind": "Unlit", "color": [0.08, 0.22, 0.14, 1]})


def camera_controller():
    # The insertion camera holds on the helicopter's approach, then, once told to "go", pans down
    # with the jump to the landing zone.
    at = [12, 3.5, -21]
    approach = look(at, [-60, 32, 0])
    drop = look(at, [-30, 28, 0])
    landing = look(at, [-4, 3, -2])
    write("clips/level/insertion_camera_hold.json", {
        "length": 1, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "localRotation", "interpolation": "linear",
             "keys": [{"time": 0, "value": approach}, {"time": 1, "value": approach}]}]}, compact=True)
    write("clips/level/insertion_camera_follow.json", {
        "length": 16, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "localRotation", "interpolation": "smooth",
             "keys": [{"time": 0, "value": approach}, {"time": 5, "value": drop},
                      {"time": 16, "value": landing}]}]}, compact=True)
    write("animators/insertion_camera.json", {
        "parameters": [{"name": "go", "type": "bool", "default": False}],
        "defaultState": "Hold",
        "states": [{"name": "Hold", "clip": "level/insertion_camera_hold"},
                   {"name": "Follow", "clip": "level/insertion_camera_follow"}],
        "transitions": [{"from": "Hold", "to": "Follow", "duration": 0.5,
                         "conditions": [{"parameter": "go", "mode": "if"}]}]}, compact=True)
    # The jumper steps out of the door and drops away under the cabin, shrinking into the rig
    # that takes over below.
    write("clips/level/soldier_jump.json", {
        "length": 2.9, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "localPosition", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [1.0, -1.05, -0.2]}, {"time": 0.5, "value": [1.9, -0.9, -0.2]},
                      {"time": 1.6, "value": [3.2, -4.5, -1.5]}, {"time": 2.9, "value": [4.0, -7.0, -3.0]}]},
            {"path": "", "property": "localRotation", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [0, 90, 0]}, {"time": 0.5, "value": [12, 90, 0]},
                      {"time": 1.6, "value": [38, 90, 0]}, {"time": 2.9, "value": [20, 90, 0]}]},
            {"path": "", "property": "localScale", "interpolation": "linear",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2.6, "value": [1, 1, 1]},
                      {"time": 2.9, "value": [0.01, 0.01, 0.01]}]}]}, compact=True)
    write("animators/insertion_jump.json", {
        "parameters": [], "defaultState": "Jump",
        "states": [{"name": "Jump", "clip": "level/soldier_jump"}], "transitions": []}, compact=True)
    # The rider moves up from the back of the cabin to sit in the door.
    write("clips/level/rider_to_door.json", {
        "length": 1.4, "wrapMode": "ClampForever", "curves": [
            {"path": "", "property": "localPosition", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [0.1, -1.0, -1.4]}, {"time": 0.8, "value": [0.6, -1.0, -0.8]},
                      {"time": 1.4, "value": [0.95, -1.0, -0.2]}]}]}, compact=True)
    write("animators/insertion_rider.json", {
        "parameters": [], "defaultState": "To door",
        "states": [{"name": "To door", "clip": "level/rider_to_door"}], "transitions": []}, compact=True)
    return at, approach


# ---------------------------------------------------------------- the insertion

def insertion():
    cam_at, cam_rot = camera_controller()
    heli_speed = 9
    objects = [
        obj("Main Camera", cam_at, cam_rot, tag="MainCamera", id="maincam", comps=[
            {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.2, "farClipPlane": 1200},
            # The cabin's ears are in use while the soldier rides; the landing hands them back.
            {"type": "AudioListener", "enabled": False},
            {"type": "Animator", "controller": "insertion_camera"}]),
        obj("Sun", rot=[48, 35, 0], comps=[{"type": "Light", "intensity": 1.15}]),
        {"template": "models/desert_sky", "name": "Sky"},
        {"template": "models/terrain", "name": "Terrain", "position": [-200.0, 0.0, -200.0]},
        {"template": "models/helipad", "name": "Landing pad", "position": [-2, 0.02, -2]},
        {"template": "models/sandbag_nest", "name": "Sandbags", "position": [6, 0, 6]},
        {"template": "models/bunker", "name": "Bunker", "position": [14, 0, -10], "rotation": [0, -30, 0]},
        {"template": "models/dry_tree", "name": "Tree", "position": [-14, 0, 10]},
        {"template": "models/dry_tree_small", "name": "Tree", "position": [10, 0, 16]},
        {"template": "models/rock_large", "name": "Rock", "position": [-20, 0, -14]},
        path("heli1", [[-110, 34, -14], [-85, 33, -6], [-60, 32, 0]]),
        path("heli2", [[-60, 32, 0], [40, 34, 4], [160, 46, 40], [400, 60, 120]]),
        # The volume the helicopter starts in: the rider moves to the door 4 s after take-off.
        trigger("Climb zone", [-110, 34, -14], [8, 8, 8], {"type": "helitrgr", "soldClmb": "#rider"}),
        # The marker where the route changes, and the drop volume on the new route.
        trigger("Route marker s7", [-60, 32, 0], [3, 3, 3], {"type": "Rigidbody", "useGravity": False,
                                                              "isKinematic": False, "constraints": 126},
                tag="s7"),
    ]
    # The helicopter: its mover, the rotor's sound, the cabin's ears, the route sensor and the
    # two soldiers who take turns at the door.
    heli = {"template": "models/transport_heli", "name": "Insertion heli", "id": "heli",
            "position": [-110, 34, -14], "rotation": [0, 72, 0],
            "components": [
                {"type": "WaypointMover", "pathName": "heli1", "speed": heli_speed, "turnSpeed": 40},
                {"type": "AudioSource", "clip": "heli_flyby", "loop": True, "volume": 0.7}],
            "children": [
                obj("Cabin ears", [0, 0, 0], comps=[{"type": "AudioListener"}]),
                obj("Route sensor", [0, 0, 0], comps=[
                    {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.2, 4.6]},
                    {"type": "Rigidbody", "useGravity": False, "constraints": 126},
                    {"type": "ChangWaypointHeli", "camAnim": "#maincam", "sold": "#rider", "sold2": "#jumper"}]),
                {"template": "models/soldier_seated", "name": "Rider", "id": "rider", "tag": "Untagged",
                 "position": [0.1, -1.0, -1.4], "rotation": [0, 90, 0],
                 "components": [{"type": "Animator", "controller": "insertion_rider", "enabled": False}]},
                {"template": "models/soldier_rifle", "name": "Jumper", "id": "jumper", "tag": "Untagged",
                 "position": [1.0, -1.05, -0.2], "rotation": [0, 90, 0], "active": False,
                 "components": [{"type": "Animator", "controller": "insertion_jump", "enabled": False}]},
            ]}
    objects.append(heli)
    objects.append(trigger("Drop zone", [-32, 32, 0], [4, 6, 10],
                           {"type": "soldier_Drop_trig", "para": "#rig", "Heli": "#heli", "soldierJmp": "#jumper",
                            "Instructions": "#instructions"},
                           extra_comps=[{"type": "AudioSource", "clip": "radio_affirm", "enabled": False}]))
    # The rig that comes down: a paratrooper under his canopy, tagged for the landing zone.
    objects.append(path("descent", [[-12, 25, -4], [-7, 12, -3], [-2, 0.25, -2]]))
    objects.append({"template": "models/paratrooper", "name": "Parachute rig", "id": "rig", "tag": "parachute",
                    "layer": 0, "position": [-12, 25, -4], "rotation": [0, 60, 0], "active": False,
                    "components": [{"type": "Rigidbody", "useGravity": False, "constraints": 126},
                                   {"type": "WaypointMover", "pathName": "descent", "speed": 2.6,
                                    "faceAlongPath": False}]})
    objects.append({"template": "models/parachute", "name": "Empty canopy", "id": "canopy", "active": False,
                    "position": [2.5, 0.0, -6.5], "rotation": [4, 30, 0], "scale": [1.4, 0.1, 1.6]})
    objects.append(trigger("Landing zone", [-2, 1, -2], [6, 2, 6],
                           {"type": "PARACHUTEtRG", "radar": "#radar", "Instructions": "#instructions",
                            "parachut": "#rig", "tools": "#tools", "tapBtn": "#skip", "paraKhali": "#canopy",
                            "fullG": "#hud", "MainCamAudListnr": "#maincam", "Heli": "#heli"}))
    objects.append(canvas("Insertion canvas", [
        obj("Instructions", id="instructions", comps=[
            rect([0.5, 1], [0.5, 1], [0, -20], [560, 170], [0.5, 1]),
            {"type": "Image", "sprite": "instructionBG"}], children=[
            text("Words", [0.5, 0.5], [0, -22], [480, 100],
                 "Stand by for the drop. You land by the pad:\nclear the compound once you are down.",
                 font=22, color=(0.17, 0.2, 0.1, 1))]),
        image("Skip", [1, 0], [-110, 70], [170, 74], "level/skip_btn", id="skip",
              extra=[{"type": "Button", "onClick": [{"target": "Landing zone", "method": "parachuteSkip"}]}]),
        obj("HUD", id="hud", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])], children=[
            image("Radar", [0, 1], [100, -100], [170, 170], "level/radar", id="radar", active=False),
            obj("Controls", id="tools", active=False, comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])], children=[
                image("Stick", [0, 0], [130, 130], [190, 190], "level/stick_base"),
                image("Fire", [1, 0], [-120, 150], [150, 150], "level/fire_btn")])]),
    ]))
    write("scenes/sandbox/insertion.json", {"objects": objects})


# ---------------------------------------------------------------- the terminal

def terminal():
    wall = "world/plaster"
    objects = [
        obj("Sun", rot=[48, 35, 0], comps=[{"type": "Light", "intensity": 1.1}]),
        {"template": "models/desert_sky", "name": "Sky"},
        {"template": "models/terrain", "name": "Terrain", "position": [-200.0, 0.0, -200.0]},
        # The guard room: floor, three walls, a roof and a doorway to the south.
        cube("Floor", [0, 0.05, 0], [8, 0.1, 8], "world/concrete"),
        cube("Wall north", [0, 1.6, 4], [8, 3.2, 0.2], wall),
        cube("Wall west", [-4, 1.6, 0], [0.2, 3.2, 8], wall),
        cube("Wall east", [4, 1.6, 0], [0.2, 3.2, 8], wall),
        cube("Wall south left", [-2.6, 1.6, -4], [2.8, 3.2, 0.2], wall),
        cube("Wall south right", [2.6, 1.6, -4], [2.8, 3.2, 0.2], wall),
        cube("Lintel", [0, 2.85, -4], [2.4, 0.7, 0.2], wall),
        cube("Roof", [0, 3.25, 0], [8.4, 0.1, 8.4], "world/plaster_dark"),
        obj("Lamp", [0, 3.0, 0], rot=[90, 0, 0], comps=[{"type": "Light", "intensity": 0.5}]),
        # The desk and the terminal on it, tagged for the use ray.
        cube("Desk", [0, 0.75, 3.2], [2.4, 0.08, 1.0], "world/wood_dark"),
        cube("Desk leg", [-1.1, 0.37, 3.2], [0.08, 0.74, 0.9], "world/metal_dark", collider=False),
        cube("Desk leg", [1.1, 0.37, 3.2], [0.08, 0.74, 0.9], "world/metal_dark", collider=False),
        obj("Terminal", [0, 0.79, 3.35], tag="En11", children=[
            cube("Monitor case", [0, 0.42, 0], [0.86, 0.6, 0.12], "world/metal_dark", tag="En11"),
            cube("Screen", [0, 0.44, -0.065], [0.74, 0.48, 0.01], "level/screen_glow", collider=False),
            cube("Stand", [0, 0.08, 0.02], [0.1, 0.16, 0.1], "world/metal_dark", collider=False),
            cube("Keyboard", [0, 0.02, -0.35], [0.6, 0.03, 0.2], "world/metal_light", collider=False)]),
        # Monitors on the wall above the desk, dark until the feed is up.
        cube("Wall monitor", [-1.2, 2.2, 3.85], [1.0, 0.62, 0.1], "level/screen_dim", collider=False),
        cube("Wall monitor", [0, 2.2, 3.85], [1.0, 0.62, 0.1], "level/screen_dim", collider=False),
        cube("Wall monitor", [1.2, 2.2, 3.85], [1.0, 0.62, 0.1], "level/screen_dim", collider=False),
        trigger("Terminal zone", [0, 1, 2.2], [3, 2, 2.4], id="zone", behaviour=
                {"type": "Computer", "canvs": "#canvas", "weaponCam": "#weaponcam", "cameras": "#rig",
                 "compIcon": "#icon"}),
        # The yard the security cameras watch, north of the room.
        {"template": "models/container_olive", "name": "Container", "position": [-8, 0, 26], "rotation": [0, 20, 0]},
        {"template": "models/container_rust", "name": "Container", "position": [9, 0, 30], "rotation": [0, -70, 0]},
        {"template": "models/army_jeep", "name": "Jeep", "position": [2, 0, 22], "rotation": [0, 140, 0]},
        {"template": "models/watchtower", "name": "Tower", "position": [-14, 0, 38]},
        {"template": "models/sandbag_nest", "name": "Nest", "position": [12, 0, 18]},
        {"template": "models/oil_drum_rust", "name": "Drum", "position": [5, 0, 27]},
        {"template": "models/oil_drum_olive", "name": "Drum", "position": [5.8, 0, 27.4]},
        {"template": "models/soldier_rifle", "name": "Guard", "position": [-2, 0, 28], "rotation": [0, 200, 0]},
        {"template": "models/soldier_rifle", "name": "Guard", "position": [10, 0, 20], "rotation": [0, 250, 0]},
        {"template": "models/truck", "name": "Truck", "position": [-6, 0, 44], "rotation": [0, 90, 0]},
    ]
    feeds = []
    views = [([-16, 9, 14], [0, 0, 30]), ([16, 8, 16], [2, 0, 26]), ([0, 12, 50], [0, 0, 28]),
             ([22, 6, 40], [0, 1, 28])]
    for i, (at, target) in enumerate(views):
        feeds.append(obj("Camera %d" % (i + 1), at, look(at, target), comps=[
            {"type": "Camera", "fieldOfView": 58, "depth": -2, "nearClipPlane": 0.3, "farClipPlane": 1200,
             "rect": [0.5 * (i % 2) + 0.005, 0.5 * (1 - i // 2) + 0.005, 0.49, 0.49]}]))
    objects.append(obj("Security cameras", id="rig", active=False, children=feeds + [
        canvas("Feed labels", [
            text("CAM %d" % (i + 1), [0.5 * (i % 2), 1 - 0.5 * (i // 2)], [110, -22], [200, 30],
                 "CAM %d  \u25cf REC" % (i + 1), font=18, color=(0.9, 0.25, 0.2, 1)) for i in range(4)], order=5)]))
    # The player: the first-person kit's walker and look, and a use ray for the terminal.
    objects.append(obj("Player", [0, 0.15, -7], tag="Player", layer=8, comps=[
        {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "InputControl"},
        {"type": "FPSWalker", "leanObj": "Player/Head"},
        {"type": "Footsteps", "dirtSteps": ["footstep"], "dirtStepVol": 0.3},
        {"type": "TerminalUseRay", "terminal": "#zone"}], children=[
        obj("Head", [0, 1.68, 0], children=[
            obj("Main Camera", tag="MainCamera", comps=[
                {"type": "Camera", "fieldOfView": 62, "depth": -1, "nearClipPlane": 0.05, "farClipPlane": 800,
                 "cullingMask": 3221225471},
                {"type": "AudioListener"}, {"type": "SmoothMouseLook"}], children=[
                obj("Weapon camera", id="weaponcam", comps=[
                    {"type": "Camera", "fieldOfView": 50, "depth": 0, "clearFlags": "Depth",
                     "nearClipPlane": 0.02, "farClipPlane": 5, "cullingMask": 1073741824}])])])]))
    # The first-person touch controls, with a gap in the middle for the terminal's icon.
    objects.append(obj("Touch layout", comps=[
        {"type": "TouchJoystick", "controlName": "Joystick0", "area": [0, 0, 0.4, 0.65], "restCentre": [0.14, 0.27],
         "radiusRatio": 0.1, "label": "MOVE"},
        {"type": "TouchPad", "controlName": "Touchpad0", "area": [0.58, 0, 0.42, 1], "sensitivity": 0.1,
         "label": "DRAG TO LOOK"}]))
    objects.append(canvas("Gameplay canvas", [
        image("Crosshair", [0.5, 0.5], [0, 0], [40, 40], "level/crosshair", id="canvas"),
        image("Terminal icon", [0.49, 0], [0, 150], [120, 120], "level/terminal_icon", id="icon", active=False,
              extra=[{"type": "Button", "onClick": [{"target": "Terminal zone", "method": "ComputerClick"}]}]),
    ]))
    write("scenes/sandbox/terminal.json", {"objects": objects})


if __name__ == "__main__":
    textures()
    insertion()
    terminal()

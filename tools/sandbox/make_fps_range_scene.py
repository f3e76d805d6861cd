#!/usr/bin/env python3
# Writes the first-person range played as a level: content/scenes/sandbox/fpsrange.json and the
# templates and textures it adds. It takes the firing range's ground, props, pickups and weapons
# (content/scenes/sandbox/range.json, written by make_range_scene.py) and puts the game's own
# first-person player on it: vitals with their HUD texts, the crosshair and pickup reticles, a
# camera that trails the body and kicks, soldiers counted for the level, and the pause,
# game-over and level-complete dialogs with their buttons. Run from the repository root.
import copy
import json
import os
import sys

# The canvas helpers (rectangles, elements, images) are the menus' own.
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "fps"))
from make_menus import el, image, rect, stretch  # noqa: E402

SCENE = "content/scenes/sandbox/fpsrange.json"
TPL = "content/templates/fpsrange"
TEX = "content/textures/fpsrange"
REF = [1280, 720]
RIG = "Camera rig/Main Camera"


def load_range():
    with open("content/scenes/sandbox/range.json") as f:
        return json.load(f)["objects"]


def button(name, r, sprite, method):
    return el(name, [r, image(sprite), {"type": "Button", "onClick": [{"target": "Player", "method": method}]}])


def dialog(name, panel_sprite, buttons):
    # A dimmed screen, the dialog's panel, and its round buttons in a row along the panel's foot.
    xs = {1: [0], 2: [-80, 80], 3: [-150, 0, 150]}[len(buttons)]
    row = [button(label, rect((0.5, 0.5), (x, -95), (112, 112)), sprite, method)
           for x, (label, sprite, method) in zip(xs, buttons)]
    panel = el(name + " panel", [rect((0.5, 0.5), (0, 20), (540, 382)), image(panel_sprite, raycast=False)])
    return el(name, [stretch()], [el(name + " dim", [stretch(), image(None, [0, 0, 0, 0.55])]), panel] + row,
              active=False)


def canvas():
    controls = el("Controls", [stretch()], [
        button("Pause button", rect((0, 1), (24, -24), (86, 86), pivot=(0, 1)), "ui/btn_pause", "paused"),
    ])
    pause = dialog("Pause dialog", "ui/dialog_pause", [
        ("Resume", "ui/btn_resume", "paused"), ("Restart", "ui/btn_restart", "RestartBtn"),
        ("Menu", "ui/btn_menu", "mainMenu")])
    over = dialog("Game over dialog", "ui/dialog_failed", [
        ("Restart", "ui/btn_restart", "RestartBtn"), ("Menu", "ui/btn_menu", "mainMenu")])
    complete = dialog("Level complete dialog", "ui/dialog_complete", [
        ("Next", "ui/btn_next", "Next"), ("Restart", "ui/btn_restart", "RestartBtn"), ("Menu", "ui/btn_menu", "mainMenu")])
    return el("HUD canvas", [{"type": "Canvas", "referenceResolution": REF, "matchWidthOrHeight": 0.5, "sortingOrder": 5}],
              [controls, pause, over, complete])


def hud_text(name, showing, prefix, y, number):
    # A vital's number with a drop shadow: the root's text takes the warning colours, the child's
    # is the shadow a little below and to the right of it. The player spawns the copy at the
    # origin (the screen's lower left corner), so the texts sit by their pixel offsets.
    colour = [0.95, 0.93, 0.85, 1]
    def gui(c, dx, dy):
        return {"type": "GUIText", "fontSize": 28, "fontStyle": "Bold", "color": c, "anchor": "LowerLeft",
                "pixelOffset": [28 + dx, y + dy]}
    return {"name": name,
            "components": [gui(colour, 0, 0),
                           {"type": "HudText", "showing": showing, "prefix": prefix, "textColor": colour, number: 100}],
            "children": [{"name": name + " shadow", "position": [0, 0, -0.5],
                          "components": [gui([0, 0, 0, 0.7], 2, -2),
                                         {"type": "HudText", "showing": showing, "prefix": prefix,
                                          "textColor": [0, 0, 0, 0.7]}]}]}


def templates():
    os.makedirs(TPL, exist_ok=True)
    out = {
        "health_hud": hud_text("Health HUD", "health", "HEALTH  ", 104, "healthGui"),
        "hunger_hud": hud_text("Hunger HUD", "hunger", "HUNGER  ", 66, "hungerGui"),
        "thirst_hud": hud_text("Thirst HUD", "thirst", "THIRST  ", 28, "thirstGui"),
        "crosshair": {"name": "Crosshair", "scale": [0, 0, 1],
                      "components": [{"type": "GUITexture", "pixelInset": [-24, -24, 48, 48]}]},
        "help_text": {"name": "Help text", "children": [{
            "name": "Help lines", "position": [0.985, 0.975, 1],
            "components": [{"type": "GUIText", "fontSize": 17, "anchor": "UpperRight", "alignment": "UpperRight",
                            "color": [0.95, 0.93, 0.85, 0.85],
                            "text": "WASD move  -  mouse look  -  click fire  -  right click zoom\n"
                                    "F use  -  T bullet time  -  R reload  -  Esc pause\n"
                                    "Bring down the three soldiers down range - keep off the burning ground"}]}]},
    }
    for name, obj in out.items():
        with open(f"{TPL}/{name}.json", "w") as f:
            json.dump(obj, f, indent=1)


def reticle_textures():
    os.makedirs(TEX, exist_ok=True)
    white = [1, 1, 1, 1]
    shade = [0, 0, 0, 0.6]
    aim = [{"type": "crosshair", "length": 0.42, "thickness": 0.09, "gap": 0.14, "color": shade},
           {"type": "crosshair", "length": 0.4, "thickness": 0.05, "gap": 0.15, "color": white, "dot": True}]
    use = [{"type": "ring", "center": [0.5, 0.5], "radius": 0.34, "width": 0.12, "color": shade},
           {"type": "ring", "center": [0.5, 0.5], "radius": 0.34, "width": 0.07, "color": [1, 0.86, 0.35, 1]},
           {"type": "circle", "center": [0.5, 0.5], "radius": 0.07, "color": [1, 0.86, 0.35, 1]}]
    swap = use[:2] + [{"type": "text", "text": "<>", "size": 0.3, "center": [0.5, 0.5], "color": [1, 0.86, 0.35, 1], "bold": True}]
    full = [{"type": "ring", "center": [0.5, 0.5], "radius": 0.34, "width": 0.07, "color": [0.9, 0.25, 0.2, 1]},
            {"type": "text", "text": "X", "size": 0.34, "center": [0.5, 0.5], "color": [0.9, 0.25, 0.2, 1], "bold": True}]
    # The pain flash tints the screen's edges and leaves the middle clear.
    vignette = [{"type": "ring", "center": [0.5, 0.5], "radius": r, "width": w, "softness": 0.06, "color": [1, 1, 1, a]}
                for r, w, a in ((0.5, 0.1, 0.15), (0.6, 0.12, 0.3), (0.72, 0.14, 0.45), (0.95, 0.36, 0.6))]
    with open(f"{TEX}/pain_vignette.json", "w") as f:
        json.dump({"width": 128, "height": 128, "wrap": "Clamp", "filter": "Bilinear",
                   "layers": [{"type": "fill", "color": [1, 1, 1, 0]}] + vignette}, f, indent=1)
    for name, layers in {"reticle_aim": aim, "reticle_use": use, "reticle_swap": swap, "reticle_full": full}.items():
        with open(f"{TEX}/{name}.json", "w") as f:
            json.dump({"width": 64, "height": 64, "wrap": "Clamp", "filter": "Bilinear",
                       "layers": [{"type": "fill", "color": [1, 1, 1, 0]}] + layers}, f, indent=1)


def soldier(name, pos, heading, shoots=False):
    # One object tagged "Flesh" per soldier (its body, which the bullets strike), so the level's
    # count is the number of soldiers.
    comps = [{"type": "CharacterDamage", "hitPoints": 120 if shoots else 60, "countsAsSoldier": True,
              "dieClip": "Daying_on_back", "removeBodyAfter": 0}]
    children = [{"template": "models/soldier_rifle", "name": "Body", "tag": "Flesh", "layer": 9}]
    if shoots:
        comps = [{"type": "RangeSoldier", "attackRange": 45, "fireInterval": 2.2}] + comps + [
            {"type": "NPCAttack", "damage": 6, "damageSpread": 2, "inaccuracyPerMetre": 0.035, "fireSnd": "enemy_rifle",
             "muzzleFlash": {"template": "effects/muzzle_flash"}, "muzzle": f"{name}/Muzzle"}]
        children.append({"name": "Muzzle", "position": [0.2, 1.35, 0.7]})
    return {"name": name, "layer": 9, "position": pos, "rotation": [0, heading, 0], "components": comps,
            "children": children}


def player_and_camera(range_player):
    feet = range_player["position"]
    head = range_player["children"][0]
    range_camera = head["children"][0]
    # The weapons, their camera and their paths move from the player's head to the camera rig.
    weapons_text = json.dumps(range_camera["children"]).replace("Player/Head/Main Camera", RIG)
    camera_children = json.loads(weapons_text)
    player = {
        "name": "Player", "tag": "Player", "layer": 8, "position": feet,
        "components": [
            {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "InputControl"},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "FPSPlayer",
             "usePlayerHunger": True, "hungerPoints": 78, "hungerInterval": 2, "usePlayerThirst": True, "thirstPoints": 40,
             "painFadeObj": {"template": "range/pain_fade"}, "painTexture": "fpsrange/pain_vignette", "levelLoadFadeObj": {"template": "range/level_fade"},
             "healthGuiObj": {"template": "fpsrange/health_hud"}, "hungerGuiObj": {"template": "fpsrange/hunger_hud"},
             "thirstGuiObj": {"template": "fpsrange/thirst_hud"}, "helpGuiObj": {"template": "fpsrange/help_text"},
             "CrosshairGuiObj": {"template": "fpsrange/crosshair"},
             "aimingReticle": "fpsrange/reticle_aim", "pickupReticle": "fpsrange/reticle_use",
             "swapReticle": "fpsrange/reticle_swap", "noPickupReticle": "fpsrange/reticle_full",
             "rayMask": ["Default", "Enemy", "Terrain"], "aud": "button_click",
             "weaponObj": f"{RIG}/Weapons", "WeaponBehaviorComponent": f"{RIG}/Weapons/Rifle",
             "children": ["Camera rig"],
             "pauseDailog": "HUD canvas/Pause dialog", "controlDailog": "HUD canvas/Controls",
             "gameOverDialog": "HUD canvas/Game over dialog", "levelCompleteDialog": "HUD canvas/Level complete dialog"},
            {"type": "FPSWalker"},
            {"type": "Ironsights", "gunObj": f"{RIG}/Weapons", "weaponCamObj": f"{RIG}/Weapon Camera", "defaultFov": 65},
            {"type": "Footsteps", "dirtSteps": ["footstep"], "dirtStepVol": 0.3},
            {"type": "WorldRecenter"},
        ],
    }
    camera = copy.deepcopy(range_camera)
    camera["components"] = [c for c in camera["components"] if c["type"] != "SmoothMouseLook"] + [
        {"type": "CameraKick", "playerObj": "Player", "weaponObj": f"{RIG}/Weapons", "dampOriginY": 1.68},
        {"type": "RangeCameraEyes"}]
    camera["children"] = camera_children
    rig = {"name": "Camera rig", "position": [feet[0], feet[1] + 1.68, feet[2]],
           "components": [{"type": "SmoothMouseLook", "playerObj": "Player"}], "children": [camera]}
    return player, rig


def main():
    objects = []
    range_player = None
    for o in load_range():
        if o["name"] == "Player":
            range_player = o
        elif o["name"] in ("Health HUD", "Sparring soldier"):
            continue
        else:
            objects.append(o)
    player, rig = player_and_camera(range_player)
    objects += [soldier("Sparring soldier", [-12, 0, 22], 160, shoots=True),
                soldier("Sentry east", [9, 0, 24], 200),
                soldier("Sentry far", [-3, 0, 44], 180)]
    # A patch of burning ground beside the start: standing in it hurts, staying in it kills.
    objects.append({"name": "Burning ground", "position": [6, 0, -17.5], "components": [
        {"type": "BoxCollider", "size": [3, 2, 3], "center": [0, 1, 0], "isTrigger": True},
        {"type": "DamageZone", "damage": 15, "interval": 0.6, "hurtsCharacters": False}],
        "children": [{"name": "Scorch", "position": [0, 0.01, 0], "scale": [3, 0.02, 3],
                      "components": [{"type": "MeshFilter", "mesh": "cube"},
                                     {"type": "MeshRenderer", "materials": ["world/metal_dark"]}]},
                     {"template": "effects/fire_lasting", "name": "Flames", "position": [0, 0.05, 0]}]})
    objects += [player, rig, canvas()]
    with open(SCENE, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
    templates()
    reticle_textures()


if __name__ == "__main__":
    main()

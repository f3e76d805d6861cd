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
from make_menus import el, image, rect, stretch, text  # noqa: E402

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


HUD_CREAM = (0.95, 0.93, 0.85, 1)
TARGET_LABELLED = "Sentry east"


def vitals():
    # The health bar over the vitals' texts, its figure beside it; the rifle's rounds at the
    # lower right; the soldiers still to bring down at the top.
    fill = el("Fill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image(None, [0.78, 0.16, 0.12, 0.95], raycast=False)])
    bar = el("Health bar", [rect((0, 0), (28, 146), (250, 18), pivot=(0, 0)), image(None, [0, 0, 0, 0.55], raycast=False),
                            {"type": "Slider", "interactable": False, "value": 1,
                             "fillRect": "HUD canvas/Controls/Health bar/Fill area/Fill"},
                            {"type": "health"}],
             [el("Fill area", [rect((0, 0), (0, 0), (-4, -4), anchor_max=(1, 1))], [fill])])
    figure = el("Health figure", [rect((0, 0), (288, 140), (90, 30), pivot=(0, 0)),
                                  text("100", 24, HUD_CREAM, "MiddleLeft"), {"type": "healthTexttt"}])
    rounds = el("Rounds", [rect((1, 0), (-32, 24), (260, 56), pivot=(1, 0)),
                           text("", 40, HUD_CREAM, "MiddleRight"), {"type": "ammos"}])
    enemies = el("Enemies left", [rect((0, 1), (128, -44), (560, 40), pivot=(0, 1)),
                                  text("", 24, HUD_CREAM, "MiddleLeft"), {"type": "numOfsolider"}])
    label = el("Target label", [rect((0.5, 0.5), (0, 0), (160, 34)), text("ENEMY", 22, (0.95, 0.3, 0.22, 1)),
                                {"type": "textTargeting", "target": f"{TARGET_LABELLED}/Label point"}])
    return [bar, figure, rounds, enemies, label]


def canvas():
    controls = el("Controls", [stretch()], [
        button("Pause button", rect((0, 1), (24, -24), (86, 86), pivot=(0, 1)), "ui/btn_pause", "paused"),
    ] + vitals())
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
                                    "F use  -  T bullet time  -  R reload  -  Esc pause  -  K clear the range\n"
                                    "Bring down the three soldiers down range - keep off the burning ground"}]}]},
    }
    out["head_round"] = {"name": "Head round", "layer": 11, "components": [
        {"type": "Rigidbody", "mass": 1},
        {"type": "SphereCollider", "radius": 0.02},
        {"type": "MeshFilter", "mesh": "sphere"}, {"type": "MeshRenderer", "materials": ["world/gunmetal"]}],
        "scale": [0.04, 0.04, 0.04]}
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
    # count is the number of soldiers; its head volume (tag "head") belongs to the same soldier.
    comps = [{"type": "CharacterDamage", "hitPoints": 120 if shoots else 60, "countsAsSoldier": True,
              "dieClip": "death", "removeBodyAfter": 0}]
    children = [{"template": "models/fps/fps_soldier", "name": "Body"},
                {"name": "Label point", "position": [0, 1.95, 0]}]
    if shoots:
        comps = [{"type": "RangeSoldier", "attackRange": 45, "fireInterval": 2.2}] + comps + [
            {"type": "NPCAttack", "damage": 6, "damageSpread": 2, "inaccuracyPerMetre": 0.035, "fireSnd": "enemy_rifle",
             "muzzleFlash": {"template": "effects/muzzle_flash"}, "muzzle": f"{name}/Muzzle"}]
        children.append({"name": "Muzzle", "position": [0.2, 1.35, 0.7]})
    return {"name": name, "layer": 9, "position": pos, "rotation": [0, heading, 0], "components": comps,
            "children": children}


def view_rifle(camera_children):
    # The rifle in hand is the first-person art's, gloved hands and all; its muzzle goes with it.
    weapons = next(c for c in camera_children if c["name"] == "Weapons")
    rifle = next(w for w in weapons["children"] if w["name"] == "Rifle")
    rifle["children"] = [{"template": "models/fps/view_rifle", "name": "View"}]
    behaviour = next(c for c in rifle["components"] if c["type"] == "WeaponBehavior")
    behaviour["muzzle"] = f"{RIG}/Weapons/Rifle/View/Muzzle"
    # Zoomed, the holder (resting 0.12 m right of and 0.115 m below the eye) brings the rear
    # sight onto the line of sight.
    behaviour["zoomPosition"] = [-0.12, 0.062, -0.06]


# The range's pickups on the table, as the first-person art has them (their origin is their base).
PICKUP_ART = {"medkit": "models/fps/medkit", "rifle_ammo": "models/fps/ammo_box",
              "ration": "models/fps/food_tin", "canteen": "models/fps/water_bottle"}
TABLE_TOP_Y = 0.9


def pickup_art(o):
    art = PICKUP_ART.get(o["name"])
    if not art:
        return o
    pos = list(o["position"])
    pos[1] = TABLE_TOP_Y
    return {"template": art, "name": o["name"], "position": pos, "rotation": [0, 20, 0]}


def touch_layout():
    # On a touch screen (or with the mouse standing in for a finger): the left stick walks, the
    # right one looks, and the buttons press the player input's on-screen entry points. The
    # sticks show where a thumb lands; the pause button is the HUD's own.
    def stick(name, control, area):
        return {"name": name, "components": [
            {"type": "JoystickCircle", "controlName": control, "areaAvailableRatio": area, "forceOutputType": "Linear"}],
            "children": [{"name": "Ring", "position": [area[0] + 0.14, 0.27, 0], "scale": [0.14, 0.249, 1],
                          "components": [{"type": "GUITexture", "texture": "ui/joystick_ring", "color": [1, 1, 1, 0.85]}]},
                         {"name": "Knob", "position": [area[0] + 0.14, 0.27, 1], "scale": [0.06, 0.107, 1],
                          "components": [{"type": "GUITexture", "texture": "ui/joystick_knob", "color": [1, 1, 1, 0.95]}]}]}

    def press(label, area, on, off=None, round_=False):
        b = {"type": "TouchButton", "label": label, "area": area, "targetName": "Player", "pressMethod": on}
        if off:
            b["releaseMethod"] = off
        if round_:
            b["round"] = True
        return b

    move = stick("Move stick", "Joystick0", [0, 0, 0.42, 0.75])
    look = stick("Look stick", "", [0.42, 0, 0.32, 0.75])
    look["components"].append({"type": "RangeLookStick", "stick": "Look stick"})
    buttons = {"name": "Touch buttons", "components": [
        # Raised clear of the rounds counter in the lower right corner.
        press("FIRE", [0.855, 0.13, 0.12, 0.22], "Fire", "NotFire", True),
        press("ZOOM", [0.765, 0.36, 0.08, 0.15], "zoomIn", None, True),
        press("RELOAD", [0.87, 0.42, 0.1, 0.08], "ReloadFromBtn", "ReloadFromBtnUp"),
        press("USE", [0.755, 0.15, 0.085, 0.08], "useHoldItem", "useHoldItemNot")]}
    return [move, look, buttons]


def player_and_camera(range_player):
    feet = range_player["position"]
    head = range_player["children"][0]
    range_camera = head["children"][0]
    # The weapons, their camera and their paths move from the player's head to the camera rig.
    weapons_text = json.dumps(range_camera["children"]).replace("Player/Head/Main Camera", RIG)
    camera_children = json.loads(weapons_text)
    view_rifle(camera_children)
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
            {"type": "RangeClearKey"},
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
            objects.append(pickup_art(o))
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
    # A press while the view rests on a head sends a physical round after the rifle's.
    objects.append({"name": "Head shots", "components": [
        {"type": "headShotSlowMotion", "bult": {"template": "fpsrange/head_round"}, "fpsP": "Player"}]})
    objects += [player, rig, canvas()] + touch_layout()
    with open(SCENE, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
    templates()
    reticle_textures()


if __name__ == "__main__":
    main()

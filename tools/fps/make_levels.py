#!/usr/bin/env python3
"""Writes the first-person levels (content/scenes/fps/): the outpost, the compound and the
insertion level, the rewarded-video scene both first-person lists hold, and the few templates
the levels spawn (content/templates/fps/). Each level has the player rig with the kit's walker,
weapons, iron sights and mouse look, the HUD texts and crosshair, the pause button, the pause,
game-over and level-complete dialogs, the on-screen controls, pickups, cover and soldiers.
Deterministic: the same run writes the same files. Run from the repository root."""
import json
import os
import sys

# The canvas helpers are the menus' own.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_menus import binding, el, image, rect, stretch, text  # noqa: E402
from view_model import VM, gun_parts, hands, mesh  # noqa: E402

OUT = "content/scenes/fps"
TEMPLATES = "content/templates/fps"
REF = [1280, 720]

def landed(path):
    """Whether a behaviour the levels use is in this tree: the levels wire each piece once its
    code is there, so that every scene written loads."""
    return os.path.exists(path)


PLAYER_PLAYS = landed("fps/fps_player_dialogs.cpp")  # first frame, win and loss, dialogs, use ray
HUD = landed("fps/hud/health.h")                     # health bar and figure, counters
INSERTION = "content/scenes/sandbox/insertion.json"
INTRO = landed("level/game_start_trgi.cpp") and landed(INSERTION)  # the helicopter insertion
TERMINAL = landed("level/computer.cpp")                # the terminal and its security cameras
TRIGGERS = landed("level/slow_movement.cpp") and landed("level/soldier_trig.cpp")
ART = landed("content/templates/models/fps/fps_soldier.json")  # the first-person art kit
AI = landed("npc/ai_patrol.cpp")                      # soldiers that patrol, see, chase and fire
CAMERA_KICK = True                                   # the camera's kick and smooth follow

PLAYER_LAYER = 8
ENEMY_LAYER = 9
# The ground is on the default layer: the player's first frame switches its contacts with layer
# 10 off. Buildings, walls and cover are on layer 19, which stops a soldier's sight.
GROUND_LAYER = 0
COVER_LAYER = 19
SHOT_MASK = (1 << 0) | (1 << ENEMY_LAYER) | (1 << 10) | (1 << COVER_LAYER)  # what bullets and the use ray hit
EYE_HEIGHT = 1.68  # metres above the player's feet
RIG = "Camera rig/Main Camera/"
# The insertion's radar, centred under the health bar at the upper left (canvas pixels from
# that corner; the radar is 170 across, the bar ends 52 down).
RADAR_CENTRE = (109, -149)


# ---------------------------------------------------------------- small builders


def solid(name, pos, size, mat, tag=None, layer=COVER_LAYER, rot=None):
    o = mesh(name, "cube", mat, pos, size, rot)
    o["components"].append({"type": "BoxCollider"})
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    return o


def placed(template, name, pos, rot_y=0, **extra):
    o = {"template": template, "name": name, "position": pos, "layer": COVER_LAYER}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    o.update(extra)
    return o


def button(name, r, sprite, calls, caption=None):
    kids = []
    if caption:
        kids.append(el(name + " caption", [rect((0.5, 0), (0, -8), (220, 34), pivot=(0.5, 1)),
                                           text(caption, 22, (0.95, 0.95, 0.9, 1))]))
    return el(name, [r, image(sprite), {"type": "Button", "onClick": calls}], kids)


# ---------------------------------------------------------------- the player

# Rounds in the clip and in reserve per weapon; a level may give fewer.
FULL_AMMO = {"pistol": (12, 48), "rifle": (30, 150), "sniper": (5, 20)}


def weapon_defs(ammo):
    a = dict(FULL_AMMO)
    a.update(ammo)
    return [
        (0, "Fists", "fists", {"unarmed": True, "addsToTotalWeaps": False, "haveWeapon": True, "canZoom": False,
                               "meleeSwingDelay": 0.15, "fireRate": 0.45, "damage": 35, "bulletsPerClip": 0,
                               "bulletsLeft": 0, "ammo": 0}),
        (1, "Pistol", "pistol", {"haveWeapon": True, "fireRate": 0.16, "damage": 22, "bulletsPerClip": 12,
                                 "bulletsToReload": 12, "bulletsLeft": a["pistol"][0], "ammo": a["pistol"][1],
                                 "maxAmmo": 96, "reloadTime": 1.4, "zoomFOV": 50,
                                 "zoomPosition": [-0.12, 0.075, -0.05], "baseSpread": 0.6, "recoilPitch": 1.6}),
        (2, "Rifle", "rifle", {"haveWeapon": True, "fireMode": "Automatic", "semiAuto": True, "burstAllowed": True,
                               "autoAllowed": True, "fireRate": 0.1, "damage": 28, "bulletsPerClip": 30,
                               "bulletsToReload": 30, "bulletsLeft": a["rifle"][0], "ammo": a["rifle"][1],
                               "maxAmmo": 240, "reloadTime": 2.1, "zoomFOV": 42, "zoomPosition": [-0.12, 0.062, -0.1],
                               "recoilPitch": 0.9}),
        (3, "Shotgun", "shotgun", {"haveWeapon": False, "fireRate": 0.85, "damage": 14, "projectileCount": 9,
                                   "baseSpread": 3.5, "bulletsPerClip": 6, "bulletsToReload": 1, "bulletsLeft": 6,
                                   "ammo": 12, "maxAmmo": 48, "reloadTime": 0.5, "reloadLastTime": 0.6, "zoomFOV": 55,
                                   "zoomPosition": [-0.12, 0.05, -0.08], "recoilPitch": 4}),
        (4, "Sniper rifle", "sniper", {"haveWeapon": True, "fireRate": 1.2, "damage": 100, "bulletsPerClip": 5,
                                       "bulletsToReload": 5, "bulletsLeft": a["sniper"][0], "ammo": a["sniper"][1],
                                       "maxAmmo": 40, "reloadTime": 2.6, "zoomFOV": 12, "showAimingCrosshair": False,
                                       "zoomPosition": [0, -1.2, 0], "baseSpread": 0.05, "recoilPitch": 3,
                                       "tracerEvery": 1}),
    ]


# The slots follow the range's, so that its pickups (which name a slot) serve here too.
FIRE_SOUND = {"sniper": "sniper_shot", "rifle": "rifle_shot", "fists": "click", "pistol": "gunshot",
              "shotgun": "gunshot"}
PICKUP_OF = {"pistol": "range/pistol_pickup", "rifle": "range/rifle_pickup", "sniper": "range/sniper_pickup",
             "shotgun": "range/shotgun_pickup"}


def player_rig(pos, yaw, ammo=None, hunger=False, first_weapon=2, zoom_slider=True, group1=None, root=""):
    # root: the path of the object holding the body and its camera rig, when one does.
    RIG = root + "Camera rig/Main Camera/"
    base = RIG + "Weapons/"
    weapons, order = [], []
    for slot, name, kind, fields in weapon_defs(ammo or {}):
        parts, muzzle = gun_parts(kind)
        comp = {"type": "WeaponBehavior", "weaponName": name.upper(), "fireSnd": FIRE_SOUND[kind],
                "noammoSnd": "click", "reloadSnd": "reload", "muzzle": base + name + "/Muzzle",
                "bulletMask": SHOT_MASK}
        comp.update(fields)
        if kind in PICKUP_OF:
            comp["weaponDropObj"] = {"template": PICKUP_OF[kind]}
        weapons.append({"name": name, "layer": VM, "components": [comp],
                        "children": parts + hands(VM) + [{"name": "Muzzle", "position": muzzle}]})
        order.append(base + name)
    player = {"type": "FPSPlayer", "hitPoints": 100, "maximumHitPoints": 100,
              "painFadeObj": {"template": "range/pain_fade"}, "painTexture": "fpsrange/pain_vignette",
              "healthGuiObj": {"template": "fps/health_hud"}, "hungerGuiObj": {"template": "fps/hunger_hud"},
              "thirstGuiObj": {"template": "fps/thirst_hud"}}
    if PLAYER_PLAYS:
        C = "HUD canvas/"
        player.update({
            "aud": "button_click", "pauseDailog": C + "Pause dialog", "controlDailog": "Controls",
            "gameOverDialog": C + "Game over dialog", "levelCompleteDialog": C + "Level complete dialog",
            "weaponObj": RIG + "Weapons", "children": [root + "Camera rig"], "levelLoadFadeObj": {"template": "range/level_fade"},
            "CrosshairGuiObj": {"template": "fps/crosshair"}, "showHelpText": False,
            "WeaponBehaviorComponent": base + "Rifle", "aimingReticle": "ui/hud_crosshair",
            "pickupReticle": "ui/joystick_knob", "swapReticle": "ui/joystick_knob",
            "noPickupReticle": "ui/joystick_ring", "rayMask": SHOT_MASK})
        if zoom_slider:
            player["zoomSlider"] = C + "Scope"
        if group1:
            player["group1"] = group1
    if hunger:
        player.update({"usePlayerHunger": True, "hungerInterval": 6, "hungerPoints": 20,
                       "usePlayerThirst": True, "thirstInterval": 5, "thirstPoints": 25})
    body = {
        "name": "Player", "tag": "Player", "layer": PLAYER_LAYER, "position": pos, "rotation": [0, yaw, 0],
        "components": [
            {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "InputControl"},
            player,
            {"type": "FPSWalker"},
            {"type": "Ironsights", "gunObj": RIG + "Weapons", "weaponCamObj": RIG + "Weapon Camera", "defaultFov": 65},
            {"type": "Footsteps", "dirtSteps": ["footstep"], "dirtStepVol": 0.3},
            {"type": "WorldRecenter"},
            {"type": "AudioSource", "playOnAwake": False},
        ],
    }
    # The camera rig trails the body at eye height: the look turns it (and the body's heading),
    # the camera below it kicks.
    rig = {
        "name": "Camera rig", "position": [pos[0], pos[1] + EYE_HEIGHT, pos[2]], "rotation": [0, yaw, 0],
        "components": [{"type": "SmoothMouseLook", "playerObj": root + "Player"}],
        "children": [{
            "name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera", "fieldOfView": 65, "nearClipPlane": 0.1, "farClipPlane": 600,
                            "cullingMask": 3221225471},
                           {"type": "AudioListener"}] + camera_kick(root),
            "children": [
                {"name": "Weapon Camera",
                 "components": [{"type": "Camera", "fieldOfView": 50, "depth": 1, "clearFlags": "Depth",
                                 "nearClipPlane": 0.01, "farClipPlane": 5, "cullingMask": 1073741824}]},
                {"name": "Weapons", "position": [0.12, -0.115, 0.28], "scale": [0.55, 0.55, 0.55], "layer": VM,
                 "components": [
                     {"type": "PlayerWeapons", "weaponOrder": order, "firstWeapon": first_weapon,
                      "maxWeapons": 4, "playerObj": root + "Player"},
                     {"type": "WeaponEffects", "muzzleFlash": {"template": "range/view_flash"},
                      "tracer": {"template": "range/tracer"}, "defaultImpact": {"template": "effects/dust"},
                      "fleshImpact": {"template": "effects/blood_splash"},
                      "metalImpact": {"template": "effects/metal_sparks"},
                      "woodImpact": {"template": "effects/wood_splinters"},
                      "waterImpact": {"template": "effects/dust"},
                      "bulletMark": {"template": "range/bullet_hole"}}],
                 "children": weapons}]
        }]
    }
    return [body, rig]


def camera_kick(root=""):
    if not CAMERA_KICK:
        return []
    return [{"type": "CameraKick", "playerObj": root + "Player", "weaponObj": root + RIG + "Weapons",
             "dampOriginY": EYE_HEIGHT}]


# ---------------------------------------------------------------- HUD, dialogs, controls

def dialog(name, title_sprite, buttons):
    panel = el(name + " panel", [rect((0.5, 0.5), (0, 20), (640, 400)), image(title_sprite)], buttons)
    return el(name, [stretch()], [el(name + " dim", [stretch(), image(None, [0.02, 0.03, 0.02, 0.6])]), panel],
              active=False)


def hud_canvas(zoom_slider, P="Player", terminal=False):
    row = lambda x: rect((0.5, 0), (x, 46), (120, 120), pivot=(0.5, 0))
    pause = dialog("Pause dialog", "ui/dialog_pause", [
        button("Resume", row(-170), "ui/btn_resume", [binding(P, "paused")], "RESUME"),
        button("Restart", row(0), "ui/btn_restart", [binding(P, "RestartBtn")], "RESTART"),
        button("Menu", row(170), "ui/btn_menu", [binding(P, "mainMenu")], "MENU")])
    over = dialog("Game over dialog", "ui/dialog_failed", [
        button("Restart", row(-100), "ui/btn_restart", [binding(P, "RestartBtn")], "RESTART"),
        button("Menu", row(100), "ui/btn_menu", [binding(P, "mainMenu")], "MENU")])
    complete = dialog("Level complete dialog", "ui/dialog_complete", [
        button("Next", row(-100), "ui/btn_next", [binding(P, "Next")], "NEXT"),
        button("Menu", row(100), "ui/btn_menu", [binding(P, "mainMenu")], "MENU")])
    kids = [
        button("Pause", rect((1, 1), (-24, -24), (96, 96), pivot=(1, 1)), "ui/btn_pause", [binding(P, "paused")]),
    ] + hud_widgets() + [pause, over, complete]
    if terminal:
        icon = el("Terminal icon", [rect((0.5, 0), (0, 150), (130, 130)), image("level/terminal_icon"),
                                    {"type": "Button", "onClick": [binding("Terminal zone", "ComputerClick")]}],
                  active=False)
        icon["id"] = "terminal_icon"
        kids.insert(1, icon)
    if zoom_slider:
        # The sniper rifle's scope: the reticle over the whole view and, at the right, the slider
        # that sets the magnification (a step up narrows the view by a degree).
        S = "HUD canvas/Scope/Zoom slider/"
        sniper = P[:-len("Player")] + "Camera rig/Main Camera/Weapons/Sniper rifle"
        knob = el("Zoom slider knob", [rect((0.5, 0.5), (0, 0), (48, 48)), image("ui/joystick_knob", raycast=False)])
        slider = el("Zoom slider", [rect((1, 0.5), (-60, 0), (36, 320), pivot=(1, 0.5)),
                                    image(None, [0.1, 0.12, 0.1, 0.6]),
                                    {"type": "Slider", "minValue": 0, "maxValue": 8, "value": 0,
                                     "direction": "BottomToTop", "handleRect": S + "Handle area/Zoom slider knob"},
                                    {"type": "zoomSlider", "Sniper": sniper}],
                    [el("Handle area", [rect((0, 0), (0, 0), (0, -48), anchor_max=(1, 1))], [knob])])
        scope = el("Scope", [stretch()], [el("Scope reticle", [stretch(), image("ui/hud_scope_overlay", raycast=False)]),
                                          slider], active=False)
        kids.insert(1, scope)
    return el("HUD canvas", [{"type": "Canvas", "referenceResolution": REF, "matchWidthOrHeight": 0.5,
                              "sortingOrder": 5}], kids)


def hud_widgets():
    # The health bar and figure at the upper left, rounds at the lower right, enemies left at the top.
    if not HUD:
        return []
    bar = el("Health bar", [rect((0, 1), (24, -24), (300, 28), pivot=(0, 1)), image("ui/hud_health_frame"),
                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                             "fillRect": "HUD canvas/Health bar/Fill"}, {"type": "health"}],
             [el("Fill", [rect((0, 0), (4, 4), (-8, -8), anchor_max=(1, 1)), image("ui/hud_health_fill", raycast=False)])])
    figure = el("Health figure", [rect((0, 1), (334, -20), (120, 36), pivot=(0, 1)),
                                  text("100", 28, align="MiddleLeft"), {"type": "healthTexttt"}])
    rounds = el("Rounds", [rect((1, 0), (-40, 250), (260, 44), pivot=(1, 0)),
                           text("", 30, align="MiddleRight"), {"type": "ammos"}])
    left = el("Enemies left", [rect((0.5, 1), (0, -22), (700, 40), pivot=(0.5, 1)),
                               text("", 26, (0.95, 0.86, 0.5, 1)), {"type": "numOfsolider"}])
    return [bar, figure, rounds, left]


def touch_controls():
    # The on-screen controls a finger works: a fading thumb stick, a look pad and the buttons.
    P = "Player"
    return el("Controls", [], [
        el("Thumb stick", [{"type": "JoystickCircle", "controlName": "Joystick0",
                            "areaAvailableRatio": [0, 0, 0.4, 0.6], "forceOutputType": "Linear"}], [
            {"name": "Ring", "position": [0.14, 0.27, 0], "scale": [0.14, 0.249, 1],
             "components": [{"type": "GUITexture", "texture": "ui/joystick_ring", "color": [1, 1, 1, 0.85]}]},
            {"name": "Knob", "position": [0.14, 0.27, 1], "scale": [0.06, 0.107, 1],
             "components": [{"type": "GUITexture", "texture": "ui/joystick_knob", "color": [1, 1, 1, 0.95]}]}]),
        el("Touch buttons", [
            {"type": "TouchPad", "controlName": "Touchpad0", "area": [0.4, 0.3, 0.35, 0.55], "sensitivity": 0.1},
            {"type": "TouchButton", "label": "FIRE", "round": True, "area": [0.855, 0.08, 0.12, 0.22],
             "targetName": P, "pressMethod": "Fire", "releaseMethod": "NotFire"},
            {"type": "TouchButton", "label": "AIM", "round": True, "area": [0.765, 0.3, 0.08, 0.15],
             "targetName": P, "pressMethod": "zoomIn"},
            {"type": "TouchButton", "label": "RELOAD", "area": [0.87, 0.36, 0.1, 0.08],
             "targetName": P, "pressMethod": "ReloadFromBtn", "releaseMethod": "ReloadFromBtnUp"},
            {"type": "TouchButton", "label": "USE", "area": [0.745, 0.1, 0.085, 0.08],
             "targetName": P, "pressMethod": "useHoldItem", "releaseMethod": "useHoldItemNot"}]),
    ])


def crosshair():
    return {"name": "Crosshair", "position": [0.5, 0.5, 0], "scale": [0.03, 0.0533, 1],
            "components": [{"type": "GUITexture", "texture": "ui/hud_crosshair", "color": [1, 1, 1, 0.8]}]}


def ads_objects(level):
    return [
        el("Ads", [{"type": "AdsManager", "fallbackBannerId": "a-banner-fallback"}]),
        el("Ad config", [{"type": "adInitialize", "BannerId": "a-banner-" + level,
                          "InterstitialId": "a-interstitial-" + level, "videoAppId": "b-rotorfire",
                          "rewardedAdUnitId": "a-rewarded-" + level, "smallNativeID": "a-native-small"}]),
    ]


# ---------------------------------------------------------------- the world

def sky_and_sun(sun_rot, intensity=1.1, sky="noon"):
    return [{"template": "models/fps/sky_" + sky if ART else "models/desert_sky", "name": "Sky"},
            {"name": "Sun", "rotation": sun_rot, "components": [{"type": "Light", "intensity": intensity}]}]


def ground(size=140, mat="grass"):
    return [solid("Ground", [0, -0.5, 0], [size, 1, size], mat, "Terrain", GROUND_LAYER)]


def soldier(name, pos, yaw, hit_points=100, damage=5, active=True, route=None, sight=30, parent=""):
    # One object per soldier carries the "Flesh" tag: the level counts the tagged objects.
    o = {"template": "models/fps/fps_soldier" if ART else "models/soldier_rifle", "name": name, "tag": "Flesh",
         "layer": ENEMY_LAYER, "position": pos, "rotation": [0, yaw, 0],
         "components": [
             {"type": "CharacterDamage", "hitPoints": hit_points, "removeBodyAfter": 8,
              "dieClip": "death" if ART else "Daying_on_back"},
             {"type": "NPCAttack", "damage": damage, "damageSpread": 2, "inaccuracyPerMetre": 0.03,
              "fireSnd": "enemy_rifle", "muzzleFlash": {"template": "effects/muzzle_flash"},
              "muzzle": parent + name + "/Muzzle"},
             {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 6}],
         "children": [{"name": "Muzzle", "position": [0.2, 1.35, 0.7]}]}
    if AI:
        mind = {"type": "AI", "walkSpeed": 1.3, "runSpeed": 4, "attackRange": sight, "listenRange": sight,
                "shootRange": min(25, sight), "doPatrol": route is not None}
        if route is not None:
            mind["firstWayPoint"] = "#" + route
        o["components"] += [{"type": "CharacterController", "radius": 0.34, "height": 1.8, "center": [0, 0.9, 0]}]
        if not ART:  # the campaign's soldier names its clips otherwise
            o["components"].append({"type": "ClipAliases", "aliases": [
                "idle=soldier/idle", "walk=soldier/walk", "run=soldier/run", "shoot=soldier/fire_standing"]})
        o["components"].append(mind)
    if not active:
        o["active"] = False
    return o


def waypoint_id(prefix, number):
    return "%s_%d" % (prefix.replace(" ", "_").lower(), number)


def waypoints(group, points, prefix):
    out = []
    for i, p in enumerate(points):
        # Unmarked: a patrol's stops are for the soldiers, not for the player to see.
        out.append({"name": "%s %d" % (prefix, i + 1), "id": waypoint_id(prefix, i + 1), "position": p,
                    "components": [{"type": "AutoWayPoint", "waypointGroup": group, "waypointNumber": i + 1}]})
    return out


# The art kit's pickups in place of the range's, where it has them; they stand on the ground.
ART_PICKUPS = {"range/rifle_ammo": "models/fps/ammo_box", "range/medkit": "models/fps/medkit",
               "range/ration": "models/fps/food_tin", "range/canteen": "models/fps/water_bottle"}


def pickup(template, name, pos):
    if ART and template in ART_PICKUPS:
        return {"template": ART_PICKUPS[template], "name": name, "position": [pos[0], max(0.0, pos[1] - 0.2), pos[2]]}
    return {"template": template, "name": name, "position": pos}


def animal(kind, name, pos, stops):
    ids = ["%s stop %d" % (name, i + 1) for i in range(len(stops))]
    objs = [{"name": ids[i], "id": ids[i].replace(" ", "_"), "position": p} for i, p in enumerate(stops)]
    objs.append({"template": "sandbox/" + kind, "name": name, "position": pos, "components": [
        {"type": "PatrolBehavior", "patrolPoints": ["#" + i.replace(" ", "_") for i in ids], "patrolWalkSpeed": 1.3,
         "patrolWalkAnimationList": ["animals/walk", "animals/trot"],
         "patrolIdleAnimationList": ["animals/graze", "animals/look"], "delayAtPatrolPointMin": 2,
         "delayAtPatrolPointMax": 5, "walkingSound": "footstep"}]})
    return objs


def water(name, centre, size, depth):
    # A sunken pool: floor, four walls, a trigger volume tagged "Water" and its surface.
    x, z = centre
    w, l = size
    half_w, half_l = w / 2, l / 2
    objs = [solid(name + " floor", [x, -depth - 0.25, z], [w, 0.5, l], "world/concrete"),
            solid(name + " wall N", [x, -depth / 2, z + half_l + 0.1], [w, depth, 0.2], "world/concrete"),
            solid(name + " wall S", [x, -depth / 2, z - half_l - 0.1], [w, depth, 0.2], "world/concrete"),
            solid(name + " wall W", [x - half_w - 0.1, -depth / 2, z], [0.2, depth, l], "world/concrete"),
            solid(name + " wall E", [x + half_w + 0.1, -depth / 2, z], [0.2, depth, l], "world/concrete"),
            {"name": name, "tag": "Water", "position": [x, -depth / 2 - 0.1, z],
             "components": [{"type": "BoxCollider", "size": [w - 0.2, depth - 0.2, l - 0.2], "isTrigger": True}]},
            mesh(name + " surface", "cube", "range/water", [x, -0.3, z], [w, 0.02, l])]
    return objs


def ground_with_pool(pool_centre, pool_size, size=140):
    # The ground in four slabs around the pool's hole.
    px, pz = pool_centre
    pw, pl = pool_size
    half = size / 2
    west = px - pw / 2 + half
    east = half - (px + pw / 2)
    south = pz - pl / 2 + half
    north = half - (pz + pl / 2)
    return [
        solid("Ground west", [-half + west / 2, -0.5, 0], [west, 1, size], "grass", "Terrain", GROUND_LAYER),
        solid("Ground east", [half - east / 2, -0.5, 0], [east, 1, size], "grass", "Terrain", GROUND_LAYER),
        solid("Ground south", [px, -0.5, -half + south / 2], [pw, 1, south], "grass", "Terrain", GROUND_LAYER),
        solid("Ground north", [px, -0.5, half - north / 2], [pw, 1, north], "grass", "Terrain", GROUND_LAYER),
    ]


def boundary(size=100):
    # Low earth banks that keep the player on the map.
    h = size / 2
    return [solid("Bank N", [0, 1, h], [size, 2, 1], "world/rock"), solid("Bank S", [0, 1, -h], [size, 2, 1], "world/rock"),
            solid("Bank E", [h, 1, 0], [1, 2, size], "world/rock"), solid("Bank W", [-h, 1, 0], [1, 2, size], "world/rock")]


def level_scene(name, world, player, soldiers, extra_ui=None, zoom_slider=True, player_path="Player",
                terminal=False):
    ui = [hud_canvas(zoom_slider, player_path, terminal), touch_controls()] + ([] if PLAYER_PLAYS else [crosshair()]) + (extra_ui or [])
    # The player comes before the soldiers: a soldier looks for the player when it wakes.
    objs = world + player + soldiers + ui + ads_objects(name)
    return {"objects": objs}


# ---------------------------------------------------------------- the levels

def outpost():
    # A hilltop outpost: a watchtower, a bunker and sandbag lines; two patrols; a sniper's
    # view over the valley; food and water in the huts. Ammunition is short here.
    world = sky_and_sun([42, 30, 0]) + ground() + boundary(110)
    world += [placed("models/watchtower", "Watchtower", [6, 0, 30], 180),
              placed("models/bunker", "Bunker", [-14, 0, 24], 160),
              placed("models/house", "Hut east", [20, 0, 12], -90),
              placed("models/house", "Hut west", [-22, 0, 4], 90),
              placed("models/sandbag_wall", "Sandbags 1", [0, 0, 14]),
              placed("models/sandbag_wall", "Sandbags 2", [-8, 0, 16], 20),
              placed("models/sandbag_nest", "Nest", [12, 0, 22], -30),
              placed("models/container_olive", "Container", [-6, 0, -6], 80),
              placed("models/oil_drum_rust", "Drum 1", [-3, 0, -8]),
              placed("models/oil_drum_olive", "Drum 2", [-2.2, 0, -8.6]),
              placed("models/rock_large", "Rock 1", [16, 0, -14]),
              placed("models/rock_large", "Rock 2", [-18, 0, -20], 70),
              placed("models/dry_tree", "Tree 1", [24, 0, -4]),
              placed("models/dry_tree", "Tree 2", [-28, 0, 20], 40)]
    world += waypoints(1, [[-4, 0, 10], [-12, 0, 12], [-12, 0, 20], [-4, 0, 20]], "Patrol A")
    # Patrol B comes down the slope to the track the player walks up.
    world += waypoints(2, [[10, 0, 8], [12, 0, -2], [6, 0, -12], [2, 0, -17]], "Patrol B")
    world += animal("deer", "Deer", [-24, 0, -12], [[-24, 0, -12], [-30, 0, -4], [-20, 0, -2]])
    world += animal("goat", "Goat", [26, 0, -20], [[26, 0, -20], [30, 0, -10], [22, 0, -12]])
    world += [pickup("range/rifle_ammo", "Rifle ammunition 1", [-3.5, 0.2, -3.6]),
              pickup("range/rifle_ammo", "Rifle ammunition 2", [19, 0.2, 12]),
              pickup("range/sniper_ammo", "Sniper ammunition", [-13, 0.2, 21]),
              pickup("range/ration", "Food tin", [-21, 0.2, 5]),
              pickup("range/canteen", "Water bottle", [19, 0.2, 13.2]),
              pickup("range/medkit", "Medkit", [-2, 0.2, -9.5])]
    soldiers = [soldier("Soldier 1", [-4, 0, 10], 180, route=waypoint_id("Patrol A", 1), sight=40),
                soldier("Soldier 2", [10, 0, 8], 200, route=waypoint_id("Patrol B", 1), sight=40),
                soldier("Soldier 3", [6, 0, 31], 180, sight=45), soldier("Soldier 4", [-14, 0, 19], 170, sight=40)]
    player = player_rig([0, 0.05, -24], 0, ammo={"rifle": (30, 30), "pistol": (12, 12), "sniper": (5, 5)},
                        hunger=True, zoom_slider=True)
    return level_scene("outpost", world, player, soldiers, zoom_slider=True)


def compound():
    # A walled compound: the gate opens when the player walks up to it; inside, the terminal,
    # a lift and the soldiers around the yard.
    world = sky_and_sun([50, -20, 0], sky="dusk") + ground(140, "grass") + boundary(110)
    for i, x in enumerate((-16.8, -10.8, -4.8, 4.8, 10.8, 16.8)):
        world.append(placed("sandbox/compound_wall", "Front wall %d" % (i + 1), [x, 0, 4]))
    for i, x in enumerate((-16.8, -10.8, -4.8, 1.2, 7.2, 13.2, 16.8)):
        world.append(placed("sandbox/compound_wall", "Back wall %d" % (i + 1), [x, 0, 40]))
    for i, z in enumerate((7, 13, 19, 25, 31, 37)):
        world.append(placed("sandbox/compound_wall", "West wall %d" % (i + 1), [-19.8, 0, z], 90))
        world.append(placed("sandbox/compound_wall", "East wall %d" % (i + 1), [19.8, 0, z], 90))
    world += [placed("sandbox/gate", "Gate", [0, 0, 4], id="gate"),
              {"name": "Gate zone", "position": [0, 1.2, 1.5],
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2.4, 5]},
                              {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 5},
                              {"type": "gateOperner", "gate": "#gate", "doorOpenClose": "metal_ping"}]},
              placed("models/house_large", "Barracks", [-10, 0, 30], 90),
              placed("models/house", "Office", [11, 0, 31], -90),
              placed("models/container_rust", "Container 1", [12, 0, 14], 10),
              placed("models/container_blue", "Container 2", [-12, 0, 12], -5),
              placed("models/sandbag_nest", "Yard nest", [0, 0, 22]),
              placed("models/army_jeep", "Jeep", [-4, 0, 14], 30),
              placed("models/oil_drum_olive", "Drum", [6, 0, 10])]
    # The terminal in the yard before the office, and the security cameras it shows.
    if ART:
        # Their screens face the yard the player comes from.
        terminal = placed("models/fps/terminal", "Terminal", [2.5, 0, 30])
        world += [placed("models/fps/monitors", "Monitors", [4.2, 0, 30.2])]
    else:
        terminal = solid("Terminal", [2.5, 1.1, 30.1], [0.7, 0.55, 0.1], "world/metal_dark")
        world += [solid("Desk", [2.5, 0.4, 30], [1.6, 0.8, 0.8], "world/wood"),
                  mesh("Terminal screen", "cube", "world/glass", [2.5, 1.1, 30.04], [0.6, 0.45, 0.02])]
    if TERMINAL:
        terminal["tag"] = "En11"
    world.append(terminal)
    if TERMINAL:
        world += [{"name": "Terminal zone", "position": [2.5, 1, 28.8],
                   "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2, 2]},
                                  {"type": "Computer", "canvs": "HUD canvas", "weaponCam": RIG + "Weapon Camera",
                                   "cameras": "#security", "compIcon": "#terminal_icon"}]},
                  # The yard from three corners, and the gate from the track outside.
                  security_cameras([([-16, 8, 8], [22, 45, 0]), ([16, 8, 10], [24, -50, 0]),
                                    ([0, 10, 42], [28, 180, 0]), ([8, 6, -4], [24, -45, 0])])]
    if TRIGGERS:
        # Gravel by the barracks: footsteps ring out and the soldier there hears them far off.
        world += [mesh("Gravel", "cube", "world/rock", [-8, 0.01, 24], [8, 0.02, 5]),
                  {"name": "Gravel zone", "position": [-8, 1, 24],
                   "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 2, 5]},
                                  {"type": "SlowMovement", "enemy1": "Soldier 3", "fps": "Player"}]},
                  {"name": "Yard alarm", "position": [0, 1, 8],
                   "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 4]},
                                  {"type": "soldierTrig", "soldTrig": "Soldier 4"}]}]
    # The lift carries crates between the yard and the loading dock.
    world += [{"name": "Lift path", "components": [{"type": "WaypointPath", "pathName": "compound lift",
                                                    "closed": True}],
               "children": [{"name": "Dock A", "position": [15, 0.15, 20]}, {"name": "Dock B", "position": [15, 0.15, 28]}]},
              placed("sandbox/lift", "Lift", [15, 0.15, 20],
                     components=[{"type": "WaypointMover", "pathName": "compound lift", "speed": 1.2,
                                  "faceAlongPath": False, "loop": True}]),
              placed("sandbox/cargo", "Cargo", [15, 0.3, 20])]
    world += [pickup("range/medkit", "Medkit 1", [-12, 0.2, 9]),
              pickup("range/medkit", "Medkit 2", [1, 0.2, 29]),
              pickup("range/rifle_ammo", "Rifle ammunition 1", [0.8, 0.2, 20]),
              pickup("range/rifle_ammo", "Rifle ammunition 2", [-9, 0.2, 25])]
    soldiers = [soldier("Soldier 1", [-6, 0, 20], 180), soldier("Soldier 2", [8, 0, 18], 200),
                soldier("Soldier 3", [-3, 0, 27], 160), soldier("Soldier 4", [4, 0, 34], 180)]
    player = player_rig([0, 0.05, -14], 0)
    return level_scene("compound", world, player, soldiers, terminal=TERMINAL)


def insertion():
    # The landing zone by the river: the squad comes in by helicopter, then a fight around the
    # village; one more soldier arrives after the start. The river drowns the careless.
    pool = ((-14, 6), (10, 24))
    world = sky_and_sun([36, 60, 0], 1.05, sky="dawn") + ground_with_pool(*pool) + boundary(110) + water("River", pool[0], pool[1], 3)
    world += [placed("models/helipad", "Landing zone", [8, 0, -22]),
              placed("models/house", "House 1", [10, 0, 18], 180),
              placed("models/house", "House 2", [22, 0, 8], -90),
              placed("models/house_large", "Hall", [2, 0, 34], 180),
              placed("models/sandbag_wall", "Sandbags", [6, 0, 4]),
              placed("models/sandbag_nest", "Nest", [18, 0, 26], 200),
              placed("models/truck", "Truck", [24, 0, -6], 15),
              placed("models/rock_large", "Rock", [-4, 0, -10]),
              placed("models/dry_tree", "Tree 1", [-26, 0, -16]),
              placed("models/dry_tree_small", "Tree 2", [30, 0, 24])]
    world += [pickup("range/rifle_ammo", "Rifle ammunition", [7, 0.2, 3]),
              pickup("range/medkit", "Medkit", [21, 0.2, 10])]
    soldiers = [soldier("Soldier 1", [8, 0, 12], 180), soldier("Soldier 2", [18, 0, 20], 220),
                soldier("Soldier 3", [2, 0, 28], 180),
                # The player brings this group up right after counting the soldiers on its first
                # frame: the soldier in it is one more than counted.
                el("Group 1", [], [soldier("Late soldier", [14, 0, 30], 200, parent="Group 1/")], active=False)]
    if not INTRO:
        player = player_rig([8, 0.3, -22], 0, group1="Group 1")
        return level_scene("insertion", world, player, soldiers)
    # The squad leader comes in by helicopter: the insertion's route, the jump and the parachute
    # from the playground's insertion, moved onto this level's landing pad; the player is brought
    # up where the parachute lands, or when the skip button is pressed.
    root = "Squad leader/"
    squad = el("Squad leader", [], player_rig([8, 0.3, -22], 0, group1="Group 1", root=root))
    squad["id"] = "squad"
    intro = insertion_intro(offset=(10, 0, -20))
    world = [o for o in world if o.get("name") != "Landing zone"]
    return level_scene("insertion", world + intro, [squad], soldiers, player_path=root + "Player")


def security_cameras(views):
    # Four feeds in the quarters of the screen, brought up by the terminal.
    rects = [[0.005, 0.505, 0.49, 0.49], [0.505, 0.505, 0.49, 0.49], [0.005, 0.005, 0.49, 0.49],
             [0.505, 0.005, 0.49, 0.49]]
    cams = []
    for i, ((pos, rot), r) in enumerate(zip(views, rects)):
        cams.append({"name": "Camera %d" % (i + 1), "position": pos, "rotation": rot,
                     "components": [{"type": "Camera", "fieldOfView": 58, "depth": -2, "nearClipPlane": 0.3,
                                     "farClipPlane": 300, "rect": r, "clearFlags": "SolidColor",
                                     "backgroundColor": [0.02, 0.03, 0.02, 1]}]})
    labels = el("Feed labels", [{"type": "Canvas", "referenceResolution": REF, "matchWidthOrHeight": 0.5,
                                 "sortingOrder": 6}],
                [el("CAM %d" % (i + 1), [rect((x, y), (16 if x == 0 else -16, -12 if y == 1 else 12), (160, 34),
                                              pivot=(x, y)), text("CAM %d" % (i + 1), 24, (0.6, 1, 0.6, 1))])
                 for i, (x, y) in enumerate([(0, 1), (1, 1), (0, 0), (1, 0)])])
    # Under the feeds, a black screen: the seams between them show it, not the player's view.
    backdrop = {"name": "Feed backdrop", "components": [{"type": "Camera", "depth": -2.5, "cullingMask": 0,
                                                         "clearFlags": "SolidColor",
                                                         "backgroundColor": [0, 0, 0, 1]}]}
    rig = el("Security cameras", [], [backdrop] + cams + [labels], active=False)
    rig["id"] = "security"
    return rig


def insertion_intro(offset):
    """The playground's insertion objects, moved by `offset`, wired to this level's player."""
    with open(INSERTION) as f:
        source = json.load(f)["objects"]
    keep = ("Main Camera", "Landing pad", "heli1 path", "heli2 path", "Route marker s7", "Insertion heli",
            "Drop zone", "descent path", "Parachute rig", "Empty canopy", "Landing zone", "Insertion canvas")
    out = []
    for o in source:
        if o.get("name") not in keep:
            continue
        o = json.loads(json.dumps(o))
        x, y, z = o.get("position", [0, 0, 0])
        o["position"] = [x + offset[0], y + offset[1], z + offset[2]]
        if o.get("name") == "Landing zone":
            for c in o["components"]:
                if c["type"] == "PARACHUTEtRG":
                    c["tools"] = "Controls"
                    c["fullG"] = "HUD canvas"
            # Where the parachute comes down, the level starts.
            out.append({"name": "Game start", "position": o["position"],
                        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 6]},
                                       {"type": "GameStartTrgi", "Heli_Player": "#squad", "fullG": "HUD canvas",
                                        "heli": "Insertion heli", "Cam_Sold": "Main Camera",
                                        "MainCamAudListnr": "Squad leader/Camera rig/Main Camera",
                                        "Instructions": "Insertion canvas/Instructions",
                                        "tapBtn": "Insertion canvas/Skip", "toolPack": "Controls"}]})
        if o.get("name") == "Insertion canvas":
            for c in o.get("children", []):
                if c.get("name") == "Skip":
                    for comp in c["components"]:
                        if comp["type"] == "Button":
                            comp["onClick"].append({"target": "Game start", "method": "GameStart"})
                # The level's health bar holds the upper left corner: the radar goes under it.
                for hud in c.get("children", []):
                    if hud.get("name") == "Radar":
                        for comp in hud["components"]:
                            if comp["type"] == "RectTransform":
                                comp["anchoredPosition"] = [RADAR_CENTRE[0], RADAR_CENTRE[1]]
        out.append(o)
    return out


def rewarded_scene():
    # A short stop for a rewarded video, reached from the banner view; back to the main menu.
    C = "Reward canvas"
    ui = el(C, [{"type": "Canvas", "referenceResolution": REF, "matchWidthOrHeight": 0.5}], [
        el("Backdrop", [stretch(), image("ui/menu_background", raycast=False)]),
        el("Reward title", [rect((0.5, 1), (0, -60), (900, 80), pivot=(0.5, 1)),
                            text("SUPPLY DROP", 56, (0.95, 0.74, 0.16, 1))]),
        el("Reward body", [rect((0.5, 0.5), (0, 60), (900, 120)),
                           text("Watch a short video for a crate of ammunition.", 28, (0.92, 0.92, 0.86, 1),
                                bold=False)]),
        button("Watch", rect((0.5, 0.5), (-130, -110), (150, 150)), "ui/btn_play",
               [binding("Ad config", "showRewardedVideoAd")], "WATCH"),
        button("Back", rect((0.5, 0.5), (130, -110), (150, 150)), "ui/btn_back",
               [binding("Navigation", "MainMenu")], "BACK"),
    ])
    cam = {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]}
    return {"objects": [cam, ui, el("Navigation", [{"type": "testingbuttons"}])] + ads_objects("reward")}


def ball_yard():
    # A ball rolled by tilting the device or with the on-screen direction pad, around a yard of
    # ramps and crates, with the frame-rate window in its corner.
    world = sky_and_sun([55, 20, 0]) + [solid("Yard", [0, -0.5, 0], [40, 1, 40], "world/concrete", "Terrain")]
    world += [solid("Rim N", [0, 0.5, 20], [40, 1, 0.6], "world/wood_dark"),
              solid("Rim S", [0, 0.5, -20], [40, 1, 0.6], "world/wood_dark"),
              solid("Rim E", [20, 0.5, 0], [0.6, 1, 40], "world/wood_dark"),
              solid("Rim W", [-20, 0.5, 0], [0.6, 1, 40], "world/wood_dark"),
              solid("Ramp", [6, 0.6, 6], [5, 0.3, 8], "world/wood", rot=[-12, 0, 0]),
              solid("Crate 1", [-5, 0.5, 4], [1, 1, 1], "crate"),
              solid("Crate 2", [-6.2, 0.5, 4.4], [1, 1, 1], "crate", rot=[0, 20, 0]),
              solid("Crate 3", [3, 0.5, -6], [1, 1, 1], "crate", rot=[0, -15, 0])]
    ball = {"name": "Ball", "position": [0, 0.6, -8], "scale": [1.1, 1.1, 1.1],
            "components": [{"type": "MeshFilter", "mesh": "sphere"}, {"type": "MeshRenderer", "materials": ["world/nav_red"]},
                           {"type": "SphereCollider"}, {"type": "Rigidbody", "mass": 2}, {"type": "BallMove"}]}
    cam = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -13], "rotation": [28, 0, 0],
           "components": [{"type": "Camera", "fieldOfView": 60}, {"type": "AudioListener"}]}
    pad = el("Direction pad", [{"type": "TouchDPad", "controlName": "dPad", "area": [0.02, 0.04, 0.26, 0.4]}])
    counter = el("Frame rate", [{"type": "FPS"}])
    return {"objects": world + [ball, cam, pad, counter]}


# ---------------------------------------------------------------- templates

def hud_text_template(name, showing, prefix, row):
    # The player spawns these at the origin: the text sits by its pixel offset from the lower left.
    field = showing + "Gui"
    return {"name": name,
            "components": [{"type": "GUIText", "fontSize": 26, "color": [0.95, 0.93, 0.85, 1],
                            "pixelOffset": [28, 150 - 36 * row]},
                           {"type": "HudText", field: 100 if showing == "health" else 0, "showing": showing,
                            "prefix": prefix, "textColor": [0.95, 0.93, 0.85, 1]}]}


def templates():
    cross = crosshair()
    cross["position"] = [0, 0, 0]  # the player spawns it at the middle of the screen
    return {
        "crosshair": cross,
        "health_hud": hud_text_template("Health HUD", "health", "HEALTH ", 0),
        "hunger_hud": hud_text_template("Hunger HUD", "hunger", "HUNGER ", 1),
        "thirst_hud": hud_text_template("Thirst HUD", "thirst", "THIRST ", 2),
    }


def strip_notes(o):
    # Build-time notes (routes) are not scene data.
    if isinstance(o, dict):
        o.pop("route", None)
        for v in o.values():
            strip_notes(v)
    elif isinstance(o, list):
        for v in o:
            strip_notes(v)
    return o


def write(path, data):
    with open(path, "w") as f:
        json.dump(strip_notes(data), f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(TEMPLATES, exist_ok=True)
    for name, scene in (("outpost", outpost()), ("compound", compound()), ("insertion", insertion()),
                        ("RewardedVideoAdScene", rewarded_scene()), ("ball_yard", ball_yard())):
        write(os.path.join(OUT, name + ".json"), scene)
    for name, t in templates().items():
        write(os.path.join(TEMPLATES, name + ".json"), t)


if __name__ == "__main__":
    main()

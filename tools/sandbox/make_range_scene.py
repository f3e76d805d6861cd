#!/usr/bin/env python3
# Writes the firing range of the first-person kit: content/scenes/sandbox/range.json and the
# templates, materials and textures it uses. Run from the repository root.
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fps"))
from view_model import VM, gun_parts, hands, mesh  # noqa: E402


def solid(name, pos, size, mat, tag=None, layer=None):
    o = mesh(name, "cube", mat, pos, size)
    o["components"].append({"type": "BoxCollider"})
    if tag: o["tag"] = tag
    return o

weapon_defs = [
    # slot, name, kind, fields
    (0, "Fists", "fists", {"unarmed": True, "addsToTotalWeaps": False, "haveWeapon": True, "canZoom": False,
                           "meleeSwingDelay": 0.15, "fireRate": 0.45, "damage": 35, "bulletsPerClip": 0, "bulletsLeft": 0, "ammo": 0}),
    (1, "Pistol", "pistol", {"haveWeapon": True, "fireRate": 0.16, "damage": 22, "bulletsPerClip": 12, "bulletsToReload": 12,
                             "bulletsLeft": 12, "ammo": 48, "maxAmmo": 96, "reloadTime": 1.4, "zoomFOV": 50,
                             "zoomPosition": [-0.2, 0.075, -0.05], "baseSpread": 0.6, "recoilPitch": 1.6}),
    (2, "Rifle", "rifle", {"haveWeapon": True, "fireMode": "Automatic", "semiAuto": True, "burstAllowed": True, "autoAllowed": True,
                           "fireRate": 0.1, "damage": 28, "bulletsPerClip": 30, "bulletsToReload": 30, "bulletsLeft": 30, "ammo": 120,
                           "maxAmmo": 240, "reloadTime": 2.1, "zoomFOV": 42, "zoomPosition": [-0.2, 0.055, -0.1], "recoilPitch": 0.9}),
    (3, "Shotgun", "shotgun", {"haveWeapon": False, "fireRate": 0.85, "damage": 14, "projectileCount": 9, "baseSpread": 3.5,
                               "bulletsPerClip": 6, "bulletsToReload": 1, "bulletsLeft": 6, "ammo": 24, "maxAmmo": 48,
                               "reloadTime": 0.5, "reloadLastTime": 0.6, "zoomFOV": 55, "zoomPosition": [-0.2, 0.05, -0.08], "recoilPitch": 4}),
    (4, "Sniper rifle", "sniper", {"haveWeapon": True, "fireRate": 1.2, "damage": 100, "bulletsPerClip": 5, "bulletsToReload": 5,
                                   "bulletsLeft": 5, "ammo": 20, "maxAmmo": 40, "reloadTime": 2.6, "zoomFOV": 12,
                                   "showAimingCrosshair": False, "zoomPosition": [-0.2, 0.0, -0.1], "baseSpread": 0.05,
                                   "recoilPitch": 3, "tracerEvery": 1}),
]
weapons = []
order = []
for slot, name, kind, fields in weapon_defs:
    parts, muzzle = gun_parts(kind)
    comp = {"type": "WeaponBehavior", "weaponName": name.upper(), "fireSnd": {"sniper": "sniper_shot", "rifle": "rifle_shot", "fists": "click"}.get(kind, "gunshot"),
            "noammoSnd": "click", "reloadSnd": "reload", "muzzle": f"Player/Head/Main Camera/Weapons/{name}/Muzzle",
            "bulletMask": ["Default", "Enemy", "Terrain"]}
    comp.update(fields)
    if kind != "fists":
        comp["weaponDropObj"] = {"template": f"range/{kind}_pickup"}
    w = {"name": name, "layer": VM, "components": [comp],
         "children": parts + hands(VM) + [{"name": "Muzzle", "position": muzzle}]}
    weapons.append(w)
    order.append(f"Player/Head/Main Camera/Weapons/{name}")

player = {
    "name": "Player", "tag": "Player", "layer": 8, "position": [0, 0.05, -18],
    "components": [
        {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "InputControl"},
        {"type": "RangePlayer", "painFadeObj": {"template": "range/pain_fade"}, "levelLoadFadeObj": {"template": "range/level_fade"},
         "healthHud": "Health HUD"},
        {"type": "FPSWalker", "leanObj": "Player/Head"},
        {"type": "Ironsights", "gunObj": "Player/Head/Main Camera/Weapons", "weaponCamObj": "Player/Head/Main Camera/Weapon Camera", "defaultFov": 65},
        {"type": "Footsteps", "dirtSteps": ["footstep"], "dirtStepVol": 0.3},
        {"type": "WorldRecenter"},
    ],
    "children": [{
        "name": "Head", "position": [0, 1.68, 0],
        "children": [{
            "name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera", "fieldOfView": 65, "nearClipPlane": 0.1, "farClipPlane": 800, "cullingMask": 3221225471},
                           {"type": "AudioListener"}, {"type": "SmoothMouseLook"}],
            "children": [
                {"name": "Weapon Camera", "components": [{"type": "Camera", "fieldOfView": 50, "depth": 1, "clearFlags": "Depth",
                                                          "nearClipPlane": 0.01, "farClipPlane": 5, "cullingMask": 1073741824}]},
                {"name": "Weapons", "position": [0.12, -0.115, 0.28], "scale": [0.55, 0.55, 0.55], "layer": VM,
                 "components": [{"type": "PlayerWeapons", "weaponOrder": order, "firstWeapon": 2, "maxWeapons": 4, "playerObj": "Player"},
                                {"type": "WeaponEffects", "muzzleFlash": {"template": "range/view_flash"}, "tracer": {"template": "range/tracer"},
                                 "defaultImpact": {"template": "effects/dust"}, "fleshImpact": {"template": "effects/blood_splash"},
                                 "metalImpact": {"template": "effects/metal_sparks"}, "woodImpact": {"template": "effects/wood_splinters"},
                                 "waterImpact": {"template": "effects/dust"}, "bulletMark": {"template": "range/bullet_hole"}}],
                 "children": weapons}]
        }]
    }]
}

objs = []
objs.append({"template": "models/desert_sky", "name": "Sky"})
objs.append({"name": "Sun", "rotation": [48, 35, 0], "components": [{"type": "Light", "intensity": 1.15}]})
# Ground around a sunken pool (pool 8 x 8 at x 14..22, z -6..2)
objs += [solid("Ground west", [-21, -0.5, 0], [70, 1, 120], "grass", "Terrain"),
         solid("Ground east", [48, -0.5, 0], [52, 1, 120], "grass", "Terrain"),
         solid("Ground north", [18, -0.5, 31], [8, 1, 58], "grass", "Terrain"),
         solid("Ground south", [18, -0.5, -33], [8, 1, 54], "grass", "Terrain")]
# Pool: floor, walls, steps down, water volume and surface
objs += [solid("Pool floor", [18, -3.25, -4], [8, 0.5, 8], "world/concrete"),
         solid("Pool wall N", [18, -1.75, 0.1], [8, 3.5, 0.2], "world/concrete"),
         solid("Pool wall S", [18, -1.75, -8.1], [8, 3.5, 0.2], "world/concrete"),
         solid("Pool wall W", [13.9, -1.75, -4], [0.2, 3.5, 8], "world/concrete"),
         solid("Pool wall E", [22.1, -1.75, -4], [0.2, 3.5, 8], "world/concrete")]
for i in range(6):  # steps down into the pool, half a metre each
    objs.append(solid(f"Pool step {i}", [14.6, -0.5 * i - 0.25, -7.3 + i * 1.0], [1.2, 0.5, 1.6], "world/concrete"))
objs.append({"name": "Water", "tag": "Water", "position": [18, -1.85, -4],
             "components": [{"type": "BoxCollider", "size": [7.8, 2.7, 7.8], "isTrigger": True}]})
objs.append(mesh("Water surface", "cube", "range/water", [18, -0.5, -4], [7.8, 0.02, 7.8]))
# Stairs up to a firing platform
for i in range(8):  # a flight of stairs, each step a block from the ground up
    h = 0.25 + i * 0.5
    objs.append(solid(f"Stair {i}", [-8, h / 2, -10 + i * 0.4], [2.4, h, 0.4], "world/wood"))
objs.append(solid("Platform", [-8, 3.65, -5.2], [4, 0.3, 6.4], "world/wood"))
for sx in (-1, 1):
    objs.append(solid(f"Platform post {sx}", [-8 + sx * 1.8, 1.75, -2.2], [0.25, 3.5, 0.25], "world/wood_dark"))
# Firing lanes: sandbag line and targets
objs.append({"template": "models/sandbag_wall", "name": "Firing line", "position": [0, 0, -13]})
for i, (x, z) in enumerate([(-6, 8), (-2, 14), (2, 20), (6, 28), (0, 40)]):
    objs.append({"name": f"Target {i + 1}", "tag": "Wood", "position": [x, 0, z], "components": [
        {"type": "CharacterDamage", "hitPoints": 60, "countsAsSoldier": False, "removeBodyAfter": 6}],
        "children": [mesh("Post", "cube", "world/wood_dark", [0, 0.6, 0], [0.12, 1.2, 0.12]),
                     dict(mesh("Board", "cube", "range/target", [0, 1.55, 0], [0.8, 0.9, 0.05]), tag="Wood",
                          components=[{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["range/target"]}, {"type": "BoxCollider"}])]})
# Crates to push, a metal drum
for i, (x, z) in enumerate([(4, -8), (5.2, -7.4), (4.6, -6.2), (-3, -4)]):
    objs.append({"name": f"Crate {i + 1}", "tag": "Wood", "position": [x, 0.4, z], "scale": [0.8, 0.8, 0.8],
                 "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "material": "crate"},
                                {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 20}]})
for i, (x, z) in enumerate([(-4, 2), (-4.9, 2.6)]):
    objs.append({"name": f"Explosive drum {i + 1}", "tag": "Metal", "position": [x, 0, z],
                 "components": [{"type": "Explosive", "hitPoints": 40, "radius": 5, "damage": 90,
                                 "explosionEffect": {"template": "effects/explosion_small"}, "explosionSnd": "explosion_small"}],
                 "children": [{"template": "models/oil_drum_rust", "name": "Drum", "tag": "Metal"}]})
objs.append({"template": "models/container_olive", "name": "Container", "position": [-16, 0, 12], "rotation": [0, 80, 0]})
objs.append({"template": "models/bunker", "name": "Bunker", "position": [10, 0, 30], "rotation": [0, 200, 0]})
# Pickup table
objs.append(solid("Table", [6, 0.45, -16], [2.6, 0.9, 0.9], "world/wood"))
for i, t in enumerate(["shotgun_pickup", "rifle_ammo", "shotgun_ammo", "sniper_ammo", "medkit", "ration", "canteen"]):
    objs.append({"template": f"range/{t}", "name": t, "position": [5.0 + (i % 4) * 0.6, 1.0, -16.1 + (i // 4) * 0.4]})
# The soldier who shoots back, behind cover down range
objs.append({"name": "Sparring soldier", "tag": "Flesh", "layer": 9, "position": [-12, 0, 22], "rotation": [0, 160, 0],
             "components": [{"type": "RangeSoldier", "attackRange": 45, "fireInterval": 2.2},
                            {"type": "CharacterDamage", "hitPoints": 120, "removeBodyAfter": 0},
                            {"type": "NPCAttack", "damage": 6, "damageSpread": 2, "inaccuracyPerMetre": 0.035, "fireSnd": "enemy_rifle",
                             "muzzleFlash": {"template": "effects/muzzle_flash"}, "muzzle": "Sparring soldier/Muzzle"}],
             "children": [{"template": "models/soldier_rifle", "name": "Body", "tag": "Flesh", "layer": 9},
                          {"name": "Muzzle", "position": [0.2, 1.35, 0.7]}]})
objs.append({"template": "models/sandbag_nest", "name": "Soldier cover", "position": [-11.5, 0, 20.6], "rotation": [0, -20, 0]})
objs.append({"name": "Health HUD", "position": [0.03, 0.1, 0],
             "components": [{"type": "GUIText", "fontSize": 30, "color": [0.95, 0.93, 0.85, 1]},
                            {"type": "HudText", "healthGui": 100, "prefix": "+ ", "textColor": [0.95, 0.93, 0.85, 1]}]})
objs.append(player)
json.dump({"objects": objs}, open("content/scenes/sandbox/range.json", "w"), indent=1)

def tpl(name, obj):
    json.dump(obj, open(f"content/templates/range/{name}.json", "w"), indent=1)
def pickup(name, comp, model):
    return {"name": name, "tag": "Usable", "components": [comp, {"type": "BoxCollider", "size": [0.5, 0.25, 0.3], "center": [0, 0.0, 0]}],
            "children": model}
tpl("shotgun_pickup", pickup("Shotgun", {"type": "WeaponPickup", "weaponNumber": 3, "pickupSound": "click"},
    [mesh("Body", "cube", "world/gunmetal", [0, 0, 0], [0.6, 0.07, 0.08]), mesh("Stock", "cube", "world/gun_wood", [-0.35, -0.01, 0], [0.25, 0.08, 0.06])]))
for w in ["pistol", "rifle", "sniper"]:
    tpl(f"{w}_pickup", pickup(w.title(), {"type": "WeaponPickup", "weaponNumber": {"pistol": 1, "rifle": 2, "sniper": 4}[w], "pickupSound": "click"},
        [mesh("Body", "cube", "world/gunmetal", [0, 0, 0], [0.7 if w != "pistol" else 0.2, 0.08, 0.07])]))
for n, slot in [("rifle_ammo", 2), ("shotgun_ammo", 3), ("sniper_ammo", 4)]:
    tpl(n, pickup(n, {"type": "AmmoPickup", "weaponNumber": slot, "ammoToAdd": 30 if slot == 2 else 8, "pickupSound": "click"},
        [mesh("Box", "cube", "world/vehicle_olive", [0, 0, 0], [0.3, 0.18, 0.2])]))
tpl("medkit", pickup("Medkit", {"type": "HealthPickup", "healthToAdd": 40, "pickupSound": "click"},
    [mesh("Box", "cube", "range/medkit", [0, 0, 0], [0.32, 0.16, 0.22])]))
tpl("ration", pickup("Ration", {"type": "FoodPickup", "pickupSound": "click"},
    [mesh("Pack", "cube", "world/canvas", [0, 0, 0], [0.24, 0.08, 0.16])]))
tpl("canteen", pickup("Canteen", {"type": "DrinkPickup", "pickupSound": "click"},
    [mesh("Bottle", "cylinder", "world/vehicle_olive", [0, 0.05, 0], [0.12, 0.12, 0.12])]))
tpl("pain_fade", {"name": "Pain fade", "components": [{"type": "PainFade"}]})
tpl("level_fade", {"name": "Level fade", "components": [{"type": "LevelLoadFade"}]})
tpl("tracer", {"name": "Tracer", "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["range/tracer"]},
               {"type": "TracerFlight"}], "scale": [0.025, 0.025, 1]})
tpl("bullet_hole", {"name": "Bullet hole", "scale": [0.07, 0.07, 0.005],
                    "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["world/metal_dark"]}]})
tpl("view_flash", {"name": "View flash", "layer": VM, "scale": [0.05, 0.05, 0.09],
                   "components": [{"type": "MeshFilter", "mesh": "sphere"}, {"type": "MeshRenderer", "materials": ["world/muzzle_flash"]}]})
os.makedirs("content/materials/range", exist_ok=True)
json.dump({"kind": "Transparent", "color": [0.16, 0.42, 0.55, 0.55]}, open("content/materials/range/water.json", "w"))
json.dump({"kind": "Unlit", "color": [1, 0.85, 0.45, 1]}, open("content/materials/range/tracer.json", "w"))
json.dump({"kind": "Lit", "color": [1, 1, 1, 1], "mainTexture": "range/target"}, open("content/materials/range/target.json", "w"))
json.dump({"kind": "Lit", "color": [0.85, 0.12, 0.1, 1]}, open("content/materials/range/medkit.json", "w"))
os.makedirs("content/textures/range", exist_ok=True)
json.dump({"width": 128, "height": 128, "wrap": "Clamp", "filter": "Bilinear", "layers": [
    {"type": "fill", "color": "#d9cfae"},
    {"type": "ring", "center": [0.5, 0.5], "radius": 0.42, "width": 0.05, "color": [0.1, 0.1, 0.1, 1]},
    {"type": "ring", "center": [0.5, 0.5], "radius": 0.3, "width": 0.05, "color": [0.1, 0.1, 0.1, 1]},
    {"type": "ring", "center": [0.5, 0.5], "radius": 0.17, "width": 0.05, "color": [0.1, 0.1, 0.1, 1]},
    {"type": "ring", "center": [0.5, 0.5], "radius": 0.05, "width": 0.06, "color": [0.75, 0.1, 0.08, 1]}]},
    open("content/textures/range/target.json", "w"))

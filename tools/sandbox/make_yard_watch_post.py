#!/usr/bin/env python3
# Puts the enemy soldiers into the sandbox yard (content/scenes/sandbox/yard.json): two riflemen
# walking a numbered waypoint route outside the compound, one standing watch at a sandbag post by
# the gate, and the player on foot (the firing range's player rig, taken from range.json so the
# two stay alike) in place of the yard's overview camera. Run from the repository root; running
# it again replaces what it added before.
import json

YARD = "content/scenes/sandbox/yard.json"
RANGE = "content/scenes/sandbox/range.json"
ADDED = "watch post"  # every object this script adds carries this in its name, or POST_ID in its id
POST_ID = "watch_post"

yard = json.load(open(YARD))
rng = json.load(open(RANGE))

def ours(o):
    return ADDED in o.get("name", "") or o.get("id", "").startswith(POST_ID) or o.get("name") in ("Player", "Health HUD")

objs = [o for o in yard["objects"] if not ours(o)]
# The player's own camera is the main camera now; the overview camera goes.
objs = [o for o in objs if o.get("name") != "Main Camera"]

def soldier(name, pos, heading, ai):
    # The first-person soldier model (clips "idle", "walk", "run", "shoot", "death") walking on a
    # character controller, with the kit's rifle firing from the model's muzzle.
    return {
        "template": "models/fps/fps_soldier", "name": name, "tag": "Flesh", "layer": 9,
        "position": pos, "rotation": [0, heading, 0],
        "components": [
            {"type": "CharacterController", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "AI", **ai},
            {"type": "CharacterDamage", "hitPoints": 80, "dieClip": "death", "removeBodyAfter": 10},
            {"type": "NPCAttack", "damage": 5, "damageSpread": 2, "inaccuracyPerMetre": 0.04, "fireSnd": "enemy_rifle",
             "muzzleFlash": {"template": "effects/muzzle_flash"}, "muzzle": f"{name}/Hips/Spine/Weapon/Muzzle"},
        ],
    }

# A square route of four waypoints south-east of the compound, all in plain view of each other.
route = [(-9, -14), (-1, -17), (7, -14), (4, -21)]
for i, (x, z) in enumerate(route):
    objs.append({"template": "sandbox/waypoint_flag", "id": f"{POST_ID}_w{i + 1}", "name": f"{ADDED} waypoint {i + 1}",
                 "position": [x, 0, z], "components": [{"type": "AutoWayPoint", "waypointGroup": 2, "waypointNumber": i + 1}]})

objs.append(soldier(f"Rifleman 1 ({ADDED})", [-9, 0.1, -14], 90,
                    {"firstWayPoint": f"#{POST_ID}_w1", "walkSpeed": 1.3, "walkAnimSpeed": 1.1, "runSpeed": 4.5,
                     "runAnimSpeed": 1.2, "shotDuration": 0.4}))
objs.append(soldier(f"Rifleman 2 ({ADDED})", [7, 0.1, -14], 200,
                    {"firstWayPoint": f"#{POST_ID}_w3", "walkSpeed": 1.1, "runSpeed": 4.5, "runAnimSpeed": 1.2,
                     "shotDuration": 0.6}))
# The watch post: sandbags by the gate's outer side and a sentry behind them facing the fields.
objs.append({"template": "models/sandbag_nest", "name": f"Sandbags ({ADDED})", "position": [4.5, 0, -0.8],
             "rotation": [0, 180, 0]})
objs.append(soldier(f"Sentry ({ADDED})", [4.5, 0.1, 0.3], 180,
                    {"doPatrol": False, "attackRange": 35, "shootRange": 25, "dontComeCloserRange": 40,
                     "shotDuration": 0.3}))

player = next(o for o in rng["objects"] if o.get("name") == "Player")
player = json.loads(json.dumps(player))
player["position"] = [-2, 0.6, -30]
hud = next(o for o in rng["objects"] if o.get("name") == "Health HUD")
objs += [hud, player]

yard["objects"] = objs
json.dump(yard, open(YARD, "w"), indent=1)

"""Aircraft and ground vehicles: the player's gunship seen from its cockpit, the enemy attack
helicopter, the troop transport, the rocket, an army jeep and a truck.

Rotor conventions (the rotor behaviours turn these child objects about their own axes):
  MainRotor: its local z axis points up (rotation (-90, 0, 0)); it spins about local z.
  TailRotor: its disc lies in the local y-z plane; it spins about local x.
  Barrels of the rotating-barrel gun: local y along the barrels; they spin about local y.
"""

import math

from kit import between, box_collider, euler, obj, part, tag, write


def main_rotor(pos, radius, blades, chord=0.32, material="rotor"):
    parts = [part("Hub", "cylinder", "metal_dark", (0, 0, 0.05), (0.5, 0.12, 0.5), (90, 0, 0)),
             part("Cap", "sphere", "metal_dark", (0, 0, 0.16), (0.3, 0.3, 0.22))]
    for i in range(blades):
        a = 360.0 / blades * i
        rad = math.radians(a)
        cx, cy = math.cos(rad) * radius * 0.5, math.sin(rad) * radius * 0.5
        parts.append(part("Blade%d" % (i + 1), "cube", material, (cx, cy, 0.06), (radius, chord, 0.05), (0, 0, a)))
    return obj("MainRotor", pos, (-90, 0, 0), children=parts)


def tail_rotor(pos, radius, blades=2):
    parts = [part("Hub", "cylinder", "metal_dark", (0, 0, 0), (0.22, 0.06, 0.22), (0, 0, 90))]
    for i in range(blades):
        a = 180.0 / blades * i
        parts.append(part("Blade%d" % (i + 1), "cube", "rotor", (0.03, 0, 0), (0.03, radius * 2, 0.16), (a, 0, 0)))
    return obj("TailRotor", pos, children=parts)


def skids(width, length, height, material="metal_dark"):
    out = []
    for side, x in (("L", -width / 2), ("R", width / 2)):
        out.append(part("Skid" + side, "cylinder", material, (x, -height, 0), (0.09, length / 2, 0.09), (90, 0, 0)))
        for j, z in enumerate((-length * 0.28, length * 0.28)):
            out.append(between("Strut%s%d" % (side, j), (x * 0.55, -height * 0.2, z), (x, -height, z), 0.07, material))
    return out


# ---------------------------------------------------------------- the player's gunship

def gatling_gun(name, muzzle_name):
    barrels = [part("Spindle", "cylinder", "metal_dark", (0, 0.0, 0), (0.05, 0.42, 0.05))]
    for i in range(6):
        a = math.radians(60 * i)
        barrels.append(part("Barrel%d" % (i + 1), "cylinder", "gunmetal",
                            (math.cos(a) * 0.045, 0.05, math.sin(a) * 0.045), (0.028, 0.42, 0.028)))
    barrels.append(part("Clamp", "cylinder", "metal_dark", (0, 0.3, 0), (0.14, 0.02, 0.14)))
    # The flash faces the gunner; the mission switches its renderer on for a few frames a shot.
    flash = part(muzzle_name, "quad", "muzzle_flash", (0, 0.01, 1.25), (0.7, 0.7, 0.7), enabled=False)
    recoil = obj("Recoil", children=[
        part("Housing", "cube", "gunmetal", (0, 0, 0.05), (0.16, 0.16, 0.34)),
        part("Motor", "cylinder", "metal_dark", (0, 0.0, -0.17), (0.13, 0.06, 0.13), (90, 0, 0)),
        part("Feed", "cube", "metal_dark", (-0.11, -0.02, 0.0), (0.07, 0.08, 0.18)),
        part("Handles", "cube", "metal_dark", (0, 0.0, -0.28), (0.28, 0.035, 0.035)),
        part("HandleL", "cylinder", "rotor", (-0.14, 0.0, -0.28), (0.035, 0.05, 0.035)),
        part("HandleR", "cylinder", "rotor", (0.14, 0.0, -0.28), (0.035, 0.05, 0.035)),
        obj("Barrels", (0, 0.0, 0.62), (90, 0, 0), children=barrels),
        flash,
    ])
    return obj(name, components=[{"type": "Animation", "clip": "Fire", "playAutomatically": False}],
               children=[recoil])


def player_gunship():
    """Seen from the gunner's seat: the camera goes at the "Eye" marker, looking along +z."""
    frame = [
        part("Floor", "cube", "cockpit_frame", (0, -0.05, 0.6), (2.4, 0.1, 3.2)),
        part("Console", "cube", "cockpit_frame", (0, 0.12, 1.85), (1.3, 0.4, 0.45), (-14, 0, 0)),
        part("Panel", "cube", "cockpit_panel", (0, 0.34, 1.7), (1.0, 0.04, 0.3), (-50, 0, 0)),
        part("Glareshield", "cube", "heli_dark", (0, 0.38, 1.9), (1.3, 0.05, 0.25)),
        part("SillL", "cube", "heli_olive", (-1.15, 0.4, 0.6), (0.12, 0.5, 3.0)),
        part("SillR", "cube", "heli_olive", (1.15, 0.4, 0.6), (0.12, 0.5, 3.0)),
        between("PillarL", (-0.9, 0.6, 2.0), (-1.1, 2.35, 1.05), 0.09, "cockpit_frame", "cube"),
        between("PillarR", (0.9, 0.6, 2.0), (1.1, 2.35, 1.05), 0.09, "cockpit_frame", "cube"),
        between("DoorPostL", (-1.15, 0.8, -0.6), (-1.15, 2.4, -0.6), 0.12, "cockpit_frame", "cube"),
        between("DoorPostR", (1.15, 0.8, -0.6), (1.15, 2.4, -0.6), 0.12, "cockpit_frame", "cube"),
        part("Roof", "cube", "heli_olive", (0, 2.45, 0.35), (2.4, 0.1, 2.0)),
        part("RoofBeam", "cube", "cockpit_frame", (0, 2.38, 1.05), (2.2, 0.08, 0.1)),
        part("Seat", "cube", "seat", (0, 0.45, -0.2), (0.6, 0.1, 0.55)),
        part("SeatBack", "cube", "seat", (0, 0.85, -0.5), (0.6, 0.8, 0.1), (-8, 0, 0)),
        part("MountL", "cylinder", "metal_dark", (-0.68, 0.42, 1.1), (0.06, 0.2, 0.06)),
        part("MountR", "cylinder", "metal_dark", (0.68, 0.42, 1.1), (0.06, 0.2, 0.06)),
        part("NoseOutside", "sphere", "heli_olive", (0, -0.35, 2.4), (2.2, 1.0, 1.2)),
    ]
    guns = [
        obj("gun1", (-0.68, 0.72, 1.1), (0, 3, 0), children=[gatling_gun("GunLeft", "MuzzleFlash2")]),
        obj("gun2", (0.68, 0.72, 1.1), (0, -3, 0), children=[gatling_gun("GunMachine", "MuzzleFlash1")]),
    ]
    rotor = main_rotor((0, 2.9, 0.2), 6.2, 4)
    # What the enemies' fire rays test for: the crew compartment.
    body = obj("Body", (0, 1.2, 0.4), tag=tag("Hit"), layer=8, components=[box_collider((0, 0, 0), (2.4, 2.4, 3.2))])
    return obj("PlayerGunship", layer=8, children=frame + guns + [rotor, body, obj("Eye", (0, 1.3, -0.1))])


def fire_clip(interval=0.2):
    """The gun's kick; its length is the interval between shots."""
    return {"length": interval, "wrapMode": "Once", "curves": [
        {"path": "Recoil", "property": "localPosition", "interpolation": "linear",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.03, "value": [0, 0.004, -0.05]},
                  {"time": interval, "value": [0, 0, 0]}]},
        {"path": "Recoil", "property": "localRotation", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.03, "value": [-1.5, 0, 0]},
                  {"time": interval, "value": [0, 0, 0]}]}]}


# ---------------------------------------------------------------- enemy attack helicopter

def attack_heli():
    body = [
        part("Fuselage", "capsule", "heli_desert", (0, 0, 0.4), (1.5, 2.4, 1.8), (90, 0, 0)),
        part("Belly", "cube", "heli_desert", (0, -0.55, 0.2), (1.3, 0.5, 3.6)),
        part("Engine", "capsule", "heli_desert", (0, 0.85, -0.3), (1.2, 1.2, 1.0), (90, 0, 0)),
        part("ExhaustL", "cylinder", "metal_dark", (-0.55, 0.9, -1.2), (0.35, 0.3, 0.35), (90, 0, 0)),
        part("ExhaustR", "cylinder", "metal_dark", (0.55, 0.9, -1.2), (0.35, 0.3, 0.35), (90, 0, 0)),
        part("CanopyFront", "sphere", "glass", (0, 0.45, 2.1), (1.05, 1.0, 1.5)),
        part("CanopyRear", "sphere", "glass", (0, 0.75, 1.1), (1.15, 1.1, 1.5)),
        part("CanopyFrame", "cube", "heli_dark", (0, 0.92, 1.6), (0.08, 0.5, 1.6)),
        part("Nose", "sphere", "heli_desert", (0, -0.15, 2.55), (1.0, 0.9, 1.2)),
        part("Sensor", "sphere", "metal_dark", (0, -0.55, 2.85), (0.42, 0.42, 0.42)),
        part("ChinGun", "cylinder", "gunmetal", (0, -0.8, 2.7), (0.07, 0.5, 0.07), (80, 0, 0)),
        part("Boom", "cylinder", "heli_desert", (0, 0.3, -3.6), (0.55, 2.6, 0.6), (90, 0, 0)),
        part("BoomTaper", "cylinder", "heli_desert", (0, 0.35, -6.2), (0.36, 0.4, 0.4), (90, 0, 0)),
        part("Fin", "cube", "heli_desert", (0, 1.2, -6.5), (0.12, 2.0, 0.9), (-18, 0, 0)),
        part("Stabiliser", "cube", "heli_desert", (0, 0.4, -5.6), (2.2, 0.08, 0.6)),
        part("WingL", "cube", "heli_desert", (-1.5, -0.1, 0.0), (1.8, 0.12, 0.8), (0, 0, -8)),
        part("WingR", "cube", "heli_desert", (1.5, -0.1, 0.0), (1.8, 0.12, 0.8), (0, 0, 8)),
        part("PodL", "cylinder", "heli_dark", (-1.85, -0.45, 0.1), (0.42, 0.7, 0.42), (90, 0, 0)),
        part("PodR", "cylinder", "heli_dark", (1.85, -0.45, 0.1), (0.42, 0.7, 0.42), (90, 0, 0)),
        part("PodTipL", "sphere", "heli_dark", (-1.85, -0.45, 0.8), (0.42, 0.42, 0.3)),
        part("PodTipR", "sphere", "heli_dark", (1.85, -0.45, 0.8), (0.42, 0.42, 0.3)),
        part("MissileL", "cylinder", "rocket_body", (-2.6, -0.35, 0.2), (0.16, 0.8, 0.16), (90, 0, 0)),
        part("MissileR", "cylinder", "rocket_body", (2.6, -0.35, 0.2), (0.16, 0.8, 0.16), (90, 0, 0)),
        part("Mast", "cylinder", "metal_dark", (0, 1.55, 0.2), (0.3, 0.25, 0.3)),
        part("NavL", "sphere", "nav_red", (-2.4, -0.05, 0.0), (0.1, 0.1, 0.1)),
        part("NavR", "sphere", "nav_green", (2.4, -0.05, 0.0), (0.1, 0.1, 0.1)),
        part("Star", "cylinder", "heli_dark", (0.8, 0.1, -2.2), (0.5, 0.01, 0.5), (0, 0, 90)),
    ] + skids(1.8, 3.4, 1.2)
    children = body + [main_rotor((0, 1.8, 0.2), 11.0, 4), tail_rotor((-0.3, 1.3, -6.6), 1.0),
                       obj("DropPoint1", (-1.0, -1.0, 0.3)), obj("DropPoint2", (1.0, -1.0, 0.3)),
                       obj("SmokePoint", (0, 0.9, -1.2))]
    return obj("AttackHeli", tag=tag("EnemyHeli", "Helicopter"), layer=9,
               components=[box_collider((0, 0.1, -1.0), (3.0, 2.4, 9.5))], children=children)


# ---------------------------------------------------------------- troop transport

def transport_heli():
    body = [
        # A hollow cabin with a wide door each side, so the riders show through the doors.
        part("Roof", "cube", "heli_olive", (0, 1.05, 0), (2.6, 0.1, 4.6)),
        part("FrontWall", "cube", "heli_olive", (0, 0, 2.25), (2.6, 2.2, 0.1)),
        part("BackWall", "cube", "heli_olive", (0, 0, -2.25), (2.6, 2.2, 0.1)),
        part("SideFrontL", "cube", "heli_olive", (-1.25, 0, 1.6), (0.1, 2.2, 1.4)),
        part("SideFrontR", "cube", "heli_olive", (1.25, 0, 1.6), (0.1, 2.2, 1.4)),
        part("SideBackL", "cube", "heli_olive", (-1.25, 0, -1.8), (0.1, 2.2, 1.0)),
        part("SideBackR", "cube", "heli_olive", (1.25, 0, -1.8), (0.1, 2.2, 1.0)),
        part("LintelL", "cube", "heli_olive", (-1.25, 0.85, -0.2), (0.1, 0.5, 2.2)),
        part("LintelR", "cube", "heli_olive", (1.25, 0.85, -0.2), (0.1, 0.5, 2.2)),
        part("Interior", "cube", "heli_dark", (0, 0.0, 2.19), (2.4, 2.0, 0.02)),
        part("CabinTop", "capsule", "heli_olive", (0, 1.05, 0), (2.4, 2.3, 1.0), (90, 0, 0)),
        part("Floor", "cube", "metal_dark", (0, -1.05, 0), (2.5, 0.12, 4.5)),
        part("Cockpit", "sphere", "heli_olive", (0, 0.05, 2.4), (2.5, 2.1, 2.0)),
        part("WindscreenL", "cube", "glass", (-0.55, 0.5, 3.15), (0.95, 0.8, 0.05), (-38, -28, 0)),
        part("WindscreenR", "cube", "glass", (0.55, 0.5, 3.15), (0.95, 0.8, 0.05), (-38, 28, 0)),
        part("ScreenPost", "cube", "heli_dark", (0, 0.55, 3.3), (0.08, 0.8, 0.08), (-38, 0, 0)),
        part("ChinWindow", "sphere", "glass", (0, -0.55, 3.2), (1.5, 0.7, 0.9)),
        part("PortholeL", "cube", "glass", (-1.32, 0.4, 1.5), (0.02, 0.5, 0.6)),
        part("PortholeR", "cube", "glass", (1.32, 0.4, 1.5), (0.02, 0.5, 0.6)),
        part("Engine", "capsule", "heli_olive", (0, 1.55, -0.2), (1.5, 1.5, 0.9), (90, 0, 0)),
        part("Intake", "cylinder", "metal_dark", (0, 1.6, 1.2), (0.6, 0.08, 0.6), (90, 0, 0)),
        part("Boom", "cylinder", "heli_olive", (0, 0.7, -5.0), (0.8, 2.8, 0.8), (86, 0, 0)),
        part("Fin", "cube", "heli_olive", (0, 1.75, -7.7), (0.14, 2.0, 1.1), (-22, 0, 0)),
        part("Stabiliser", "cube", "heli_olive", (0, 0.9, -7.0), (2.6, 0.08, 0.7)),
        part("Mast", "cylinder", "metal_dark", (0, 2.2, -0.1), (0.3, 0.25, 0.3)),
        part("Number", "cube", "heli_dark", (0.0, 0.2, -2.32), (1.2, 0.5, 0.02)),
        part("NavL", "sphere", "nav_red", (-1.32, 1.0, 2.0), (0.12, 0.12, 0.12)),
        part("NavR", "sphere", "nav_green", (1.32, 1.0, 2.0), (0.12, 0.12, 0.12)),
    ] + skids(2.6, 4.4, 1.6)
    seats = []
    for i, (x, z) in enumerate([(-0.7, 0.9), (0.7, 0.9), (-0.7, -0.8), (0.7, -0.8)]):
        seats.append(part("Bench%d" % (i + 1), "cube", "seat", (x, -0.6, z), (0.8, 0.1, 0.7)))
        seats.append(obj("Seat%d" % (i + 1), (x, -0.99, z - 0.05), (0, 90 if x < 0 else -90, 0)))
    children = body + seats + [main_rotor((0, 2.45, -0.1), 13.0, 5, 0.42), tail_rotor((-0.5, 1.9, -7.9), 1.4, 3),
                               obj("DoorL", (-1.6, -1.0, -0.2)), obj("DoorR", (1.6, -1.0, -0.2))]
    # Colliders only on the nose and the tail: the cabin stays free for the riders' own bodies.
    for piece in children:
        if piece["name"] in ("Cockpit", "Boom", "Roof"):
            piece["components"].append(box_collider((0, 0, 0), (1, 1, 1)))
    return obj("TransportHeli", tag=tag("Helicopter"), layer=9, children=children)


# ---------------------------------------------------------------- rocket

def rocket():
    return obj("Rocket", tag=tag("Rocket"), layer=11, components=[
        {"type": "Rigidbody", "mass": 0.4, "useGravity": False},
        box_collider((0, 0, 0.05), (0.16, 0.16, 0.9)),
        # Vanishes when it reaches the player or a wooden tower.
        {"type": "RocketCollision"},
    ], children=[
        part("Body", "cylinder", "rocket_body", (0, 0, 0), (0.11, 0.35, 0.11), (90, 0, 0)),
        part("Warhead", "sphere", "rocket_warhead", (0, 0, 0.38), (0.16, 0.16, 0.36)),
        part("FinA", "cube", "launcher_dark", (0, 0, -0.3), (0.3, 0.02, 0.14)),
        part("FinB", "cube", "launcher_dark", (0, 0, -0.3), (0.02, 0.3, 0.14)),
        part("Exhaust", "sphere", "rocket_exhaust", (0, 0, -0.45), (0.16, 0.16, 0.3)),
    ])


# ---------------------------------------------------------------- ground vehicles

def wheel(name, pos, radius, width):
    return obj(name, pos, children=[
        part("Tire", "cylinder", "tire", (0, 0, 0), (radius * 2, width / 2, radius * 2), (0, 0, 90)),
        part("Hubcap", "cylinder", "metal_dark", (0, 0, 0), (radius * 1.0, width / 2 + 0.01, radius * 1.0), (0, 0, 90)),
    ])


def jeep():
    p = "vehicle_olive"
    parts = [
        part("Chassis", "cube", "metal_dark", (0, 0.45, 0), (1.5, 0.2, 3.5)),
        part("Tub", "cube", p, (0, 0.8, -0.35), (1.6, 0.55, 2.2)),
        part("Hood", "cube", p, (0, 0.85, 1.3), (1.4, 0.45, 1.2)),
        part("Grille", "cube", "metal_dark", (0, 0.8, 1.91), (1.2, 0.4, 0.04)),
        part("LampL", "cylinder", "headlight", (-0.5, 0.88, 1.94), (0.18, 0.02, 0.18), (90, 0, 0)),
        part("LampR", "cylinder", "headlight", (0.5, 0.88, 1.94), (0.18, 0.02, 0.18), (90, 0, 0)),
        part("FenderL", "cube", p, (-0.8, 0.78, 1.35), (0.35, 0.08, 1.1)),
        part("FenderR", "cube", p, (0.8, 0.78, 1.35), (0.35, 0.08, 1.1)),
        part("Windscreen", "cube", "glass", (0, 1.35, 0.7), (1.4, 0.6, 0.04), (-10, 0, 0)),
        part("ScreenFrame", "cube", p, (0, 1.66, 0.66), (1.45, 0.06, 0.08)),
        part("SeatL", "cube", "seat", (-0.38, 1.15, 0.0), (0.5, 0.12, 0.5)),
        part("SeatR", "cube", "seat", (0.38, 1.15, 0.0), (0.5, 0.12, 0.5)),
        part("SeatBackL", "cube", "seat", (-0.38, 1.4, -0.25), (0.5, 0.5, 0.1)),
        part("SeatBackR", "cube", "seat", (0.38, 1.4, -0.25), (0.5, 0.5, 0.1)),
        part("Wheel", "cylinder", "tire", (-0.35, 1.35, 0.45), (0.35, 0.03, 0.35), (60, 0, 0)),
        part("Spare", "cylinder", "tire", (0, 0.95, -1.55), (0.75, 0.12, 0.75), (90, 0, 0)),
        between("RollBarL", (-0.72, 1.05, -0.6), (-0.72, 1.9, -0.6), 0.06, "metal_dark"),
        between("RollBarR", (0.72, 1.05, -0.6), (0.72, 1.9, -0.6), 0.06, "metal_dark"),
        between("RollBarTop", (-0.72, 1.9, -0.6), (0.72, 1.9, -0.6), 0.06, "metal_dark"),
        part("GunPost", "cylinder", "metal_dark", (0, 1.55, -0.9), (0.08, 0.45, 0.08)),
        part("Gun", "cube", "gunmetal", (0, 2.05, -0.75), (0.14, 0.18, 0.7)),
        part("GunBarrel", "cylinder", "gunmetal", (0, 2.07, -0.1), (0.05, 0.35, 0.05), (90, 0, 0)),
        part("Star", "cylinder", "headlight", (0, 1.08, 1.35), (0.4, 0.005, 0.4)),
        part("Jerrycan", "cube", p, (0.62, 0.95, -1.45), (0.2, 0.4, 0.3)),
    ]
    wheels = [wheel("Wheel%s" % n, (x, 0.38, z), 0.38, 0.3) for n, x, z in
              (("FL", -0.8, 1.25), ("FR", 0.8, 1.25), ("RL", -0.8, -1.05), ("RR", 0.8, -1.05))]
    return obj("ArmyJeep", components=[box_collider((0, 0.9, 0.1), (1.7, 1.5, 3.8))], children=parts + wheels)


def truck():
    p = "vehicle_sand"
    parts = [
        part("Chassis", "cube", "metal_dark", (0, 0.65, -0.5), (1.9, 0.25, 7.0)),
        part("Cab", "cube", p, (0, 1.75, 2.1), (2.3, 1.6, 1.6)),
        part("Hood", "cube", p, (0, 1.35, 3.35), (1.9, 0.9, 1.1)),
        part("Grille", "cube", "metal_dark", (0, 1.3, 3.91), (1.5, 0.75, 0.04)),
        part("Bumper", "cube", "metal_dark", (0, 0.8, 3.98), (2.3, 0.2, 0.12)),
        part("LampL", "cylinder", "headlight", (-0.8, 1.5, 3.92), (0.24, 0.02, 0.24), (90, 0, 0)),
        part("LampR", "cylinder", "headlight", (0.8, 1.5, 3.92), (0.24, 0.02, 0.24), (90, 0, 0)),
        part("Windscreen", "cube", "glass", (0, 2.1, 2.91), (2.0, 0.7, 0.04)),
        part("SideWindowL", "cube", "glass", (-1.16, 2.1, 2.2), (0.04, 0.6, 0.9)),
        part("SideWindowR", "cube", "glass", (1.16, 2.1, 2.2), (0.04, 0.6, 0.9)),
        part("CabRoof", "cube", p, (0, 2.58, 2.1), (2.35, 0.08, 1.65)),
        part("Bed", "cube", p, (0, 1.05, -1.6), (2.4, 0.3, 4.6)),
        part("SideL", "cube", "wood_dark", (-1.18, 1.45, -1.6), (0.06, 0.6, 4.6)),
        part("SideR", "cube", "wood_dark", (1.18, 1.45, -1.6), (0.06, 0.6, 4.6)),
        part("Tailgate", "cube", "wood_dark", (0, 1.45, -3.88), (2.4, 0.6, 0.06)),
        part("Tarp", "cube", "canvas", (0, 2.3, -1.6), (2.36, 1.1, 4.5)),
        part("TarpRoof", "cylinder", "canvas", (0, 2.85, -1.6), (2.36, 2.25, 0.7), (90, 0, 0)),
        part("TarpBack", "cube", "window_dark", (0, 2.2, -3.86), (1.6, 1.0, 0.02)),
        part("Tank", "cylinder", "metal_dark", (-1.05, 0.8, 0.9), (0.5, 0.45, 0.5), (90, 0, 0)),
        part("Exhaust", "cylinder", "metal_dark", (1.05, 2.2, 1.2), (0.1, 0.8, 0.1)),
        part("Star", "cylinder", "headlight", (1.19, 1.9, 2.1), (0.5, 0.005, 0.5), (0, 0, 90)),
    ]
    wheels = [wheel("Wheel%s" % n, (x, 0.52, z), 0.52, 0.38) for n, x, z in
              (("FL", -1.0, 3.0), ("FR", 1.0, 3.0), ("ML", -1.0, -0.8), ("MR", 1.0, -0.8),
               ("RL", -1.0, -2.5), ("RR", 1.0, -2.5))]
    return obj("Truck", components=[box_collider((0, 1.6, 0.0), (2.5, 3.2, 8.0))], children=parts + wheels)


def build():
    write("clips/Fire.json", fire_clip())
    write("templates/models/player_gunship.json", player_gunship())
    write("templates/models/attack_heli.json", attack_heli())
    write("templates/models/transport_heli.json", transport_heli())
    write("templates/models/rocket.json", rocket())
    write("templates/models/army_jeep.json", jeep())
    write("templates/models/truck.json", truck())

"""The showroom scene (content/scenes/sandbox/showroom.json): every model on the valley floor,
every soldier clip played in turn, guns firing and rotors turning, a camera touring it."""

import math

from kit import obj, write
from soldier import COMMON_CLIPS


def inst(template, name=None, pos=(0, 0, 0), rot=None, components=None, children=None, scale=None):
    o = {"template": "models/" + template}
    if name:
        o["name"] = name
    o.update({k: v for k, v in obj("x", pos, rot, scale).items() if k != "name"})
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def cycler(clips=None, interval=2.5, offset=0.0):
    c = {"type": "ShowroomClipCycler", "interval": interval, "offset": offset}
    if clips:
        c["clips"] = clips
    return c


SINK = {"type": "ShowroomEventSink"}


def spin(axis, speed):
    return {"type": "Spinner", "axis": axis, "degreesPerSecond": speed}


ROTORS = {"type": "ShowroomRotors"}


# Viewpoints of the tour and of the screenshots: (position, target).
VIEWPOINTS = [
    ((0.0, 7.0, -24.0), (0.0, 2.0, 6.0)),       # the whole field from the south
    ((0.0, 1.7, -6.5), (0.0, 1.0, 0.0)),        # the soldiers' line-up
    ((-1.0, 5.0, -1.0), (1.0, 4.5, 18.0)),      # the helicopters
    ((-7.0, 4.5, -7.0), (-16.0, 4.0, 5.0)),     # watchtower, containers and drums
    ((0.0, 9.3, -30.1), (0.0, 5.0, 0.0)),       # from the gunship's seat
    ((8.0, 4.0, -22.0), (19.0, 2.0, -2.0)),     # houses, bunker and vehicles
    ((-3.2, 1.5, -3.4), (-3.2, 1.0, 0.0)),      # two soldiers up close
    ((3.6, 1.5, -3.4), (3.6, 0.9, 0.0)),        # the firing, rocket and riding soldiers up close
]


def tour():
    import fps_showroom
    return VIEWPOINTS + fps_showroom.VIEWPOINTS


def soldiers():
    row = []
    lineup = [
        ("soldier_rifle", "All clips", None, 2.5),
        ("soldier_rifle", "Moves", ["soldier/idle", "soldier/walk", "soldier/run"], 3.0),
        ("soldier_rifle", "Waiting", ["Reload_standing", "Combat_mode"], 4.0),
        ("soldier_rifle", "Firing", ["soldier/fire_standing", "soldier/fire_kneeling", "MRG_Fire_squat",
                                     "soldier/heli_fire", "soldier/squat_aim"], 1.6),
        ("soldier_rifle", "Deaths", ["Daying_on_back", "Daying_on_belt", "Daying_squat", "MRG_Daying_squat"], 2.0),
        ("soldier_rocket", "Rocket", ["soldier/rocket_fire", "Combat_mode"], 2.0),
        ("soldier_seated", "Rider", ["soldier/sit", "soldier/sit_fire"], 3.0),
    ]
    for i, (template, name, clips, interval) in enumerate(lineup):
        x = -6.0 + i * 2.0
        row.append(inst(template, name, (x, 0, 0), (0, 180 + (i - 3) * 6, 0),
                        components=[cycler(clips, interval, 0.3 * i), SINK]))
    row.append(inst("paratrooper", "Paratrooper", (8.5, 4.5, 3.0), (0, 200, 0), components=[cycler(["soldier/hang"], 5.0), SINK]))
    return row


def on_ladder(height, tower=(-16.0, 4.0), heading=160.0, out=2.45):
    """A point in front of the watchtower's ladder (the ladder is on the tower's +z side)."""
    a = math.radians(heading)
    return (tower[0] + out * math.sin(a), height, tower[1] + out * math.cos(a))


def seat_box(x, z):
    return obj("Seat box", (x, 0.24, z), scale=(0.7, 0.48, 0.55), components=[
        {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["world/wood_dark"]}])


def scene():
    objects = [
        obj("Camera", VIEWPOINTS[0][0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 1500},
            {"type": "ShowroomTour", "positions": [list(p) for p, _ in tour()],
             "targets": [list(t) for _, t in tour()], "dwell": 6, "glide": 2}]),
        inst("desert_sky", "Sky"),
        inst("terrain", "Terrain", (-200, 0, -200)),
    ]
    objects += soldiers()
    objects.append(seat_box(6.0, 0.12))
    # Aircraft: the enemy gunship hovering, the transport on its pad with two riders aboard,
    # the player's gunship up in the air looking down at the field.
    objects.append(inst("attack_heli", "Attack helicopter", (-9.0, 6.5, 17.0), (4, 115, -3),
                        components=[ROTORS]))
    objects.append(inst("helipad", "Helipad", (10.0, 0, 19.0)))
    objects.append(inst("transport_heli", "Transport", (10.0, 1.88, 19.0), (0, 245, 0), components=[ROTORS], children=[
        inst("soldier_seated", "Rider 1", (-0.7, -0.99, 0.85), (0, 90, 0), components=[cycler(["soldier/sit"], 9.0)]),
        inst("soldier_seated", "Rider 2", (0.7, -0.99, -0.85), (0, -90, 0), components=[cycler(["soldier/sit_fire"], 9.0), SINK]),
    ]))
    objects.append(inst("player_gunship", "Player gunship", (0.0, 8.0, -30.0), (0, 0, 0), components=[ROTORS,
        {"type": "ShowroomGunner", "guns": ["gun2/GunMachine", "gun1/GunLeft"],
         "flashes": ["gun2/GunMachine/Recoil/MuzzleFlash1", "gun1/GunLeft/Recoil/MuzzleFlash2"],
         "barrels": ["gun2/GunMachine/Recoil/Barrels", "gun1/GunLeft/Recoil/Barrels"]}]))
    objects.append(inst("rocket", "Rocket on show", (-2.0, 1.4, -3.0), (0, 60, 0), components=[spin([0, 1, 0], 30)]))
    objects.append(inst("parachute", "Parachute on show", (-9.5, 2.5, 6.0)))
    # The camp: tower, cover, containers, drums.
    objects += [
        inst("watchtower", "Watchtower", (-16.0, 0, 4.0), (0, 160, 0)),
        inst("soldier_rifle", "Climber", on_ladder(2.4), (0, 340, 0),
             components=[cycler(["Climbing_ladder_up"], 30.0)]),
        inst("sandbag_wall", "Sandbags", (-3.0, 0, -4.0)),
        inst("sandbag_wall", "Sandbags 2", (1.2, 0, -4.2), (0, 8, 0)),
        inst("sandbag_nest", "Gun nest", (-11.0, 0, -5.0), (0, 200, 0)),
        inst("container_rust", "Container rust", (-24.0, 0, 12.0), (0, 10, 0)),
        inst("container_olive", "Container olive", (-27.0, 0, 9.0), (0, 95, 0)),
        inst("container_blue", "Container blue", (-24.3, 2.6, 12.2), (0, 14, 0)),
        inst("oil_drum_rust", "Drum 1", (-20.0, 0, 8.0)),
        inst("oil_drum_rust", "Drum 2", (-20.7, 0, 8.4), (0, 40, 0)),
        inst("oil_drum_olive", "Drum 3", (-20.2, 0, 8.9)),
        inst("oil_drum_olive", "Drum 4", (-19.5, 0, 9.4), (90, 20, 0)),
    ]
    objects[-1]["position"] = [-19.0, 0.3, 9.6]
    import fps_showroom  # the first-person corner, north of the helicopters
    objects += fps_showroom.pieces()
    # The village: houses, bunker, vehicles.
    objects += [
        inst("house", "House", (20.0, 0, 4.0), (0, -20, 0)),
        inst("house_large", "House large", (24.0, 0, -10.0), (0, -70, 0)),
        inst("bunker", "Bunker", (12.0, 0, -6.0), (0, -10, 0)),
        inst("army_jeep", "Army jeep", (5.0, 0, -10.0), (0, 35, 0)),
        inst("truck", "Truck", (-7.0, 0, -13.0), (0, -60, 0)),
    ]
    # Rocks and dry trees around the field.
    for i, (template, x, z, ry, s) in enumerate([
            ("rock_large", -30, 25, 0, 1.0), ("rock_large", 30, 22, 70, 1.4), ("rock_small", -5, 8, 30, 1.0),
            ("rock_small", 4.5, 6, 120, 0.8), ("rock_large", -35, -12, 200, 1.8), ("rock_small", 15, 8, 10, 1.2),
            ("dry_tree", -13, 14, 0, 1.0), ("dry_tree", 16, 14, 90, 1.2), ("dry_tree_small", -3, 12, 40, 1.0),
            ("dry_tree_small", 27, 3, 160, 1.0), ("dry_tree", -28, -4, 20, 0.9)]):
        objects.append(inst(template, "%s %d" % (template, i), (x, 0, z), (0, ry, 0), scale=[s, s, s]))
    return {"objects": objects}


def build():
    write("scenes/sandbox/showroom.json", scene())

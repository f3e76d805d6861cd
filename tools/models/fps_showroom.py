"""The first-person corner of the showroom, north of the helicopters: the weapons held in view,
the pickups on a table, the enemy soldier's clips, the gate shut and open, the terminal and its
monitors, the parachute rig, cover and buildings and a pool."""

from kit import obj
from showroom import cycler, inst

# Viewpoints of the tour: (position, target), after the battlefield's own.
VIEWPOINTS = [
    ((-0.9, 1.6, 25.0), (-0.9, 1.5, 28.0)),     # the weapons held in view
    ((5.0, 1.45, 26.6), (5.0, 0.8, 28.0)),      # the pickups
    ((-4.0, 1.6, 28.0), (-4.0, 0.9, 33.0)),     # the enemy soldier's clips
    ((9.5, 2.6, 28.5), (9.5, 1.2, 36.0)),       # the gates, shut and open
    ((-9.0, 1.7, 27.3), (-9.0, 1.1, 30.5)),     # the terminal and the monitors
    ((1.0, 4.5, 31.0), (1.0, 1.0, 44.0)),       # barracks, booth, barrier, crates and wall
    ((-15.0, 3.0, 29.0), (-17.0, 2.2, 37.0)),   # the parachute rig over the pool
]

SOLDIER_LINEUP = [("Idle", "idle", 4.0), ("Walking", "walk", 4.0), ("Running", "run", 4.0),
                  ("Shooting", "shoot", 4.0), ("Dying", "death", 3.0)]


def table(name, pos, size, material="world/wood_dark"):
    return obj(name, pos, scale=size, components=[
        {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": [material]}])


def fps_inst(template, name, pos, rot=None, components=None, scale=None):
    return inst("fps/" + template, name, pos, rot, components=components, scale=scale)


def pieces():
    out = [table("Weapon board", (-0.9, 1.45, 28.5), (4.0, 1.9, 0.1), "world/canvas")]
    # The view weapons half as big again, side on with the barrels to the right, hands and all.
    for w, x, y in [("view_rifle", -2.0, 2.0), ("view_sniper", 0.2, 2.0), ("view_pistol", -1.7, 1.05),
                    ("view_knife", 0.2, 1.05)]:
        out.append(fps_inst(w, w.replace("_", " ").title(), (x, y, 28.0), (0, 90, 0), scale=[1.5, 1.5, 1.5]))
    out.append(table("Pickup table", (5.0, 0.35, 28.1), (2.2, 0.7, 0.7)))
    for i, p in enumerate(["medkit", "ammo_box", "food_tin", "water_bottle"]):
        out.append(fps_inst(p, p.replace("_", " ").title(), (4.25 + i * 0.5, 0.7, 28.0), (0, 200, 0)))
    for i, (name, clip, interval) in enumerate(SOLDIER_LINEUP):
        out.append(fps_inst("fps_soldier", "Soldier " + name.lower(), (-6.4 + i * 1.2, 0, 33.0), (0, 180 + (i - 2) * 8, 0),
                            components=[cycler([clip], interval)]))
    out.append(fps_inst("gate", "Gate shut", (6.5, 0, 36.0)))
    out.append(fps_inst("gate", "Gate open", (13.0, 0, 36.0), components=[cycler(["fps/gate_open"], 60.0)]))
    out.append(fps_inst("terminal", "Terminal", (-9.6, 0, 30.5)))
    out.append(fps_inst("monitors", "Monitors", (-8.0, 0, 31.0), (0, 20, 0)))
    out.append(fps_inst("security_camera", "Security camera", (-8.0, 2.3, 31.1), (0, 200, 0)))
    out += [
        fps_inst("barracks", "Barracks", (0.0, 0, 45.0)),
        fps_inst("guard_booth", "Guard booth", (6.0, 0, 41.5), (0, 200, 0)),
        fps_inst("concrete_barrier", "Barrier", (-2.5, 0, 38.5), (0, 10, 0)),
        fps_inst("concrete_barrier", "Barrier 2", (0.0, 0, 38.3), (0, -6, 0)),
        fps_inst("crate_stack", "Crates", (3.0, 0, 39.0), (0, 20, 0)),
        fps_inst("wall_segment", "Wall", (-6.0, 0, 41.0), (0, 15, 0)),
        fps_inst("wall_segment", "Wall 2", (-9.9, 0, 40.0), (0, 15, 0)),
        fps_inst("water", "Pool", (-17.0, 0.25, 37.0)),
        fps_inst("parachute_rig", "Parachute rig", (-17.0, 1.6, 37.0), (6, 30, 4)),
    ]
    return out

"""Effect templates: one-shot particle systems (and two falling bodies) for hits, blasts and fire.

Every system is one-shot (not looping): it emits for its duration and its particles live out
their lives; the scene's behaviours destroy the copies after their fixed delays.
"""

UP = [-90, 0, 0]  # a child turned so that its cone emits upwards


def ps(**fields):
    base = {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "emissionRate": 0,
            "simulationSpace": "World"}
    base.update(fields)
    return base


def fade(*alphas, tint=(1, 1, 1)):
    return [[tint[0], tint[1], tint[2], a] for a in alphas]


def node(name, comps, children=None, position=None, rotation=None):
    n = {"name": name, "components": comps}
    if position:
        n["position"] = position
    if rotation:
        n["rotation"] = rotation
    if children:
        n["children"] = children
    return n


def flash(size, life=0.08, colour=(1, 0.8, 0.45, 1)):
    return ps(duration=0.1, startLifetime=life, startSpeed=0, startSize=size, bursts=[{"time": 0, "count": 2}],
              shape="Sphere", shapeRadius=0.01, startRotation=[0, 360], startColor=list(colour),
              colorOverLifetime=fade(1, 0.6, 0), sizeOverLifetime=[0.7, 1.1, 1.2], blend="Additive",
              texture="ui/fx_flash", simulationSpace="Local")


def sparks(count, speed, life, size=0.05, colour=(1, 0.85, 0.45, 1), gravity=1.0, angle=40, duration=0.1):
    return ps(duration=duration, startLifetime=life, startSpeed=speed, startSize=size,
              bursts=[{"time": 0, "count": count}], shape="Cone", shapeAngle=angle, shapeRadius=0.05,
              gravityModifier=gravity, drag=0.6, startColor=list(colour),
              colorOverLifetime=[[1, 1, 1, 1], [1, 0.7, 0.4, 1], [1, 0.4, 0.2, 0]],
              sizeOverLifetime=[1, 0.7, 0.3], blend="Additive", texture="ui/fx_spark")


def puff(count, speed, life, size, colour, alt=None, gravity=-0.05, radius=0.2, rate=0, duration=0.2,
         angle=60, shape="Cone", grow=(0.6, 1.4, 2.0), alpha=(0.0, 0.8, 0.5, 0.0), drag=1.5):
    fields = dict(duration=duration, startLifetime=life, startSpeed=speed, startSize=size,
                  bursts=[{"time": 0, "count": count}] if count else [], emissionRate=rate, shape=shape,
                  shapeAngle=angle, shapeRadius=radius, gravityModifier=gravity, drag=drag,
                  startRotation=[0, 360], angularVelocity=[-40, 40], startColor=list(colour),
                  colorOverLifetime=fade(*alpha), sizeOverLifetime=list(grow), blend="Alpha",
                  texture="ui/fx_smoke")
    if alt:
        fields["startColorAlt"] = list(alt)
    return ps(**fields)


def flecks(count, speed, life, size, colour, alt=None, gravity=1.4, angle=45):
    fields = dict(duration=0.1, startLifetime=life, startSpeed=speed, startSize=size,
                  bursts=[{"time": 0, "count": count}], shape="Cone", shapeAngle=angle, shapeRadius=0.05,
                  gravityModifier=gravity, drag=0.3, startRotation=[0, 360], angularVelocity=[-720, 720],
                  startColor=list(colour), colorOverLifetime=fade(1, 1, 1, 0), sizeOverLifetime=[1, 1, 0.8],
                  blend="Alpha", texture="ui/fx_fleck")
    if alt:
        fields["startColorAlt"] = list(alt)
    return ps(**fields)


def flames(rate, life, size, speed, radius, duration, angle=12):
    return ps(duration=duration, startLifetime=life, startSpeed=speed, startSize=size, emissionRate=rate,
              shape="Cone", shapeAngle=angle, shapeRadius=radius, gravityModifier=-0.15, drag=0.8,
              startRotation=[0, 360], angularVelocity=[-90, 90], startColor=[1, 0.62, 0.22, 1],
              startColorAlt=[1, 0.85, 0.4, 1],
              colorOverLifetime=[[1, 1, 1, 0], [1, 0.9, 0.7, 1], [1, 0.5, 0.2, 0.8], [0.6, 0.2, 0.1, 0]],
              sizeOverLifetime=[0.6, 1.0, 0.8, 0.3], blend="Additive", texture="ui/fx_flame")


def explosion(scale, name):
    s = scale
    return node(name, [flash(4.0 * s, life=0.18, colour=(1, 0.75, 0.35, 1))], [
        node("Fireball", [ps(duration=0.15, startLifetime=[0.5 * s ** 0.3, 0.9 * s ** 0.3], startSpeed=[2 * s, 5 * s],
                             startSize=[1.6 * s, 2.8 * s], bursts=[{"time": 0, "count": int(24 * s ** 0.5)}],
                             shape="Sphere", shapeRadius=0.5 * s, gravityModifier=-0.1, drag=2.5,
                             startRotation=[0, 360], angularVelocity=[-60, 60], startColor=[1, 0.45, 0.14, 0.75],
                             startColorAlt=[1, 0.7, 0.3, 0.8],
                             colorOverLifetime=[[1, 1, 1, 1], [1, 0.7, 0.4, 0.9], [0.7, 0.3, 0.15, 0]],
                             sizeOverLifetime=[0.5, 1.1, 1.3], blend="Additive", texture="ui/fx_flame")]),
        node("Smoke", [puff(int(18 * s ** 0.5), [1.5 * s, 3.5 * s], [2.2, 3.6], [2.0 * s, 3.2 * s],
                            [0.22, 0.2, 0.17, 1], alt=[0.38, 0.34, 0.28, 1], gravity=-0.06, radius=0.6 * s,
                            angle=50, grow=(0.5, 1.5, 2.2), alpha=(0.0, 0.85, 0.6, 0.0), drag=1.2)],
             rotation=UP),
        node("Debris", [flecks(int(26 * s ** 0.5), [6 * s ** 0.5, 13 * s ** 0.5], [1.0, 1.8], [0.12 * s, 0.3 * s],
                               [0.18, 0.15, 0.1, 1], alt=[0.4, 0.33, 0.22, 1], angle=55)], rotation=UP),
        node("Sparks", [sparks(int(30 * s ** 0.5), [8 * s ** 0.5, 16 * s ** 0.5], [0.4, 0.9], size=0.12 * s,
                               angle=80)], rotation=UP),
        node("Dust ring", [puff(16, [3 * s, 5 * s], [1.0, 1.6], [1.2 * s, 2.0 * s], [0.62, 0.55, 0.42, 1],
                                gravity=0, radius=0.8 * s, angle=88, grow=(0.6, 1.4, 1.9),
                                alpha=(0.0, 0.6, 0.3, 0.0), drag=2.5)], rotation=UP),
    ])


def falling_body(name, seated=False):
    """A soldier-shaped body that topples onto its back and lies there: its weight sits behind its feet."""
    uniform, skin, gear = "fx_body_uniform", "fx_body_skin", "fx_body_gear"

    def part(n, mesh, material, position, scale, rotation=None):
        p = {"name": n, "position": position, "scale": scale,
             "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "material": material}]}
        if rotation:
            p["rotation"] = rotation
        return p

    legs_y = -0.45 if not seated else -0.3
    children = [
        part("Torso", "cube", uniform, [0, 0.25, 0], [0.42, 0.6, 0.24]),
        part("Vest", "cube", gear, [0, 0.3, 0.02], [0.45, 0.4, 0.28]),
        part("Head", "sphere", skin, [0, 0.72, 0], [0.22, 0.24, 0.22]),
        part("Helmet", "sphere", gear, [0, 0.79, 0], [0.27, 0.17, 0.28]),
        part("Left arm", "capsule", uniform, [-0.28, 0.2, 0.05], [0.12, 0.3, 0.12], [0, 0, 12]),
        part("Right arm", "capsule", uniform, [0.28, 0.2, 0.05], [0.12, 0.3, 0.12], [0, 0, -12]),
        part("Left leg", "capsule", uniform, [-0.12, legs_y, 0] if not seated else [-0.12, -0.12, 0.25],
             [0.15, 0.45, 0.15], None if not seated else [80, 0, 0]),
        part("Right leg", "capsule", uniform, [0.12, legs_y, 0] if not seated else [0.12, -0.12, 0.25],
             [0.15, 0.45, 0.15], None if not seated else [80, 0, 0]),
    ]
    return {
        "name": name,
        "components": [
            {"type": "Rigidbody", "mass": 70, "drag": 0.2, "angularDrag": 0.8},
            # The box stands ahead of the body's centre, so the body tips backwards as soon as it lands.
            {"type": "BoxCollider", "size": [0.5, 1.8 if not seated else 1.4, 0.3],
             "center": [0, -0.05, 0.24]},
        ],
        "children": children + [node("Dust", [puff(10, [0.5, 1.5], [0.8, 1.4], [0.4, 0.8], [0.6, 0.53, 0.4, 1],
                                                    gravity=0, radius=0.3, angle=80, alpha=(0, 0.5, 0.2, 0),
                                                    duration=0.1)],
                                         position=[0, -0.85, 0], rotation=UP)],
    }


def all_effects():
    e = {}
    e["muzzle_flash"] = node("Muzzle flash", [flash(0.9, life=0.06)], [
        node("Cone", [ps(duration=0.05, startLifetime=0.05, startSpeed=[6, 10], startSize=[0.25, 0.45],
                         bursts=[{"time": 0, "count": 6}], shape="Cone", shapeAngle=8, shapeRadius=0.02,
                         startColor=[1, 0.8, 0.4, 1], colorOverLifetime=fade(1, 0),
                         blend="Additive", texture="ui/fx_flame")]),
        node("Smoke", [puff(4, [0.6, 1.4], [0.5, 0.9], [0.2, 0.4], [0.7, 0.68, 0.62, 1], radius=0.02,
                            angle=15, alpha=(0, 0.35, 0.15, 0))]),
    ])
    e["hit_spark"] = node("Hit spark", [flash(0.5, life=0.05)], [
        node("Sparks", [sparks(14, [3, 7], [0.15, 0.35], size=0.05, angle=55)], rotation=UP)])
    e["blood_splash"] = node("Blood splash", [
        ps(duration=0.1, startLifetime=[0.35, 0.6], startSpeed=[1.5, 4], startSize=[0.06, 0.16],
           bursts=[{"time": 0, "count": 22}], shape="Sphere", shapeRadius=0.08, gravityModifier=1.2, drag=0.8,
           startColor=[0.5, 0.04, 0.03, 1], startColorAlt=[0.72, 0.08, 0.05, 1],
           colorOverLifetime=fade(1, 1, 0), sizeOverLifetime=[1, 0.8, 0.5], texture="ui/fx_spark")], [
        node("Mist", [puff(6, [0.3, 0.8], [0.3, 0.5], [0.3, 0.5], [0.55, 0.06, 0.04, 1], radius=0.05,
                           gravity=0.2, shape="Sphere", alpha=(0, 0.7, 0.3, 0))])])
    e["metal_sparks"] = node("Metal sparks", [flash(0.7, life=0.05, colour=(0.9, 0.95, 1, 1))], [
        node("Sparks", [sparks(28, [5, 11], [0.3, 0.7], size=0.06, colour=(1, 0.92, 0.7, 1), gravity=1.3,
                               angle=70)], rotation=UP),
        node("Smoke", [puff(3, [0.3, 0.8], [0.6, 1.0], [0.2, 0.35], [0.5, 0.5, 0.5, 1], radius=0.05,
                            alpha=(0, 0.4, 0.1, 0))], rotation=UP)])
    e["dust"] = node("Dust", [puff(14, [0.8, 2.2], [1.0, 1.8], [0.5, 1.0], [0.72, 0.64, 0.48, 1],
                                   alt=[0.6, 0.52, 0.38, 1], gravity=0.02, radius=0.2, angle=60,
                                   alpha=(0, 0.7, 0.35, 0))], rotation=UP)
    e["wood_splinters"] = node("Wood splinters", [flecks(18, [3, 7], [0.6, 1.1], [0.05, 0.12], [0.55, 0.38, 0.2, 1],
                                                         alt=[0.78, 0.6, 0.36, 1], angle=50)], [
        node("Dust", [puff(5, [0.4, 1.0], [0.6, 1.0], [0.25, 0.45], [0.66, 0.54, 0.38, 1], radius=0.05,
                           alpha=(0, 0.5, 0.2, 0))])], rotation=UP)
    e["terrain_dirt"] = node("Terrain dirt", [flecks(24, [3, 6], [0.5, 1.0], [0.05, 0.12], [0.36, 0.29, 0.18, 1],
                                                     alt=[0.5, 0.42, 0.28, 1], angle=25)], [
        node("Plume", [puff(10, [1.5, 3.5], [0.9, 1.5], [0.4, 0.8], [0.62, 0.54, 0.4, 1], radius=0.1, angle=20,
                            gravity=0.15, alpha=(0, 0.8, 0.4, 0))])], rotation=UP)
    e["smoke"] = node("Smoke", [puff(4, [0.8, 1.6], [4.0, 6.0], [1.5, 2.5], [0.22, 0.21, 0.2, 1],
                                     alt=[0.4, 0.38, 0.35, 1], gravity=-0.04, radius=0.6, rate=10, duration=8,
                                     angle=15, grow=(0.5, 1.5, 2.6), alpha=(0, 0.75, 0.5, 0), drag=0.3)],
                      rotation=UP)
    e["explosion_small"] = explosion(1.0, "Small explosion")
    e["explosion_large"] = explosion(2.6, "Large explosion")
    e["fire_lasting"] = node("Lasting fire", [flames(36, [0.6, 1.1], [0.7, 1.3], [1.0, 2.2], 0.5, 9.5)], [
        node("Smoke", [puff(0, [1.0, 2.0], [2.5, 4.0], [1.0, 1.8], [0.16, 0.15, 0.14, 1], alt=[0.3, 0.28, 0.26, 1],
                            gravity=-0.05, radius=0.4, rate=7, duration=9.5, angle=12, grow=(0.5, 1.6, 2.4),
                            alpha=(0, 0.6, 0.4, 0), drag=0.2)], position=[0, 0, 1.2]),
        node("Embers", [ps(duration=9.5, startLifetime=[0.8, 1.6], startSpeed=[1.5, 3.5], startSize=[0.04, 0.08],
                           emissionRate=10, shape="Cone", shapeAngle=25, shapeRadius=0.4, gravityModifier=-0.1,
                           startColor=[1, 0.7, 0.3, 1], colorOverLifetime=fade(1, 1, 0),
                           blend="Additive", texture="ui/fx_spark")]),
    ], rotation=UP)
    e["burning_trail"] = node("Burning trail", [flames(40, [0.3, 0.6], [0.8, 1.5], [0.2, 0.6], 0.4, 0.3, angle=30)], [
        node("Smoke", [puff(0, [0.3, 0.8], [1.8, 2.8], [1.2, 2.0], [0.12, 0.11, 0.1, 1], gravity=-0.03, radius=0.4,
                            rate=18, duration=0.3, angle=30, grow=(0.6, 1.6, 2.6), alpha=(0, 0.7, 0.4, 0),
                            drag=0.5)])], rotation=UP)
    e["heli_wreck"] = {
        "name": "Helicopter wreck",
        "components": [],
        "children": [
            {"name": "Hull", "position": [0, 0.7, 0], "rotation": [8, 20, 24], "scale": [2.0, 1.5, 4.6],
             "components": [{"type": "MeshFilter", "mesh": "sphere"}, {"type": "MeshRenderer", "material": "fx_charred"}]},
            {"name": "Tail boom", "position": [0.6, 0.5, -4.2], "rotation": [-6, 32, 70], "scale": [0.5, 3.2, 0.5],
             "components": [{"type": "MeshFilter", "mesh": "cylinder"}, {"type": "MeshRenderer", "material": "fx_charred"}]},
            {"name": "Broken blade", "position": [-2.2, 0.15, 1.5], "rotation": [0, 35, 4], "scale": [5.5, 0.06, 0.4],
             "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "material": "fx_charred_metal"}]},
            {"name": "Bent blade", "position": [1.8, 0.4, 2.6], "rotation": [18, -50, 10], "scale": [4.0, 0.06, 0.4],
             "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "material": "fx_charred_metal"}]},
            {"name": "Skid", "position": [-1.0, 0.1, 0.3], "rotation": [0, 10, 80], "scale": [0.12, 1.8, 0.12],
             "components": [{"type": "MeshFilter", "mesh": "cylinder"}, {"type": "MeshRenderer", "material": "fx_charred_metal"}]},
            node("Fire", [flames(45, [0.6, 1.2], [1.2, 2.2], [1.5, 3.0], 1.2, 9.5, angle=15)],
                 position=[0, 1.2, 0], rotation=UP),
            node("Smoke", [puff(3, [1.5, 3.0], [3.5, 4.5], [2.5, 4.0], [0.1, 0.1, 0.09, 1], alt=[0.25, 0.24, 0.22, 1],
                                gravity=-0.05, radius=1.0, rate=9, duration=9.5, angle=10, grow=(0.5, 1.6, 3.0),
                                alpha=(0, 0.8, 0.55, 0), drag=0.2)], position=[0, 2.5, 0], rotation=UP),
        ],
    }
    e["ragdoll_soldier"] = falling_body("Fallen soldier")
    e["ragdoll_heli_soldier"] = falling_body("Fallen heli soldier", seated=True)
    return e


MATERIALS = {
    "fx_charred": {"kind": "Lit", "color": [0.09, 0.085, 0.075, 1]},
    "fx_charred_metal": {"kind": "Lit", "color": [0.2, 0.19, 0.17, 1]},
    "fx_body_uniform": {"kind": "Lit", "color": [0.36, 0.38, 0.22, 1]},
    "fx_body_skin": {"kind": "Lit", "color": [0.72, 0.55, 0.4, 1]},
    "fx_body_gear": {"kind": "Lit", "color": [0.25, 0.27, 0.15, 1]},
}

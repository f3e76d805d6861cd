"""The soldier figure: a jointed rig of primitives, its poses and its clips.

Joints carry no scale and no mesh; each visible piece hangs under a joint, so a clip only turns
joints (and moves Hips and Weapon). Every clip keys every joint, so a clip on a higher layer
(a death clip) takes the whole body over whatever the lower layers play.

Rig, in the root's space (root at the feet, facing +z):
  Hips (0, 0.98, 0)
    Spine (0, 0.08, 0) -> Neck (0, 0.5, 0), ShoulderL/R (-/+0.24, 0.44, 0) -> ElbowL/R (0, -0.29, 0),
                          Weapon (rifle or rocket launcher; the hands reach for its grips)
    HipL/R (-/+0.1, -0.04, 0) -> KneeL/R (0, -0.44, 0)
"""

import math

from kit import (IDENTITY, add, between, cross, dot, euler, from_to, length, mul, norm, obj, part, qinv,
                 qmul, qnorm, qrot, r, sub, tag, write)

HIPS = "Hips"
SPINE = "Hips/Spine"
NECK = "Hips/Spine/Neck"
SHOULDER_L = "Hips/Spine/ShoulderL"
ELBOW_L = "Hips/Spine/ShoulderL/ElbowL"
SHOULDER_R = "Hips/Spine/ShoulderR"
ELBOW_R = "Hips/Spine/ShoulderR/ElbowR"
WEAPON = "Hips/Spine/Weapon"
HIP_L = "Hips/HipL"
KNEE_L = "Hips/HipL/KneeL"
HIP_R = "Hips/HipR"
KNEE_R = "Hips/HipR/KneeR"

ROTATED = [HIPS, SPINE, NECK, SHOULDER_L, ELBOW_L, SHOULDER_R, ELBOW_R, WEAPON, HIP_L, KNEE_L, HIP_R, KNEE_R]
MOVED = [HIPS, WEAPON]

HIPS_REST = (0.0, 0.98, 0.0)
SHOULDER_POS = {"L": (-0.24, 0.44, 0.0), "R": (0.24, 0.44, 0.0)}
UPPER_ARM = 0.29
FOREARM = 0.29
DOWN = (0.0, -1.0, 0.0)

# Grip points in the weapon's space: right hand on the pistol grip, left under the fore-end.
GRIP = (0.0, -0.075, 0.02)
FORE = (0.0, -0.045, 0.34)

# Weapon placements in the spine's space: (position, rotation).
AIM = ((0.11, 0.52, 0.13), IDENTITY)
LOW_READY = ((0.07, 0.27, 0.24), euler(32, -24, 0))
HIGH_READY = ((0.1, 0.42, 0.2), euler(12, -8, 0))
PORT_ARMS = ((0.03, 0.36, 0.24), euler(-20, -55, -10))
ON_BACK = ((0.02, 0.3, -0.2), from_to((0, 0, 1), (0.62, 0.78, 0)))
ON_CHEST = ((0.0, 0.26, 0.17), from_to((0, 0, 1), (0.6, 0.8, 0.0)))
LAUNCHER_SHOULDER = ((0.2, 0.55, 0.02), IDENTITY)
SEATED_UPRIGHT = ((0.04, 0.12, 0.3), euler(-55, -10, 0))
DROPPED = ((0.22, 0.22, 0.32), euler(70, 20, 40))


def two_bone(shoulder, target, pole):
    """Upper-arm and forearm directions that put the hand on target, the elbow toward pole."""
    to = sub(target, shoulder)
    d = max(0.06, min(length(to), UPPER_ARM + FOREARM - 0.005))
    u = norm(to)
    side = sub(pole, mul(u, dot(pole, u)))
    if length(side) < 1e-6:
        side = (0.0, -1.0, 0.0)
    side = norm(side)
    cos_a = (UPPER_ARM ** 2 + d ** 2 - FOREARM ** 2) / (2 * UPPER_ARM * d)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    elbow = add(shoulder, mul(add(mul(u, math.cos(a)), mul(side, math.sin(a))), UPPER_ARM))
    hand = add(shoulder, mul(u, d))
    return norm(sub(elbow, shoulder)), norm(sub(hand, elbow))


def arm_rotations(side, target, pole):
    upper, fore = two_bone(SHOULDER_POS[side], target, pole)
    shoulder = from_to(DOWN, upper)
    elbow = qmul(qinv(shoulder), from_to(DOWN, fore))
    return shoulder, elbow


class Pose:
    """A whole-body pose; unspecified joints keep the neutral standing values."""

    def __init__(self, hips=HIPS_REST, hips_rot=(0, 0, 0), spine=(0, 0, 0), neck=(0, 0, 0),
                 weapon=LOW_READY, left_hand=None, right_hand=None, arms=None,
                 hip_l=(0, 0, 0), knee_l=(0, 0, 0), hip_r=(0, 0, 0), knee_r=(0, 0, 0)):
        wpos, wrot = weapon
        self.pos = {HIPS: hips, WEAPON: wpos}
        self.rot = {HIPS: euler(*hips_rot), SPINE: euler(*spine), NECK: euler(*neck), WEAPON: wrot,
                    HIP_L: euler(*hip_l), KNEE_L: euler(*knee_l), HIP_R: euler(*hip_r),
                    KNEE_R: euler(*knee_r)}
        if arms:  # free arms: Euler angles per joint
            for joint, angles in zip((SHOULDER_L, ELBOW_L, SHOULDER_R, ELBOW_R), arms):
                self.rot[joint] = euler(*angles)
        else:
            left = left_hand if left_hand is not None else add(wpos, qrot(wrot, FORE))
            right = right_hand if right_hand is not None else add(wpos, qrot(wrot, GRIP))
            self.rot[SHOULDER_L], self.rot[ELBOW_L] = arm_rotations("L", left, (-0.7, -1.0, -0.2))
            self.rot[SHOULDER_R], self.rot[ELBOW_R] = arm_rotations("R", right, (0.7, -1.0, -0.2))


def stand(**kw):
    return Pose(**kw)


def kneel(**kw):
    """On the right knee, left foot forward."""
    base = dict(hips=(0.0, 0.56, 0.0), spine=(10, 0, 0), hip_l=(-85, 0, 0), knee_l=(85, 0, 0),
                hip_r=(14, 0, 0), knee_r=(76, 0, 0))
    base.update(kw)
    return Pose(**base)


def seated(**kw):
    base = dict(hips=(0.0, 0.54, 0.0), spine=(4, 0, 0), hip_l=(-86, -6, 0), knee_l=(84, 0, 0),
                hip_r=(-86, 6, 0), knee_r=(84, 0, 0), weapon=SEATED_UPRIGHT)
    base.update(kw)
    return Pose(**base)


def recoil(weapon, back=0.05, kick=-7):
    (p, q) = weapon
    return (add(p, qrot(q, (0, 0.005, -back))), qmul(q, euler(kick, 0, 0)))


# ---------------------------------------------------------------- clips

def clip(keys, wrap="Once", length_=None, events=None, interpolation="smooth"):
    """keys: [(time, Pose)]. Curves for every joint of the rig."""
    curves = []
    for joint in ROTATED:
        prev = None
        values = []
        for t, pose in keys:
            q = pose.rot.get(joint, IDENTITY)
            if prev is not None and sum(a * b for a, b in zip(prev, q)) < 0:
                q = tuple(-x for x in q)  # keep neighbouring keys on the same side
            q = qnorm(q)
            values.append({"time": r(t), "value": r(q)})
            prev = q
        curves.append({"path": joint, "property": "localRotation", "interpolation": interpolation,
                       "keys": values})
    for joint in MOVED:
        values = [{"time": r(t), "value": r(pose.pos[joint])} for t, pose in keys]
        curves.append({"path": joint, "property": "localPosition", "interpolation": interpolation,
                       "keys": values})
    out = {"wrapMode": wrap}
    if length_ is not None:
        out["length"] = length_
    out["curves"] = curves
    if events:
        out["events"] = [dict({"time": t, "function": f}) for t, f in events]
    return out


def walk_cycle(period, swing, knee_pass, bob, lean, weapon, events=None):
    h = HIPS_REST[1]
    keys = []
    for i, (hl, kl, hr, kr, y) in enumerate([
            (-swing, 6, swing * 0.8, 18, h - bob),
            (0, 8, -swing * 0.4, knee_pass, h),
            (swing * 0.8, 18, -swing, 6, h - bob),
            (-swing * 0.4, knee_pass, 0, 8, h),
            (-swing, 6, swing * 0.8, 18, h - bob)]):
        twist = [4, 0, -4, 0, 4][i]
        keys.append((period * i / 4, stand(hips=(0, y, 0), hips_rot=(0, -twist, 0), spine=(lean, twist * 1.5, 0),
                                           weapon=weapon, hip_l=(hl, 0, 0), knee_l=(kl, 0, 0),
                                           hip_r=(hr, 0, 0), knee_r=(kr, 0, 0))))
    return clip(keys, "Loop", period, events)


def soldier_clips():
    """name -> clip. Names without a folder are the ones the battlefield code plays by name."""
    c = {}
    # Idle: weight shifting, looking about.
    c["soldier/idle"] = clip([
        (0.0, stand(spine=(2, 0, 0), neck=(0, -6, 0))),
        (1.0, stand(hips=(0.0, 0.975, 0.0), spine=(4, 3, 0), neck=(4, 10, 0))),
        (2.0, stand(spine=(2, 0, 0), neck=(0, -6, 0)))], "Loop", 2.0)
    c["soldier/walk"] = walk_cycle(1.0, 26, 42, 0.025, 4, LOW_READY)
    c["soldier/run"] = walk_cycle(0.7, 44, 95, 0.06, 16, PORT_ARMS, events=[(0.0, "ZombieRun"), (0.35, "ZombieRun")])
    # Alert stance, sweeping the rifle across the field.
    crouch = dict(hips=(0.0, 0.94, 0.0), hip_l=(-14, 0, 0), knee_l=(20, 0, 0), hip_r=(-6, 0, 0), knee_r=(14, 0, 0))
    c["Combat_mode"] = clip([
        (0.0, stand(spine=(6, -18, 0), neck=(0, -6, 0), weapon=HIGH_READY, **crouch)),
        (0.6, stand(spine=(6, 18, 0), neck=(0, 6, 0), weapon=HIGH_READY, **crouch)),
        (1.2, stand(spine=(6, -18, 0), neck=(0, -6, 0), weapon=HIGH_READY, **crouch))], "Loop", 1.2)
    # Reload: tilt the rifle, pull the magazine, fetch a new one from the belt, slap it home.
    tilt = ((0.05, 0.3, 0.26), euler(14, -38, 28))
    mag = add(tilt[0], qrot(tilt[1], (0.0, -0.16, 0.2)))
    pouch = (-0.16, 0.06, 0.16)
    c["Reload_standing"] = clip([
        (0.0, stand()),
        (0.3, stand(weapon=tilt, neck=(18, -10, 0))),
        (0.6, stand(weapon=tilt, left_hand=mag, neck=(20, -12, 0))),
        (0.9, stand(weapon=tilt, left_hand=pouch, neck=(22, -20, 0))),
        (1.2, stand(weapon=tilt, left_hand=pouch, neck=(22, -20, 0))),
        (1.5, stand(weapon=tilt, left_hand=mag, neck=(20, -12, 0))),
        (1.65, stand(weapon=recoil(tilt, 0.0, 6), left_hand=add(mag, (0, 0.03, 0)), neck=(20, -12, 0))),
        (2.0, stand())], "Once", 2.0)
    # Standing fire: a shot and its kick. The event plays the shot sound; the soldier's own
    # behaviour flashes the muzzle when it fires.
    c["soldier/fire_standing"] = clip([
        (0.0, stand(weapon=AIM, spine=(4, 0, 0), neck=(8, 0, 0))),
        (0.05, stand(weapon=recoil(AIM), spine=(-2, 0, 0), neck=(4, 0, 0))),
        (0.22, stand(weapon=AIM, spine=(4, 0, 0), neck=(8, 0, 0))),
        (0.5, stand(weapon=AIM, spine=(4, 0, 0), neck=(8, 0, 0)))], "Once", 0.5,
        events=[(0.05, "ZombieHitPlayer")])
    kneel_aim = dict(weapon=AIM, spine=(12, 0, 0), neck=(0, 0, 0))
    c["soldier/fire_kneeling"] = clip([
        (0.0, kneel(**kneel_aim)),
        (0.05, kneel(weapon=recoil(AIM), spine=(6, 0, 0))),
        (0.22, kneel(**kneel_aim)),
        (0.5, kneel(**kneel_aim))], "Once", 0.5, events=[(0.05, "ZombieHitPlayer")])
    c["MRG_Fire_squat"] = clip([
        (0.0, kneel(**kneel_aim)),
        (0.06, kneel(weapon=recoil(AIM, 0.06, -9), spine=(5, 0, 0))),
        (0.25, kneel(**kneel_aim)),
        (0.6, kneel(**kneel_aim))], "Once", 0.6, events=[(0.0, "ShowMuzzleEffect")])
    # Heli-borne riders: a short burst (their attack clip) and the settled aim on arrival, whose
    # event asks the soldier's behaviour to fire.
    c["soldier/heli_fire"] = clip([
        (0.0, kneel(**kneel_aim)),
        (0.05, kneel(weapon=recoil(AIM), spine=(6, 0, 0))),
        (0.4, kneel(**kneel_aim))], "Once", 0.4)
    c["soldier/squat_aim"] = clip([
        (0.0, kneel(weapon=AIM, spine=(12, -4, 0))),
        (0.8, kneel(weapon=AIM, spine=(12, 4, 0))),
        (1.6, kneel(weapon=AIM, spine=(12, -4, 0)))], "Loop", 1.6, events=[(0.8, "Attack")])
    c["soldier/sit"] = clip([
        (0.0, seated(spine=(4, 0, 0), neck=(0, 20, 0))),
        (1.5, seated(spine=(6, 0, 1.5), neck=(6, 28, 0))),
        (3.0, seated(spine=(4, 0, 0), neck=(0, 20, 0)))], "Loop", 3.0)
    c["soldier/sit_fire"] = clip([
        (0.0, seated(weapon=AIM, spine=(0, 30, 0))),
        (0.05, seated(weapon=recoil(AIM), spine=(-4, 30, 0))),
        (0.4, seated(weapon=AIM, spine=(0, 30, 0))),
        (2.0, seated(weapon=AIM, spine=(0, 30, 0)))], "Loop", 2.0, events=[(0.05, "Attack")])
    # Rocket launch from the shoulder, kneeling for the kick.
    rl = dict(weapon=LAUNCHER_SHOULDER, spine=(6, 0, 0))
    c["soldier/rocket_fire"] = clip([
        (0.0, kneel(**rl)),
        (0.3, kneel(**rl)),
        (0.36, kneel(weapon=recoil(LAUNCHER_SHOULDER, 0.1, -10), spine=(-6, 0, 0))),
        (0.7, kneel(**rl)),
        (1.2, kneel(**rl))], "Once", 1.2, events=[(0.3, "ZombieHitPlayer")])
    # Ladder: rifle slung on the back, hands and feet alternate.
    def climb(t, left_up):
        a, b = (-168, -118) if left_up else (-118, -168)
        return (t, stand(hips=(0.0, 0.98, -0.02), spine=(8, 0, 0), neck=(-12, 0, 0), weapon=ON_BACK,
                         arms=[(a, 8, -8), (-30, 0, 0), (b, -8, 8), (-30, 0, 0)],
                         hip_l=(-58 if left_up else -12, 0, 0), knee_l=(80 if left_up else 24, 0, 0),
                         hip_r=(-12 if left_up else -58, 0, 0), knee_r=(24 if left_up else 80, 0, 0)))
    c["Climbing_ladder_up"] = clip([climb(0.0, True), climb(0.5, False), climb(1.0, True)], "Loop", 1.0)
    # Paratrooper: hands up on the risers, legs together.
    hang = dict(weapon=ON_CHEST, arms=[(-172, 0, -14), (-12, 0, 0), (-172, 0, 14), (-12, 0, 0)],
                hip_l=(-8, 0, 0), knee_l=(14, 0, 0), hip_r=(-8, 0, 0), knee_r=(14, 0, 0))
    c["soldier/hang"] = clip([
        (0.0, stand(spine=(0, 0, 0), **hang)),
        (1.2, stand(spine=(3, 0, 2), hips=(0.0, 0.98, 0.02), **hang)),
        (2.4, stand(spine=(0, 0, 0), **hang))], "Loop", 2.4)
    # Deaths. Each ends lying on the ground within the time the kill reaction leaves the body,
    # and holds that pose (ClampForever, see the end) so the clips underneath cannot stand the
    # body up again.
    flinch_arms = [(-50, 0, -30), (-40, 0, 0), (-60, 0, 30), (-50, 0, 0)]
    c["Daying_on_back"] = clip([
        (0.0, stand()),
        (0.12, stand(hips=(0.0, 0.96, -0.06), spine=(-16, 6, 0), neck=(-24, 0, 0), weapon=DROPPED, arms=flinch_arms,
                     hip_l=(-10, 0, 0), knee_l=(14, 0, 0))),
        (0.38, stand(hips=(0.0, 0.62, -0.42), hips_rot=(-48, 6, 0), spine=(-12, 0, 0), neck=(-20, 0, 0),
                     weapon=DROPPED, arms=[(-130, 0, -40), (-20, 0, 0), (-120, 0, 40), (-30, 0, 0)],
                     hip_l=(-30, 0, 0), knee_l=(55, 0, 0), hip_r=(-12, 0, 0), knee_r=(30, 0, 0))),
        (0.62, stand(hips=(0.0, 0.17, -0.78), hips_rot=(-88, 8, 0), spine=(-2, 0, 0), neck=(-10, 0, 0),
                     weapon=DROPPED, arms=[(-20, 0, -75), (-10, 0, 0), (-30, 0, 78), (-15, 0, 0)],
                     hip_l=(-14, 0, -8), knee_l=(22, 0, 0), hip_r=(-4, 0, 8), knee_r=(8, 0, 0))),
        (0.75, stand(hips=(0.0, 0.15, -0.8), hips_rot=(-89, 8, 0), spine=(0, 0, 0), neck=(-6, 0, 0),
                     weapon=DROPPED, arms=[(-16, 0, -80), (-6, 0, 0), (-24, 0, 82), (-10, 0, 0)],
                     hip_l=(-12, 0, -10), knee_l=(18, 0, 0), hip_r=(-2, 0, 10), knee_r=(6, 0, 0)))], "Once", 0.75)
    c["Daying_on_belt"] = clip([
        (0.0, stand()),
        (0.15, stand(hips=(0.0, 0.94, 0.06), spine=(26, 0, 0), neck=(20, 0, 0), weapon=DROPPED,
                     arms=flinch_arms, hip_r=(-16, 0, 0), knee_r=(30, 0, 0))),
        (0.45, stand(hips=(0.0, 0.58, 0.42), hips_rot=(50, -6, 0), spine=(10, 0, 0), neck=(10, 0, 0),
                     weapon=DROPPED, arms=[(-110, 0, -20), (-40, 0, 0), (-100, 0, 20), (-30, 0, 0)],
                     hip_l=(10, 0, 0), knee_l=(50, 0, 0), hip_r=(-10, 0, 0), knee_r=(40, 0, 0))),
        (0.75, stand(hips=(0.0, 0.16, 0.82), hips_rot=(87, -6, 0), spine=(2, 0, 0), neck=(-30, 20, 0),
                     weapon=DROPPED, arms=[(-150, 0, -30), (-20, 0, 0), (-30, 0, 50), (-10, 0, 0)],
                     hip_l=(4, 0, -6), knee_l=(16, 0, 0), hip_r=(0, 0, 10), knee_r=(6, 0, 0))),
        (0.9, stand(hips=(0.0, 0.15, 0.84), hips_rot=(88, -6, 0), spine=(0, 0, 0), neck=(-34, 22, 0),
                    weapon=DROPPED, arms=[(-155, 0, -30), (-14, 0, 0), (-26, 0, 52), (-8, 0, 0)],
                    hip_l=(4, 0, -6), knee_l=(14, 0, 0), hip_r=(0, 0, 10), knee_r=(4, 0, 0)))], "Once", 0.9)
    c["Daying_squat"] = clip([
        (0.0, kneel(**kneel_aim)),
        (0.15, kneel(weapon=DROPPED, spine=(-10, 0, 8), neck=(-20, 0, 0), arms=flinch_arms)),
        (0.55, kneel(hips=(-0.3, 0.34, 0.0), hips_rot=(0, 0, 50), weapon=DROPPED, spine=(10, 0, 10), neck=(10, 0, 10),
                     arms=[(-40, 0, -60), (-30, 0, 0), (-30, 0, 40), (-40, 0, 0)])),
        (0.9, kneel(hips=(-0.5, 0.2, 0.05), hips_rot=(0, 0, 84), weapon=DROPPED, spine=(6, 0, 4), neck=(8, 0, 12),
                    arms=[(-30, 0, -80), (-20, 0, 0), (-60, 0, 20), (-50, 0, 0)])),
        (1.0, kneel(hips=(-0.52, 0.19, 0.05), hips_rot=(0, 0, 86), weapon=DROPPED, spine=(6, 0, 4), neck=(8, 0, 14),
                    arms=[(-28, 0, -82), (-18, 0, 0), (-62, 0, 20), (-50, 0, 0)]))], "Once", 1.0)
    c["MRG_Daying_squat"] = clip([
        (0.0, kneel(**kneel_aim)),
        (0.15, kneel(weapon=DROPPED, spine=(-22, 0, 0), neck=(-26, 0, 0), arms=flinch_arms)),
        (0.5, kneel(hips=(0.0, 0.4, -0.25), hips_rot=(-45, 0, 0), weapon=DROPPED, spine=(-10, 0, 0),
                    arms=[(-120, 0, -40), (-20, 0, 0), (-110, 0, 40), (-20, 0, 0)])),
        (0.85, kneel(hips=(0.0, 0.2, -0.45), hips_rot=(-84, 0, 0), weapon=DROPPED, spine=(0, 0, 0), neck=(-8, 0, 0),
                     arms=[(-20, 0, -80), (-10, 0, 0), (-24, 0, 80), (-10, 0, 0)])),
        (1.0, kneel(hips=(0.0, 0.19, -0.46), hips_rot=(-86, 0, 0), weapon=DROPPED, spine=(0, 0, 0), neck=(-6, 0, 0),
                    arms=[(-18, 0, -82), (-8, 0, 0), (-22, 0, 82), (-8, 0, 0)]))], "Once", 1.0)
    for death in ("Daying_on_back", "Daying_on_belt", "Daying_squat", "MRG_Daying_squat"):
        c[death]["wrapMode"] = "ClampForever"
    return c


# Clips each soldier's player holds; the first listed is its default.
COMMON_CLIPS = ["soldier/idle", "soldier/walk", "soldier/run", "Combat_mode", "Reload_standing",
                "soldier/fire_standing", "soldier/fire_kneeling", "MRG_Fire_squat", "soldier/heli_fire",
                "soldier/squat_aim", "soldier/sit", "soldier/sit_fire", "soldier/rocket_fire",
                "Climbing_ladder_up", "soldier/hang", "Daying_on_back", "Daying_on_belt", "Daying_squat",
                "MRG_Daying_squat"]


# ---------------------------------------------------------------- the figure

def arm(side, shoulder_rot, elbow_rot):
    s = -1 if side == "L" else 1
    return obj("Shoulder" + side, SHOULDER_POS[side], shoulder_rot, children=[
        part("Sleeve" + side, "capsule", "uniform_khaki", (0, -0.13, 0), (0.13, 0.16, 0.13)),
        part("Pad" + side, "sphere", "vest_olive", (s * 0.02, 0.0, 0), (0.15, 0.12, 0.15)),
        obj("Elbow" + side, (0, -UPPER_ARM, 0), elbow_rot, children=[
            part("Forearm" + side, "capsule", "uniform_khaki", (0, -0.12, 0), (0.11, 0.14, 0.11)),
            part("Glove" + side, "sphere", "glove", (0, -0.28, 0.01), (0.09, 0.11, 0.1)),
        ]),
    ])


def leg(side, hip_rot, knee_rot):
    s = -1 if side == "L" else 1
    return obj("Hip" + side, (s * 0.1, -0.04, 0), hip_rot, children=[
        part("Thigh" + side, "capsule", "uniform_khaki", (0, -0.2, 0), (0.16, 0.23, 0.17)),
        part("Pocket" + side, "cube", "uniform_khaki_dark", (s * 0.085, -0.24, 0.01), (0.03, 0.12, 0.11)),
        obj("Knee" + side, (0, -0.44, 0), knee_rot, children=[
            part("Shin" + side, "capsule", "uniform_khaki", (0, -0.18, 0), (0.13, 0.2, 0.13)),
            part("Boot" + side, "cube", "boot", (0, -0.41, 0.04), (0.13, 0.12, 0.27)),
            part("Sole" + side, "cube", "boot_sole", (0, -0.47, 0.045), (0.135, 0.025, 0.28)),
        ]),
    ])


def rifle():
    return [
        part("Stock", "cube", "gun_wood", (0, -0.03, -0.1), (0.05, 0.11, 0.22), (-6, 0, 0)),
        part("Receiver", "cube", "gunmetal", (0, 0.0, 0.12), (0.06, 0.09, 0.26)),
        part("Grip", "cube", "gunmetal", (0, -0.075, 0.03), (0.04, 0.1, 0.05), (18, 0, 0)),
        part("Magazine", "cube", "gunmetal", (0, -0.1, 0.18), (0.04, 0.14, 0.07), (14, 0, 0)),
        part("Handguard", "cube", "gun_wood", (0, -0.005, 0.36), (0.06, 0.07, 0.2)),
        part("Barrel", "cylinder", "gunmetal", (0, 0.01, 0.55), (0.025, 0.14, 0.025), (90, 0, 0)),
        part("Sight", "cube", "gunmetal", (0, 0.06, 0.44), (0.015, 0.04, 0.015)),
        obj("Muzzle", (0, 0.01, 0.7)),
    ]


def launcher():
    return [
        part("Tube", "cylinder", "launcher_olive", (0, 0.0, 0.05), (0.11, 0.55, 0.11), (90, 0, 0)),
        part("Bell", "cylinder", "launcher_dark", (0, 0.0, -0.5), (0.14, 0.06, 0.14), (90, 0, 0)),
        part("Grip", "cube", "gunmetal", (0, -0.085, 0.02), (0.04, 0.1, 0.05), (18, 0, 0)),
        part("ForeGrip", "cube", "gunmetal", (0, -0.08, 0.34), (0.04, 0.09, 0.05)),
        part("Scope", "cube", "gunmetal", (-0.08, 0.05, 0.12), (0.04, 0.06, 0.14)),
        obj("Rocket", (0, 0, 0.62), children=[
            part("Warhead", "sphere", "rocket_warhead", (0, 0, 0.06), (0.15, 0.15, 0.3)),
            part("Neck", "cylinder", "rocket_body", (0, 0, -0.06), (0.07, 0.08, 0.07), (90, 0, 0)),
        ]),
        obj("RocketPosition", (0, 0, 0.75)),
    ]


def figure(name, weapon_kind, pose, components, extra_children=None, hit_tag=None, scale=None):
    def R(joint):
        return r(pose.rot[joint])
    weapon_parts = rifle() if weapon_kind == "rifle" else launcher()
    spine = obj("Spine", (0, 0.08, 0), R(SPINE), children=[
        part("Torso", "cube", "uniform_khaki", (0, 0.25, 0), (0.38, 0.46, 0.22)),
        part("Vest", "cube", "vest_olive", (0, 0.27, 0.005), (0.41, 0.32, 0.26)),
        part("Pouches", "cube", "webbing", (0, 0.15, 0.14), (0.32, 0.09, 0.06)),
        part("Radio", "cube", "webbing", (0, 0.3, -0.17), (0.26, 0.3, 0.12)),
        part("Antenna", "cylinder", "gunmetal", (0.09, 0.62, -0.19), (0.008, 0.2, 0.008)),
        part("Collar", "cylinder", "uniform_khaki_dark", (0, 0.49, 0), (0.2, 0.03, 0.18)),
        obj("Neck", (0, 0.5, 0), R(NECK), children=[
            part("Throat", "cylinder", "skin", (0, 0.04, 0), (0.1, 0.05, 0.1)),
            part("Head", "sphere", "skin", (0, 0.15, 0.0), (0.2, 0.23, 0.21)),
            part("Nose", "cube", "skin", (0, 0.14, 0.1), (0.03, 0.05, 0.04)),
            part("Shades", "cube", "shades", (0, 0.17, 0.092), (0.17, 0.035, 0.03)),
            part("Helmet", "sphere", "helmet", (0, 0.215, -0.01), (0.27, 0.21, 0.29)),
            part("Brim", "cylinder", "helmet", (0, 0.19, -0.01), (0.285, 0.012, 0.305)),
            part("Strap", "cube", "webbing", (0, 0.08, 0.02), (0.205, 0.02, 0.02)),
        ]),
        arm("L", R(SHOULDER_L), R(ELBOW_L)),
        arm("R", R(SHOULDER_R), R(ELBOW_R)),
        obj("Weapon", pose.pos[WEAPON], R(WEAPON), children=weapon_parts),
    ])
    hips = obj("Hips", pose.pos[HIPS], R(HIPS), children=[
        part("Pelvis", "cube", "uniform_khaki", (0, -0.02, 0), (0.35, 0.18, 0.22)),
        part("Belt", "cube", "webbing", (0, 0.07, 0), (0.37, 0.05, 0.24)),
        part("Canteen", "cylinder", "vest_olive", (-0.2, -0.02, -0.06), (0.07, 0.06, 0.07)),
        spine,
        leg("L", R(HIP_L), R(KNEE_L)),
        leg("R", R(HIP_R), R(KNEE_R)),
    ])
    children = [hips] + (extra_children or [])
    return obj(name, components=components, children=children, tag=hit_tag, layer=9, scale=scale)


def hit_volume(center_y=0.9, height=1.8, radius=0.34):
    return {"type": "CapsuleCollider", "center": [0, center_y, 0], "radius": radius, "height": height}


def player(default):
    return {"type": "Animation", "clip": default, "clips": COMMON_CLIPS, "wrapMode": "Loop"}


def parachute_parts(lift=3.2):
    """A round canopy like an open umbrella: eight gores tilted down and out around a crown,
    with a line from each gore's hem to the harness point at the origin."""
    parts = [part("Crown", "sphere", "canopy_olive", (0, lift + 0.95, 0), (1.9, 0.45, 1.9)),
             part("Vent", "sphere", "canopy_dark", (0, lift + 1.15, 0), (0.5, 0.1, 0.5))]
    for i in range(8):
        a = i * 45.0
        rad = math.radians(a)
        mat = "canopy_olive" if i % 2 == 0 else "canopy_khaki"
        parts.append(part("Gore%d" % i, "sphere", mat, (math.sin(rad) * 1.3, lift + 0.45, math.cos(rad) * 1.3),
                          (1.75, 0.12, 2.1), (38, a, 0)))
    for i in range(8):
        rad = math.radians(i * 45.0)
        hem = (math.sin(rad) * 2.1, lift - 0.2, math.cos(rad) * 2.1)
        parts.append(between("Line%d" % i, (math.sin(rad) * 0.16, 0.05, math.cos(rad) * 0.1), hem, 0.015, "cord"))
    return parts


def templates():
    out = {}
    ready = stand()
    out["models/soldier_rifle"] = figure(
        "Soldier", "rifle", ready, [hit_volume(), player("soldier/idle")], hit_tag=tag("Enemy3"))
    out["models/soldier_rocket"] = figure(
        "Launcher_enemy", "launcher", kneel(weapon=LAUNCHER_SHOULDER, spine=(6, 0, 0)),
        [hit_volume(), {"type": "Animation", "clip": "soldier/rocket_fire", "clips": COMMON_CLIPS, "wrapMode": "Loop"}],
        hit_tag=tag("Enemy1"))
    out["models/soldier_seated"] = figure(
        "Heli_soldier", "rifle", seated(), [hit_volume(0.62, 1.3, 0.36), player("soldier/sit")],
        hit_tag=tag("HeliEnmies", "Enemy"))
    out["models/paratrooper"] = figure(
        "Paratrooper", "rifle", Pose(weapon=ON_CHEST, arms=[(-172, 0, -14), (-12, 0, 0), (-172, 0, 14), (-12, 0, 0)]),
        [hit_volume(), player("soldier/hang")],
        extra_children=[obj("Parachute", (0, 1.55, 0), children=parachute_parts(), tag=tag("Parachute"))],
        hit_tag=tag("Enemy3"))
    out["models/parachute"] = obj("Parachute", tag=tag("Parachute"), children=parachute_parts())
    return out


def build():
    for name, data in soldier_clips().items():
        write("clips/" + name + ".json", data)
    for name, data in templates().items():
        write("templates/" + name + ".json", data)

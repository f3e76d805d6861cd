"""Shared helpers of the model generator: rotations, scene-object builders and file output.

Space is the game's: left-handed, +x right, +y up, +z forward, metres. Euler angles turn about
z, then x, then y, so a rotation is Ry * Rx * Rz; quaternions are (x, y, z, w).
"""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


# ---------------------------------------------------------------- vectors and quaternions

def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return mul(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)


def axis_angle(axis, degrees):
    axis = norm(axis)
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def qinv(q):
    return (-q[0], -q[1], -q[2], q[3])


def qrot(q, v):
    p = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), qinv(q))
    return (p[0], p[1], p[2])


IDENTITY = (0.0, 0.0, 0.0, 1.0)


def euler(x=0.0, y=0.0, z=0.0):
    return qmul(axis_angle((0, 1, 0), y), qmul(axis_angle((1, 0, 0), x), axis_angle((0, 0, 1), z)))


def from_to(a, b):
    """The shortest rotation taking direction a onto direction b."""
    a, b = norm(a), norm(b)
    d = dot(a, b)
    if d > 0.999999:
        return IDENTITY
    if d < -0.999999:
        side = cross(a, (1, 0, 0))
        if length(side) < 1e-6:
            side = cross(a, (0, 1, 0))
        return axis_angle(side, 180)
    c = cross(a, b)
    q = (c[0], c[1], c[2], 1.0 + d)
    n = math.sqrt(sum(x * x for x in q))
    return tuple(x / n for x in q)


def qnorm(q):
    n = math.sqrt(sum(x * x for x in q))
    return tuple(x / n for x in q)


def r(v, digits=4):
    """Rounds a number or a sequence of numbers for tidy files."""
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    out = round(float(v), digits)
    return 0.0 if out == 0 else out


# ---------------------------------------------------------------- scene objects

def obj(name, pos=None, rot=None, scale=None, components=None, children=None, tag=None, layer=None,
        active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o["position"] = r(pos)
    if rot is not None:
        rot = r(rot)
        if any(abs(x) > 1e-9 for x in (rot[:3] if len(rot) == 4 else rot)):
            o["rotation"] = rot
    if scale is not None:
        o["scale"] = r(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def part(name, primitive, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=None,
         enabled=None):
    """A visible piece: one primitive with one material."""
    renderer = {"type": "MeshRenderer", "materials": ["world/" + material]}
    if enabled is not None:
        renderer["enabled"] = enabled
    return obj(name, pos, rot, scale,
               components=[{"type": "MeshFilter", "mesh": primitive}, renderer], children=children)


def box_collider(center, size, trigger=False):
    c = {"type": "BoxCollider", "center": r(center), "size": r(size)}
    if trigger:
        c["isTrigger"] = True
    return c


def between(name, a, b, thickness, material, primitive="cylinder"):
    """A strut from point a to point b (cylinder or cube along its y axis)."""
    mid = mul(add(a, b), 0.5)
    d = sub(b, a)
    q = from_to((0, 1, 0), d)
    span = length(d)
    sy = span * 0.5 if primitive == "cylinder" else span
    return part(name, primitive, material, mid, (thickness, sy, thickness), q)


# ---------------------------------------------------------------- tags the project knows

def project_tags():
    with open(os.path.join(CONTENT, "project.json")) as f:
        project = json.load(f)
    tags = set(project.get("tags", []))
    tags.update(["Untagged", "MainCamera", "Player", "Respawn", "Finish", "EditorOnly", "GameController"])
    return tags


KNOWN_TAGS = project_tags()
MISSING_TAGS = set()


def tag(name, fallback=None):
    """The tag the battlefield code dispatches on, when the project declares it; else fallback."""
    if name in KNOWN_TAGS:
        return name
    MISSING_TAGS.add(name)
    return fallback if fallback in KNOWN_TAGS else None


# ---------------------------------------------------------------- output

WRITTEN = []


def write(relpath, data, compact_lists=True):
    path = os.path.join(CONTENT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dumps(data) + "\n"
    with open(path, "w") as f:
        f.write(text)
    WRITTEN.append(relpath)


def dumps(data, indent=0):
    """JSON with short lists and small objects kept on one line, so files diff well."""
    flat = json.dumps(data, separators=(", ", ": "))
    if len(flat) + indent <= 100:
        return flat
    pad = "  " * (indent + 1)
    if isinstance(data, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    if isinstance(data, list) and all(not isinstance(v, (list, dict)) for v in data):
        # A long list of numbers or names: as many to a line as fit.
        lines, line = [], ""
        for v in data:
            word = json.dumps(v)
            if line and len(pad) + len(line) + len(word) + 2 > 100:
                lines.append(pad + line + ",")
                line = ""
            line = word if not line else line + ", " + word
        lines.append(pad + line)
        return "[\n" + "\n".join(lines) + "\n" + "  " * indent + "]"
    if isinstance(data, list):
        items = [pad + dumps(v, indent + 1) for v in data]
        return "[\n" + ",\n".join(items) + "\n" + "  " * indent + "]"
    return flat

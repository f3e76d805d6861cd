# The first-person view model shared by the level and range generators: the gloved hands and
# the weapons' parts, drawn on the view-model layer by the weapon camera only.

VM = 30  # view-model layer


def mesh(name, m, mat, pos, scale, rot=None, layer=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshFilter", "mesh": m}, {"type": "MeshRenderer", "materials": [mat]}]}
    if rot:
        o["rotation"] = rot
    if layer is not None:
        o["layer"] = layer
    return o


def hands(layer):
    # Gloved hands and sleeves reaching in from the lower corners of the view.
    return [
        mesh("Right sleeve", "cube", "world/uniform_khaki", [0.06, -0.1, -0.2], [0.09, 0.09, 0.32], [8, -6, 0], layer),
        mesh("Right hand", "cube", "world/glove", [0.02, -0.06, -0.02], [0.07, 0.085, 0.11], [10, 0, 0], layer),
        mesh("Left sleeve", "cube", "world/uniform_khaki", [-0.12, -0.11, 0.05], [0.09, 0.09, 0.34], [6, 28, 0], layer),
        mesh("Left hand", "cube", "world/glove", [-0.03, -0.05, 0.2], [0.075, 0.08, 0.1], [0, 20, 0], layer),
    ]


def gun_parts(kind):
    L = VM
    if kind == "pistol":
        return [mesh("Slide", "cube", "world/gunmetal", [0, 0, 0.08], [0.035, 0.04, 0.2], None, L),
                mesh("Grip", "cube", "world/metal_dark", [0, -0.06, 0.0], [0.032, 0.1, 0.045], [-12, 0, 0], L)], [0, 0, 0.19]
    if kind == "rifle":
        return [mesh("Receiver", "cube", "world/gunmetal", [0, 0, 0.1], [0.05, 0.07, 0.36], None, L),
                mesh("Barrel", "cylinder", "world/metal_dark", [0, 0.01, 0.42], [0.02, 0.16, 0.02], [90, 0, 0], L),
                mesh("Magazine", "cube", "world/metal_dark", [0, -0.09, 0.14], [0.035, 0.13, 0.06], [-10, 0, 0], L),
                mesh("Stock", "cube", "world/gun_wood", [0, -0.02, -0.14], [0.045, 0.08, 0.2], None, L),
                mesh("Sight", "cube", "world/metal_dark", [0, 0.05, 0.05], [0.02, 0.03, 0.08], None, L)], [0, 0.01, 0.58]
    if kind == "shotgun":
        return [mesh("Receiver", "cube", "world/gunmetal", [0, 0, 0.08], [0.05, 0.065, 0.26], None, L),
                mesh("Barrel", "cylinder", "world/metal_dark", [0, 0.015, 0.38], [0.028, 0.2, 0.028], [90, 0, 0], L),
                mesh("Pump", "cube", "world/gun_wood", [0, -0.03, 0.34], [0.05, 0.045, 0.14], None, L),
                mesh("Stock", "cube", "world/gun_wood", [0, -0.025, -0.14], [0.045, 0.085, 0.22], None, L)], [0, 0.015, 0.58]
    if kind == "sniper":
        return [mesh("Receiver", "cube", "world/vehicle_olive", [0, 0, 0.1], [0.05, 0.07, 0.4], None, L),
                mesh("Barrel", "cylinder", "world/metal_dark", [0, 0.01, 0.5], [0.018, 0.22, 0.018], [90, 0, 0], L),
                mesh("Scope", "cylinder", "world/metal_dark", [0, 0.075, 0.08], [0.035, 0.12, 0.035], [90, 0, 0], L),
                mesh("Stock", "cube", "world/vehicle_olive", [0, -0.02, -0.16], [0.045, 0.09, 0.22], None, L)], [0, 0.01, 0.72]
    return [], [0, 0, 0.3]

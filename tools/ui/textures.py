"""Every HUD, dialog and menu picture of the campaign, as texture recipes."""

from recipe import rgba, recipe, fill, gradient, noise, circle, ring, rect, text, cross, outlined_text
from widgets import (INK, OLIVE_DARK, OLIVE, OLIVE_LIGHT, KHAKI, KHAKI_LIGHT, SAND, SAND_LIGHT, RED, RED_DARK,
                     GREEN, STEEL, AMBER, shade, stencil_text, round_face, plate_face, glyph, label, icon_pause,
                     icon_menu, icon_restart, icon_restart_under, icon_speaker_waves, icon_speaker, icon_padlock, icon_scope, icon_share, star, title_text)

BUTTON = 256
PANEL_W, PANEL_H = 540, 382


def round_button(face, icon, caption=None, rim=OLIVE_DARK, band=SAND, under=None):
    """Normal and pressed recipes of a round button; icon(dy) gives the symbol's layers and
    under(dy) any drawn on the bare face."""
    out = {}
    for pressed in (False, True):
        dy = -0.012 if pressed else 0.0
        layers = round_face(face, rim, pressed, band, under(dy) if under else ()) + icon(dy)
        if caption:
            layers += label(caption, 0.11, 0.5, 0.25, SAND_LIGHT, dy)
        out[pressed] = recipe(BUTTON, BUTTON, layers)
    return out


def plate_button(face, content, rim=OLIVE_DARK, band=SAND):
    out = {}
    for pressed in (False, True):
        dy = -0.012 if pressed else 0.0
        out[pressed] = recipe(BUTTON, BUTTON, plate_face(face, rim, pressed, band) + content(dy))
    return out


# --- HUD -------------------------------------------------------------------------------------

def health_frame():
    w, h = 540, 100
    a = w / h
    layers = [
        rect(0.004, 0.0, 0.992, 0.94, [0, 0, 0, 0.45], radius=0.35, soft=0.08),
        rect(0.008, 0.06, 0.984, 0.9, rgba(OLIVE_DARK), radius=0.32),
        rect(0.016, 0.12, 0.968, 0.78, rgba(OLIVE), radius=0.26),
        noise(shade(0.8), shade(1), scale=24, octaves=3, seed=5),
        gradient(shade(0.6), shade(1.0), "vertical", blend="multiply"),
        # The channel the fill runs in.
        rect(0.142, 0.2, 0.83, 0.6, rgba(INK), radius=0.12),
        rect(0.146, 0.24, 0.822, 0.52, rgba("#23281a"), radius=0.1),
        # Red cross badge on the left end.
        circle(0.075, 0.5, 0.4, rgba(SAND)),
        circle(0.075, 0.5, 0.34, rgba(SAND_LIGHT)),
        rect(0.075 - 0.1 / a * 1.6, 0.39, 0.32 / a * 1.0 * 1.0 * 1.0 * 1.0, 0.22, rgba(RED), radius=0.02),
        rect(0.075 - 0.11 / a, 0.34, 0.22 / a, 0.32, rgba(RED), radius=0.02),
    ]
    # Horizontal bar of the cross: centred on the badge.
    layers[9] = rect(0.075 - 0.16 / a, 0.445, 0.32 / a, 0.11, rgba(RED), radius=0.02)
    layers[10] = rect(0.075 - 0.055 / a, 0.34, 0.11 / a, 0.32, rgba(RED), radius=0.02)
    # Ticks along the channel's top edge every tenth.
    for i in range(1, 10):
        layers.append(rect(0.146 + 0.0822 * i - 0.0015, 0.76, 0.003, 0.08, rgba(SAND, 0.55)))
    return recipe(w, h, layers)


def health_fill():
    return recipe(256, 32, [
        fill(rgba("#8fc04a")),
        gradient(rgba("#3f6a1e"), rgba("#b8e070"), "vertical"),
        rect(0, 0.62, 1, 0.14, [1, 1, 1, 0.28]),
        rect(0, 0, 1, 0.12, [0, 0, 0, 0.25]),
        noise(shade(0.88), shade(1), scale=32, octaves=2, seed=3),
    ])


def fire_button():
    def icon(dy):
        # A cartridge standing up: brass case, copper tip.
        return [
            rect(0.445 + 0.012, 0.38 - 0.018 + dy, 0.11, 0.2, rgba(INK, 0.6), radius=0.01),
            rect(0.445, 0.38 + dy, 0.11, 0.2, rgba("#d9a441"), radius=0.01),
            rect(0.435, 0.36 + dy, 0.13, 0.035, rgba("#b98a30"), radius=0.008),
            circle(0.5, 0.6 + dy, 0.055, rgba("#b8683a")),
            rect(0.445, 0.58 + dy, 0.11, 0.04, rgba("#b8683a")),
            rect(0.455, 0.4 + dy, 0.025, 0.17, [1, 1, 1, 0.35]),
            ring(0.5, 0.5 + dy, 0.3, 0.02, rgba(SAND_LIGHT, 0.75)),
            rect(0.5 - 0.01, 0.14 + dy, 0.02, 0.09, rgba(SAND_LIGHT, 0.75)),
            rect(0.5 - 0.01, 0.77 + dy, 0.02, 0.09, rgba(SAND_LIGHT, 0.75)),
            rect(0.14, 0.49 + dy, 0.09, 0.02, rgba(SAND_LIGHT, 0.75)),
            rect(0.77, 0.49 + dy, 0.09, 0.02, rgba(SAND_LIGHT, 0.75)),
        ] + label("FIRE", 0.1, 0.5, 0.255, SAND_LIGHT, dy)
    return round_button(RED, icon, rim=RED_DARK)


def scope_button():
    return round_button(OLIVE_LIGHT, lambda dy: icon_scope(dy) + label("ZOOM", 0.1, 0.5, 0.25, SAND_LIGHT, dy))


def scope_glow():
    return recipe(BUTTON, BUTTON, [ring(0.5, 0.5, 0.46, 0.05, rgba(AMBER, 0.8), soft=0.04)])


def crosshair():
    c = rgba("#c8f06a")
    return recipe(128, 128, [
        ring(0.5, 0.5, 0.3, 0.05, rgba(INK, 0.8), soft=0.01),
        cross(0.5, 0.5, 0.46, 0.065, 0.11, rgba(INK, 0.8), soft=0.01),
        circle(0.5, 0.5, 0.04, rgba(INK, 0.8)),
        ring(0.5, 0.5, 0.3, 0.022, c),
        cross(0.5, 0.5, 0.44, 0.028, 0.12, c),
        circle(0.5, 0.5, 0.018, c),
    ])


def counter_plate(icon):
    w, h = 403, 93
    a = w / h
    layers = [
        rect(0.005, 0.0, 0.99, 0.92, [0, 0, 0, 0.4], radius=0.3, soft=0.1),
        rect(0.01, 0.06, 0.98, 0.9, rgba(OLIVE_DARK, 0.9), radius=0.28),
        rect(0.02, 0.14, 0.96, 0.74, rgba(OLIVE, 0.88), radius=0.22),
        gradient(shade(0.65), shade(1.0), "vertical", blend="multiply"),
        rect(0.03, 0.74, 0.94, 0.06, [1, 1, 1, 0.1], radius=0.03),
    ]
    for x in (0.035, 0.965):
        layers += [circle(x, 0.5, 0.07, rgba(INK, 0.7)), circle(x - 0.004, 0.52, 0.04, rgba(SAND_LIGHT, 0.5))]
    if icon == "star":
        layers += [circle(0.2, 0.5, 0.36, rgba(SAND)), circle(0.2, 0.5, 0.3, rgba(OLIVE_DARK))]
        layers += star(0.2, 0.5, 0.5, AMBER)
        layers += [text("SCORE", 0.3, 0.36 + 0.04, 0.5, rgba(SAND, 0.0))]
    return recipe(w, h, layers)


def scope_overlay_note():
    return None  # painted as a PNG by paint_png.py (no text; a per-pixel picture)


# --- Dialogs ---------------------------------------------------------------------------------

def backdrop():
    return recipe(320, 180, [
        fill([0, 0, 0, 0.55]),
        gradient([0.02, 0.03, 0.01, 0.5], [0.0, 0.0, 0.0, 0.9], "radial", center=[0.5, 0.5]),
    ])


def panel(title, colour, stripe, extra=None, subtitle=None):
    """A dialog board: a khaki plate with a coloured header strip, rivets and the title in stencil."""
    a = PANEL_W / PANEL_H
    layers = [
        rect(0.01, 0.0, 0.98, 0.98, [0, 0, 0, 0.5], radius=0.09, soft=0.05),
        rect(0.015, 0.02, 0.97, 0.96, rgba(OLIVE_DARK), radius=0.08),
        rect(0.03, 0.045, 0.94, 0.91, rgba(SAND), radius=0.065),
        rect(0.04, 0.06, 0.92, 0.88, rgba(KHAKI), radius=0.055),
        noise(shade(0.78), shade(1.0), scale=12, octaves=4, seed=21),
        # Header strip.
        rect(0.04, 0.7, 0.92, 0.24, rgba(colour), radius=0.055),
        rect(0.04, 0.7, 0.92, 0.05, rgba(colour)),
        rect(0.04, 0.69, 0.92, 0.014, rgba(stripe)),
        gradient(shade(0.7), shade(1.0), "vertical", blend="multiply"),
        # Lower well where the buttons sit.
        rect(0.09, 0.1, 0.82, 0.46, rgba(OLIVE_DARK, 0.35), radius=0.05),
    ]
    for x, y in ((0.07, 0.1), (0.93, 0.1), (0.07, 0.62), (0.93, 0.62)):
        layers += [circle(x, y, 0.018, rgba(INK, 0.7)), circle(x - 0.003, y + 0.004, 0.011, rgba(SAND_LIGHT, 0.55))]
    # No stencil bridge: across a long title it reads as a line struck through it.
    layers += stencil_text(title, 0.13, 0.5, 0.815, rgba(SAND_LIGHT), rgba(colour), bridge=False)
    if subtitle:
        layers += [text(subtitle, 0.055, 0.5, 0.625, rgba(OLIVE_DARK))]
    if extra:
        layers += extra
    return recipe(PANEL_W, PANEL_H, layers)


def pause_panel():
    return panel("PAUSED", OLIVE, SAND, subtitle="OPERATION ON HOLD")


def failed_panel():
    stamp = [ring(0.82, 0.3, 0.13, 0.015, rgba(RED, 0.55)), text("KIA", 0.07, 0.82, 0.3, rgba(RED, 0.55))]
    return panel("MISSION FAILED", RED, RED_DARK, subtitle="THE ENEMY HOLDS THE VALLEY")


def complete_panel():
    stars = star(0.38, 0.6, 0.1, AMBER) + star(0.5, 0.62, 0.12, AMBER) + star(0.62, 0.6, 0.1, AMBER)
    return panel("MISSION COMPLETE", OLIVE_LIGHT, GREEN, extra=stars)


def quit_panel():
    return panel("QUIT GAME?", STEEL, SAND, subtitle="LEAVE THE BATTLEFIELD NOW?")


def dialog_buttons(): 
    return {
        "resume": round_button(OLIVE_LIGHT, lambda dy: glyph("\u25b6", 0.36, 0.53, 0.53, SAND_LIGHT, dy)),
        "menu": round_button(KHAKI, lambda dy: icon_menu(dy)),
        "restart": round_button(OLIVE, lambda dy: icon_restart(OLIVE, dy), under=lambda dy: icon_restart_under(OLIVE, dy)),
        "next": round_button(OLIVE_LIGHT, lambda dy: glyph("\u25b6", 0.3, 0.44, 0.5, SAND_LIGHT, dy)
                             + glyph("\u25b6", 0.3, 0.62, 0.5, SAND_LIGHT, dy)),
        "back": round_button(KHAKI, lambda dy: glyph("\u25c0", 0.36, 0.47, 0.53, SAND_LIGHT, dy)),
        "pause": round_button(OLIVE, lambda dy: icon_pause(dy)),
    }


# --- Menus -----------------------------------------------------------------------------------

def landscape(w, h, with_heli=True):
    """A dusk desert valley: sky, sun, far ridges, near dunes and a gunship in silhouette."""
    a = w / h
    layers = [
        gradient(rgba("#e7b878"), rgba("#52707e"), "vertical"),
        circle(0.7, 0.52, 0.55, rgba("#ffd9a0", 0.35), soft=0.6),
        circle(0.7, 0.5, 0.09, rgba("#fff1c8")),
        circle(0.7, 0.5, 0.14, rgba("#ffe0a0", 0.5), soft=0.12),
    ]
    # Far ridges (blue-grey), middle hills (khaki), near dunes (olive).
    for x, r, col in ((0.05, 0.55, "#7d7f74"), (0.32, 0.45, "#86856f"), (0.6, 0.6, "#7b7c6d"),
                      (0.92, 0.5, "#838270")):
        layers.append(circle(x, -0.55 * 0 + 0.45 - r * 0.5, r * 0.9, rgba(col)))
    for x, r, col in ((0.15, 0.55, "#8d7f55"), (0.5, 0.48, "#958659"), (0.85, 0.6, "#8a7b52")):
        layers.append(circle(x, 0.2 - r * 0.45, r * 0.85, rgba(col)))
    layers.append(noise(shade(0.85), shade(1), scale=10, octaves=4, seed=33))
    for x, r in ((0.0, 0.6), (0.35, 0.5), (0.75, 0.65), (1.05, 0.5)):
        layers.append(circle(x, 0.1 - r * 0.72, r * 0.9, rgba("#3d3f25")))
    # A watchtower on the left dune.
    tx = 0.16
    layers += [rect(tx - 0.004, 0.12, 0.008, 0.26, rgba("#2b2c1c")), rect(tx + 0.05, 0.12, 0.008, 0.26, rgba("#2b2c1c")),
               rect(tx - 0.012, 0.36, 0.078, 0.06, rgba("#2b2c1c")), rect(tx - 0.02, 0.42, 0.094, 0.02, rgba("#2b2c1c"))]
    if with_heli:
        hx, hy, s = 0.42, 0.62, 1.0
        c = rgba("#232516")
        layers += [
            rect(hx - 0.1, hy - 0.045, 0.2, 0.11, c, radius=0.05),        # fuselage
            rect(hx + 0.06, hy - 0.005, 0.22, 0.035, c, radius=0.01),      # tail boom
            rect(hx + 0.26, hy - 0.005, 0.022, 0.11, c, radius=0.008),     # fin
            circle(hx + 0.271, hy + 0.04, 0.03, c),                        # tail rotor hub
            rect(hx - 0.3, hy + 0.085, 0.6, 0.01, c, radius=0.005),        # main rotor
            rect(hx - 0.01, hy + 0.06, 0.02, 0.03, c),                     # mast
            rect(hx - 0.11, hy - 0.085, 0.2, 0.012, c),                    # skid
            rect(hx - 0.07, hy - 0.08, 0.008, 0.04, c), rect(hx + 0.04, hy - 0.08, 0.008, 0.04, c),
            circle(hx - 0.085, hy + 0.005, 0.045, rgba("#3a4a50")),       # canopy glint
            circle(hx - 0.095, hy + 0.015, 0.015, rgba("#d8e8e0", 0.5)),
        ]
    layers.append(gradient([1, 1, 1, 1], [0.35, 0.32, 0.28, 1], "radial", blend="multiply", center=[0.5, 0.5]))
    return layers


def splash():
    w, h = 960, 540
    layers = landscape(w, h) + title_text("ROTORFIRE", 0.22, 0.5, 0.3, SAND_LIGHT, INK)
    layers += [rect(0.3, 0.145, 0.4, 0.07, rgba(OLIVE_DARK, 0.85), radius=0.02),
               text("SNIPER  CAMPAIGN", 0.06, 0.5, 0.18, rgba(SAND))]
    return recipe(w, h, layers)


def menu_background():
    return recipe(960, 540, landscape(960, 540, with_heli=False))


def title(w, h):
    layers = [
        rect(0.02, 0.1, 0.96, 0.82, [0, 0, 0, 0.35], radius=0.12, soft=0.08),
        rect(0.04, 0.2, 0.92, 0.68, rgba(OLIVE_DARK, 0.92), radius=0.1),
        rect(0.05, 0.24, 0.9, 0.6, rgba(OLIVE, 0.95), radius=0.08),
        noise(shade(0.8), shade(1), scale=16, octaves=3, seed=4),
        gradient(shade(0.65), shade(1.0), "vertical", blend="multiply"),
    ]
    layers += title_text("ROTORFIRE", 0.5, 0.5, 0.56, SAND_LIGHT, INK)
    layers += [rect(0.3, 0.0, 0.4, 0.2, rgba(SAND), radius=0.04),
               text("SNIPER CAMPAIGN", 0.13, 0.5, 0.1, rgba(OLIVE_DARK))]
    for x in (0.1, 0.9):
        layers += star(x, 0.54, 0.22, AMBER)
    return recipe(w, h, layers)


def menu_buttons():
    def text_icon(main, size=0.3, y=0.55):
        return lambda dy: glyph(main, size, 0.5, y, SAND_LIGHT, dy)

    def more(dy):
        return (glyph("\u2605", 0.2, 0.36, 0.6, AMBER, dy) + glyph("\u2605", 0.26, 0.5, 0.64, AMBER, dy)
                + glyph("\u2605", 0.2, 0.64, 0.6, AMBER, dy) + label("MORE", 0.12, 0.5, 0.4, SAND_LIGHT, dy)
                + label("GAMES", 0.1, 0.5, 0.28, SAND_LIGHT, dy))

    def play(dy):
        return glyph("\u25b6", 0.34, 0.54, 0.56, SAND_LIGHT, dy) + label("PLAY", 0.12, 0.5, 0.26, SAND_LIGHT, dy)

    def sound(on):
        def f(dy):
            layers = icon_speaker(dy, SAND_LIGHT, waves=on, face=OLIVE if on else STEEL)
            if not on:
                layers += glyph("\u2716", 0.2, 0.66, 0.5, "#e05a40", dy)
            return layers
        return f

    def music(on):
        def f(dy):
            layers = glyph("\u266b", 0.38, 0.47 if on else 0.42, 0.52, SAND_LIGHT, dy)
            if not on:
                layers += glyph("\u2716", 0.2, 0.68, 0.48, "#e05a40", dy)
            return layers
        return f

    return {
        "play": round_button(RED, play, rim=RED_DARK),
        "more_games": round_button(KHAKI, more),
        "share": round_button(OLIVE_LIGHT, lambda dy: icon_share(dy)),
        "sound_on": round_button(OLIVE, sound(True), under=lambda dy: icon_speaker_waves(dy, SAND_LIGHT, OLIVE)),
        "sound_off": round_button(STEEL, sound(False)),
        "music_on": round_button(OLIVE, music(True)),
        "music_off": round_button(STEEL, music(False)),
        "yes": round_button(OLIVE_LIGHT, lambda dy: glyph("\u2714", 0.34, 0.5, 0.56, SAND_LIGHT, dy)
                            + label("YES", 0.1, 0.5, 0.25, SAND_LIGHT, dy)),
        "no": round_button(RED, lambda dy: glyph("\u2716", 0.32, 0.5, 0.56, SAND_LIGHT, dy)
                           + label("NO", 0.1, 0.5, 0.25, SAND_LIGHT, dy), rim=RED_DARK),
        "help": round_button(KHAKI, text_icon("?", 0.44)),
    }


def level_buttons():
    out = {}
    for n in range(1, 5):
        def content(dy, n=n):
            return (label("MISSION", 0.1, 0.5, 0.76, SAND, dy)
                    + stencil_text(str(n), 0.5, 0.5, 0.44 + dy, rgba(SAND_LIGHT), rgba(OLIVE), width=0.3)
                    + [rect(0.3, 0.16 + dy, 0.4, 0.012, rgba(SAND, 0.6))])
        out["level_%d" % n] = plate_button(OLIVE, content)
    locked = plate_button(STEEL, lambda dy: icon_padlock(KHAKI_LIGHT, 0.52 + dy) + label("LOCKED", 0.09, 0.5, 0.18, KHAKI_LIGHT, dy),
                          rim=INK, band=KHAKI)
    out["level_locked"] = locked
    return out


def help_screen():
    lines = ["DRAG ON THE LEFT TO AIM", "TAP ZOOM FOR THE SCOPE", "HOLD FIRE TO SHOOT",
             "DOWN THE HELICOPTERS", "KEEP YOUR HEALTH UP"]
    extra = []
    for i, t in enumerate(lines):
        y = 0.5 - i * 0.085
        extra += [circle(0.13, y, 0.018, rgba(OLIVE_DARK)), text(t, 0.06, 0.53, y, rgba(INK))]
    r = panel("HOW TO PLAY", OLIVE, SAND, extra=extra)
    r["layers"] = [l for l in r["layers"] if not (l.get("type") == "roundedRect" and l["rect"] == [0.09, 0.1, 0.82, 0.46])]
    return r


def instruction_bg():
    r = panel("BRIEFING", OLIVE_DARK, SAND)
    return r


def buttons_bg():
    return recipe(512, 256, plate_face(OLIVE_DARK, INK, False, KHAKI, aspect=2.0, radius=0.15)
                  + [rect(0.1, 0.12, 0.8, 0.76, rgba(INK, 0.25), radius=0.1)])


def try_me():
    return recipe(256, 128, [
        rect(0.02, 0.02, 0.96, 0.92, [0, 0, 0, 0.4], radius=0.25, soft=0.06),
        rect(0.04, 0.08, 0.92, 0.84, rgba(AMBER), radius=0.22),
        rect(0.07, 0.15, 0.86, 0.7, rgba("#d08a24"), radius=0.18),
        gradient(shade(0.75), shade(1.0), "vertical", blend="multiply"),
    ] + outlined_text("TRY ME!", 0.4, 0.5, 0.5, rgba(SAND_LIGHT), rgba(INK), spread=0.015))


def particles():
    """Soft sprites for the effects: a flame puff, a smoke puff, a hard spark, a debris fleck."""
    return {
        "fx_flame": recipe(64, 64, [circle(0.5, 0.5, 0.3, [1, 0.6, 0.2, 0.5], soft=0.4),
                                    circle(0.5, 0.5, 0.22, [1, 0.95, 0.7, 1], soft=0.3)]),
        "fx_smoke": recipe(64, 64, [circle(0.5, 0.5, 0.32, [1, 1, 1, 0.85], soft=0.4),
                                    circle(0.38, 0.58, 0.2, [1, 1, 1, 0.5], soft=0.3),
                                    circle(0.62, 0.44, 0.2, [1, 1, 1, 0.5], soft=0.3),
                                    noise(shade(0.55), shade(1.0), scale=4, octaves=3, seed=9)]),
        "fx_spark": recipe(32, 32, [circle(0.5, 0.5, 0.3, [1, 0.85, 0.5, 0.45], soft=0.4),
                                    circle(0.5, 0.5, 0.12, [1, 1, 0.9, 1], soft=0.1)]),
        "fx_fleck": recipe(32, 32, [rect(0.2, 0.3, 0.6, 0.4, [1, 1, 1, 1], radius=0.1, soft=0.1)]),
        "fx_flash": recipe(64, 64, flash_star()),
    }


def flash_star():
    """A soft star of a muzzle flash: a glow, four tapering rays and four shorter diagonal ones,
    all fading out well inside the texture, so the flash shows no square edge."""
    layers = [circle(0.5, 0.5, 0.13, [1, 0.7, 0.3, 0.45], soft=0.5)]
    for length, thickness, soft in ((0.38, 0.025, 0.07), (0.25, 0.05, 0.08), (0.13, 0.09, 0.08)):
        layers.append(cross(0.5, 0.5, length, thickness, 0.0, [1, 0.9, 0.6, 0.85], soft=soft))
    for k in range(1, 6):
        d, r = 0.04 * k * 0.7071, 0.03 - 0.0045 * k
        for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
            layers.append(circle(0.5 + sx * d, 0.5 + sy * d, r, [1, 0.85, 0.5, 0.7 - 0.09 * k], soft=0.04))
    layers.append(circle(0.5, 0.5, 0.1, [1, 1, 0.9, 1], soft=0.1))
    return layers


def all_textures():
    """name -> recipe, names relative to content/textures/."""
    t = {}
    t["ui/hud_health_frame"] = health_frame()
    t["ui/hud_health_fill"] = health_fill()
    fire = fire_button()
    t["ui/hud_fire"], t["ui/hud_fire_pressed"] = fire[False], fire[True]
    scope = scope_button()
    t["ui/hud_scope"], t["ui/hud_scope_pressed"] = scope[False], scope[True]
    t["ui/hud_scope_glow"] = scope_glow()
    t["ui/hud_crosshair"] = crosshair()
    t["ui/hud_score_plate"] = counter_plate("star")
    t["ui/hud_counter_plate"] = counter_plate(None)
    t["ui/dialog_backdrop"] = backdrop()
    t["ui/dialog_pause"] = pause_panel()
    t["ui/dialog_failed"] = failed_panel()
    t["ui/dialog_complete"] = complete_panel()
    t["ui/dialog_quit"] = quit_panel()
    for name, pair in list(dialog_buttons().items()) + list(menu_buttons().items()) + list(level_buttons().items()):
        t["ui/btn_" + name] = pair[False]
        t["ui/btn_" + name + "_pressed"] = pair[True]
    t["ui/menu_splash"] = splash()
    t["ui/menu_background"] = menu_background()
    t["ui/menu_title"] = title(604, 196)
    t["ui/menu_title_wide"] = title(837, 313)
    t["ui/help_screen"] = help_screen()
    t["ui/instruction_bg"] = instruction_bg()
    t["ui/buttons_bg"] = buttons_bg()
    t["ui/try_me"] = try_me()
    for name, r in particles().items():
        t["ui/" + name] = r
    return t


# The resources the alternate level-select menu loads by name from the textures' root.
NAMED_RESOURCES = {
    "buttonsBg": "ui/buttons_bg",
    "Play_Btn": "ui/btn_play",
    "helpBtn": "ui/btn_help",
    "HelpScreen": "ui/help_screen",
    "instructionBG": "ui/instruction_bg",
    "Music_On_Btn": "ui/btn_music_on",
    "Music_Off_Btn": "ui/btn_music_off",
    "Share_Btn": "ui/btn_share",
    "more_apps_btn": "ui/btn_more_games",
    "Sound_On_Btn": "ui/btn_sound_on",
    "Sound_Off_Btn": "ui/btn_sound_off",
    "texTitle": "ui/menu_title",
    "texBG": "ui/dialog_backdrop",
    "texQuit": "ui/dialog_quit",
    "texTryMe": "ui/try_me",
}

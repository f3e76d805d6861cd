"""Sounds of the first-person levels as recipes (content/sounds/): the pistol, the knife's swing,
boots on steel plate and on planks, the player's pain and death, a pickup and a heavy door or gate."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))

from sounds import bp, env, gun_crack, hp, lp, noise, sound, tone  # noqa: E402

from kit import write  # noqa: E402


def voice(notes, gain, formant, seed, length, breath=0.25):
    """A short throat sound: a buzzing source through one formant, with breath noise over it."""
    return sound(length, [
        {"wave": "saw", "gain": gain, "envelope": env(0.015, release=0.06), "filter": bp(formant, q=1.6),
         "vibrato": {"rate": 7, "depth": 0.6}, "notes": notes},
        {"wave": "saw", "gain": gain * 0.5, "envelope": env(0.015, release=0.06), "filter": bp(formant * 2.4, q=2.5),
         "notes": notes},
        noise(length * 0.8, breath, 0.0, env(0.01, decay=length * 0.5), bp(1800, q=0.9)),
    ], gain=0.8, drive=1.6, seed=seed)


def all_sounds():
    s = {}
    # A pistol: a sharper, shorter report than the rifles, and the slide cycling after it.
    s["pistol_shot"] = sound(0.5, gun_crack(0.0, 0.8, tail=0.2, cut=5500, thump=180) + [
        noise(0.02, 0.3, 0.07, env(0.0003, decay=0.006), bp(3800, q=4)),
        noise(0.02, 0.22, 0.1, env(0.0003, decay=0.006), bp(3000, q=4)),
    ], gain=0.85, drive=2.2, seed=301)
    # The knife cutting the air: a quick swelling whoosh that falls in pitch.
    s["knife_swing"] = sound(0.35, [
        noise(0.28, 1.0, 0.0, env(0.09, decay=0.12, release=0.03), bp(2400, 900, q=2.2)),
        noise(0.22, 0.35, 0.03, env(0.07, decay=0.1), hp(5000)),
    ], gain=0.7, seed=302)
    # A boot on steel plate: the knock and a short ring of the plate.
    s["footstep_metal"] = sound(0.4, [
        noise(0.1, 0.9, 0.0, env(0.002, decay=0.03), lp(900, q=0.9), wave="brown"),
        tone("sine", 420, 0.3, 0.28, 0.0, 410, env(0.001, decay=0.09)),
        tone("sine", 1130, 0.2, 0.14, 0.0, 1120, env(0.001, decay=0.05)),
        noise(0.05, 0.25, 0.01, env(0.001, decay=0.015), bp(3400, q=2)),
    ], gain=0.75, seed=303)
    # A boot on planks: a hollow knock and a creak of the board.
    s["footstep_wood"] = sound(0.3, [
        noise(0.12, 0.9, 0.0, env(0.002, decay=0.035), bp(420, q=1.4), wave="brown"),
        tone("triangle", 190, 0.14, 0.35, 0.0, 150, env(0.001, decay=0.04)),
        noise(0.06, 0.2, 0.03, env(0.004, decay=0.02), bp(1900, q=3)),
    ], gain=0.8, seed=309)
    # Pain: a short grunt for a graze, a longer cry for a bad hit.
    s["pain_little"] = voice([{"frequency": 170, "duration": 0.09}, {"frequency": 140, "duration": 0.12}],
                             0.8, 750, 304, 0.3)
    s["pain_big"] = voice([{"frequency": 230, "duration": 0.08}, {"frequency": 260, "duration": 0.16, "gain": 1.2},
                           {"frequency": 170, "duration": 0.22}], 0.9, 820, 305, 0.55, breath=0.35)
    s["death_groan"] = voice([{"frequency": 190, "duration": 0.15}, {"frequency": 150, "duration": 0.3},
                              {"frequency": 95, "duration": 0.45, "gain": 0.7}], 0.85, 650, 306, 1.0, breath=0.4)
    # A pickup: a soft grab and two rising chimes, heard over the fight.
    s["pickup"] = sound(0.35, [
        noise(0.04, 0.5, 0.0, env(0.001, decay=0.015), bp(1600, q=1.2)),
        tone("triangle", 880, 0.12, 0.45, 0.02, envelope=env(0.002, decay=0.05)),
        tone("triangle", 1320, 0.16, 0.4, 0.09, envelope=env(0.002, decay=0.07)),
    ], gain=0.7, seed=307)
    # A heavy door or gate: the latch, the grinding roll and the stop.
    s["door"] = sound(2.2, [
        noise(0.03, 0.9, 0.0, env(0.0005, decay=0.01), bp(2800, q=3)),
        noise(1.7, 0.6, 0.08, env(0.2, 0.9, 0.4), bp(500, 350, q=1.1), wave="brown", tremolo={"rate": 13, "depth": 0.5}),
        tone("saw", 95, 1.6, 0.12, 0.1, 80, env(0.2, decay=0.8), lp(400)),
        noise(0.12, 0.9, 1.85, env(0.001, decay=0.05), lp(700), wave="brown"),
        tone("sine", 70, 0.3, 0.6, 1.85, 45, env(0.001, decay=0.1)),
    ], gain=0.8, drive=1.3, seed=308)
    return s


def build():
    for name, data in all_sounds().items():
        write("sounds/" + name + ".json", data)

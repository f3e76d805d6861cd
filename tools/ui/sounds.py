"""Sound recipes: weapons, blasts, rotors, impacts, menu sounds, a march loop and radio calls."""


def midi(n):
    return round(440.0 * 2 ** ((n - 69) / 12.0), 2)


def env(attack=0.002, hold=0.0, decay=0.0, sustain=None, release=0.005):
    e = {"attack": attack}
    if hold:
        e["hold"] = hold
    if decay:
        e["decay"] = decay
    if sustain is not None:
        e["sustain"] = sustain
    e["release"] = release
    return e


def noise(duration, gain=1.0, start=0.0, envelope=None, filt=None, wave="noise", **extra):
    layer = {"wave": wave, "duration": duration, "gain": gain}
    if start:
        layer["start"] = start
    if envelope:
        layer["envelope"] = envelope
    if filt:
        layer["filter"] = filt
    layer.update(extra)
    return layer


def tone(wave, freq, duration, gain=1.0, start=0.0, freq_end=None, envelope=None, filt=None, **extra):
    layer = {"wave": wave, "frequency": freq, "duration": duration, "gain": gain}
    if freq_end:
        layer["frequencyEnd"] = freq_end
    if start:
        layer["start"] = start
    if envelope:
        layer["envelope"] = envelope
    if filt:
        layer["filter"] = filt
    layer.update(extra)
    return layer


def lp(cut, end=None, q=0.8):
    f = {"type": "lowpass", "cutoff": cut, "q": q}
    if end:
        f["cutoffEnd"] = end
    return f


def hp(cut, q=0.7):
    return {"type": "highpass", "cutoff": cut, "q": q}


def bp(cut, end=None, q=1.2):
    f = {"type": "bandpass", "cutoff": cut, "q": q}
    if end:
        f["cutoffEnd"] = end
    return f


def sound(length, layers, gain=0.9, drive=0.0, seed=1):
    s = {"length": length, "gain": gain}
    if drive:
        s["drive"] = drive
    s["seed"] = seed
    s["layers"] = layers
    return s


def gun_crack(start, body_gain=1.0, tail=0.35, cut=5000, thump=110):
    """One report: a sharp crack, the muzzle blast body and a low thump."""
    return [
        noise(0.02, 1.3 * body_gain, start, env(0.0002, decay=0.005), hp(2800)),
        noise(tail, 0.9 * body_gain, start + 0.002, env(0.0008, 0.006, 0.07), lp(cut, 280)),
        tone("sine", thump, 0.18, 0.8 * body_gain, start, thump * 0.36, env(0.0008, decay=0.05)),
    ]


def radio_call(syllables, seed):
    """Speech-like syllables through a narrow radio band, with squelch clicks and hiss.

    syllables: list of (pitch in Hz, length in s, stress gain); a pitch of 0 is a short pause."""
    notes = []
    for pitch, length, stress in syllables:
        if pitch == 0:
            notes.append({"rest": length})
        else:
            notes.append({"frequency": pitch, "duration": length, "gain": stress})
    talk = sum(l for _, l, _ in syllables)
    start = 0.09
    length = round(start + talk + 0.16, 3)
    layers = [
        noise(0.05, 0.5, 0.0, env(0.001, decay=0.02), bp(2600, q=2.0)),            # key-up squelch
        {"wave": "saw", "start": start, "gain": 0.8, "envelope": env(0.012, release=0.025),
         "vibrato": {"rate": 5.5, "depth": 0.6}, "tremolo": {"rate": 11, "depth": 0.35},
         "filter": bp(1200, q=2.4), "notes": notes},
        {"wave": "square", "start": start, "gain": 0.18, "envelope": env(0.012, release=0.025),
         "filter": bp(2300, q=3.0), "notes": [dict(n, frequency=n["frequency"] * 2) if "frequency" in n else n
                                                 for n in notes]},
        noise(length - 0.02, 0.07, 0.01, env(0.01, release=0.04), bp(3000, q=0.8)),  # carrier hiss
        noise(0.07, 0.55, length - 0.09, env(0.001, decay=0.03), bp(1800, 3200, q=1.6)),  # release squelch
    ]
    return sound(length, layers, gain=0.7, drive=2.5, seed=seed)


def march_loop():
    """An eight-bar military march at 96 beats a minute in D minor: snare rolls, kick, bass and horn."""
    beat = 60 / 96.0
    bars = 8
    length = round(bars * 4 * beat, 4)
    layers = []
    # Kick on beats 1 and 3.
    layers.append(tone("sine", 90, 0.22, 0.9, 0.0, 38, env(0.002, decay=0.08), repeat=bars * 2,
                       interval=round(2 * beat, 5)))
    # Snare on 2 and 4, with a grace note before bar ends.
    layers.append(noise(0.16, 0.45, beat, env(0.001, decay=0.05), bp(1900, q=0.9), repeat=bars * 2,
                        interval=round(2 * beat, 5)))
    layers.append(noise(0.08, 0.22, beat * 3.5, env(0.001, decay=0.03), bp(2200, q=0.9), repeat=bars,
                        interval=round(4 * beat, 5)))
    # Closed hat on every eighth note.
    layers.append(noise(0.03, 0.08, 0.0, env(0.0005, decay=0.012), hp(7000), repeat=bars * 8,
                        interval=round(beat / 2, 5)))
    # Bass: root-fifth walking line, one chord per bar: Dm Dm Bb C Dm Dm Gm A.
    roots = [38, 38, 34, 36, 38, 38, 43, 45]
    bass = []
    for r in roots:
        for step in (0, 7, 12, 7):
            bass.append({"frequency": midi(r + step), "duration": round(beat * 0.92, 4)})
            bass.append({"rest": round(beat * 0.08, 4)})
    layers.append({"wave": "triangle", "gain": 0.55, "envelope": env(0.005, release=0.03), "filter": lp(900),
                   "notes": bass})
    # Horn melody (two phrases), soft square through a low-pass.
    tune = [(62, 1), (62, 0.5), (65, 0.5), (69, 1.5), (67, 0.5), (65, 1), (64, 1), (62, 2),
            (58, 1), (62, 1), (65, 1), (64, 0.5), (62, 0.5), (60, 2), (64, 2),
            (62, 1), (62, 0.5), (65, 0.5), (69, 1.5), (70, 0.5), (69, 1), (67, 1), (65, 2),
            (67, 1), (65, 0.5), (64, 0.5), (62, 1), (61, 1), (62, 4)]
    total = sum(d for _, d in tune)
    assert abs(total - bars * 4) < 1e-6, total
    horn = []
    for n, d in tune:
        horn.append({"frequency": midi(n), "duration": round(d * beat * 0.94, 4)})
        horn.append({"rest": round(d * beat * 0.06, 4)})
    layers.append({"wave": "square", "gain": 0.22, "envelope": env(0.03, release=0.06), "filter": lp(1600),
                   "vibrato": {"rate": 5, "depth": 0.15}, "notes": horn})
    layers.append({"wave": "saw", "gain": 0.1, "envelope": env(0.03, release=0.06), "filter": lp(1100),
                   "notes": [dict(h, frequency=round(h["frequency"] / 2, 2)) if "frequency" in h else h
                             for h in horn]})
    # A low drone pad under everything.
    layers.append(tone("saw", midi(26), length, 0.12, 0.0, envelope=env(0.0001, release=0.0001), filt=lp(260),
                       tremolo={"rate": 0.5, "depth": 0.3}))
    return sound(length, layers, gain=0.55, drive=0.8, seed=77)


def all_sounds():
    s = {}
    s["sniper_shot"] = sound(1.4, gun_crack(0.0, 1.0, tail=0.5, cut=6500, thump=95) + [
        # The report rolling back from the valley walls.
        noise(0.9, 0.3, 0.18, env(0.03, decay=0.35), lp(1400, 200)),
        noise(0.7, 0.16, 0.55, env(0.05, decay=0.3), lp(900, 150)),
        # Bolt worked after the shot.
        noise(0.03, 0.35, 0.9, env(0.0003, decay=0.01), bp(3200, q=4)),
        noise(0.03, 0.3, 1.08, env(0.0003, decay=0.01), bp(2600, q=4)),
    ], gain=0.9, drive=2.5, seed=101)
    burst = []
    for i in range(10):
        burst += gun_crack(i * 0.05, 0.7, tail=0.09, cut=4200, thump=130)
    burst.append(tone("saw", 180, 0.55, 0.12, 0.0, 140, env(0.01, release=0.05), lp(600)))  # barrel whine
    burst.append(noise(0.5, 0.25, 0.45, env(0.02, decay=0.2), lp(1000, 200)))
    s["rotary_burst"] = sound(1.0, burst, gain=0.85, drive=2.2, seed=102)
    s["enemy_rifle"] = sound(0.6, gun_crack(0.0, 0.8, tail=0.28, cut=3200, thump=150)
                             + [noise(0.4, 0.2, 0.1, env(0.02, decay=0.15), lp(900, 200))],
                             gain=0.75, drive=2.0, seed=103)
    s["rocket_launch"] = sound(2.0, [
        noise(0.06, 1.0, 0.0, env(0.001, decay=0.03), lp(3000)),
        tone("sine", 80, 0.25, 0.8, 0.0, 40, env(0.001, decay=0.08)),
        # The motor's hiss and roar going away.
        noise(1.9, 0.8, 0.03, env(0.04, 0.2, 0.7), bp(1800, 700, q=0.8)),
        noise(1.9, 0.5, 0.03, env(0.04, 0.25, 0.8), lp(600, 200), wave="brown"),
        tone("saw", 220, 1.5, 0.08, 0.05, 150, env(0.05, decay=0.6), lp(900)),
    ], gain=0.85, drive=1.5, seed=104)

    def blast(length, size, seed, crash=False):
        layers = [
            noise(0.04, 1.2, 0.0, env(0.0005, decay=0.015), hp(1500)),
            noise(length, 1.0, 0.0, env(0.003, 0.05 * size, 0.35 * size), lp(2200, 80, q=0.9), wave="brown"),
            tone("sine", 62, 0.8 * size, 1.0, 0.0, 22, env(0.002, decay=0.25 * size)),
            noise(length * 0.7, 0.35, 0.02, env(0.002, decay=0.2 * size), bp(2600, 400, q=1.3),
                  tremolo={"rate": 19, "depth": 0.7}),
            noise(length * 0.8, 0.25, 0.25, env(0.1, decay=0.5 * size), lp(700, 120)),
        ]
        if crash:
            # Metal tearing and pieces landing after the blast.
            layers += [tone("square", 310, 0.5, 0.1, 0.15, 190, env(0.01, decay=0.2), bp(900, q=4)),
                       noise(0.05, 0.4, 0.6, env(0.0005, decay=0.02), bp(2400, q=5), repeat=5, interval=0.23),
                       tone("triangle", 540, 0.3, 0.12, 0.7, 520, env(0.001, decay=0.12), repeat=3, interval=0.37)]
        return sound(length, layers, gain=1.0, drive=1.7, seed=seed)

    s["explosion_small"] = blast(1.4, 0.7, 105)
    s["explosion_large"] = blast(3.0, 1.4, 106)
    s["crash_explosion"] = blast(3.6, 1.6, 107, crash=True)
    # rotor_loop is the audio module's own recipe: its noise layers would click at the seam here.
    s["heli_flyby"] = sound(4.0, [
        noise(0.1, 1.0, 0.0, env(0.003, decay=0.035, release=0.02), lp(520, q=1.2), repeat=32, interval=0.125,
              tremolo={"rate": 0.25, "depth": 0.8}),
        noise(4.0, 0.35, 0.0, env(1.2, 0.8, 1.8), bp(800, 1400, q=0.7), wave="brown"),
    ], gain=2.4, drive=1.2, seed=109)
    s["metal_ping"] = sound(0.9, [
        noise(0.015, 0.9, 0.0, env(0.0002, decay=0.004), hp(3000)),
        tone("sine", 2350, 0.8, 0.5, 0.0, 2300, env(0.0005, decay=0.25)),
        tone("sine", 3710, 0.5, 0.25, 0.0, 3650, env(0.0005, decay=0.12)),
        tone("sine", 1480, 0.6, 0.2, 0.0, envelope=env(0.0005, decay=0.18)),
    ], gain=0.7, seed=110)
    s["wood_hit"] = sound(0.35, [
        noise(0.02, 1.0, 0.0, env(0.0003, decay=0.006), bp(2400, q=1.5)),
        noise(0.2, 0.7, 0.002, env(0.001, decay=0.04), bp(700, 400, q=2.5)),
        tone("triangle", 260, 0.12, 0.4, 0.0, 180, env(0.001, decay=0.03)),
        noise(0.05, 0.25, 0.06, env(0.001, decay=0.02), bp(3000, q=3)),  # splinters
    ], gain=0.8, drive=1.2, seed=111)
    s["footstep"] = sound(0.24, [
        noise(0.2, 1.0, 0.0, env(0.003, decay=0.04), lp(650, q=0.8), wave="brown"),
        noise(0.09, 0.3, 0.012, env(0.002, decay=0.025), bp(2600, q=0.8)),  # grit under the boot
        noise(0.05, 0.15, 0.05, env(0.002, decay=0.015), hp(4000)),
    ], gain=0.8, seed=112)
    s["button_click"] = sound(0.12, [
        tone("square", 1250, 0.03, 0.35, 0.0, 900, env(0.0005, decay=0.008), lp(5000)),
        noise(0.012, 0.5, 0.0, env(0.0002, decay=0.003), bp(4200, q=2)),
        tone("sine", 520, 0.06, 0.4, 0.0, 420, env(0.001, decay=0.02)),
        noise(0.012, 0.3, 0.045, env(0.0002, decay=0.003), bp(3000, q=2)),  # the latch returning
    ], gain=0.8, seed=113)
    s["menu_music"] = march_loop()
    s["enemy_attack"] = sound(0.5, [
        {"wave": "saw", "gain": 0.7, "envelope": env(0.02, release=0.05), "filter": bp(700, q=2.0),
         "vibrato": {"rate": 9, "depth": 1.0}, "notes": [{"frequency": 150, "duration": 0.12},
                                                       {"frequency": 120, "duration": 0.25, "gain": 1.2}]},
        noise(0.4, 0.15, 0.0, env(0.02, release=0.1), bp(1200, q=1.0)),
    ], gain=0.7, drive=2.0, seed=114)

    # Radio calls: syllable pitch and stress follow the phrases they stand for.
    S, M, L = 0.11, 0.16, 0.24
    s["radio_circle_back"] = radio_call([(200, M, 1.1), (180, S, 0.9), (0, 0.04, 0), (230, L, 1.2)], 201)
    s["radio_affirm"] = radio_call([(210, S, 1.0), (250, L, 1.2), (0, 0.05, 0), (190, M, 0.9)], 202)
    s["radio_all_quiet"] = radio_call([(220, M, 1.1), (0, 0.04, 0), (240, S, 1.0), (200, L, 0.9)], 203)
    s["radio_anyone_see"] = radio_call([(190, S, 0.9), (210, S, 1.0), (200, S, 0.9), (0, 0.04, 0),
                                        (230, M, 1.1), (220, S, 1.0), (260, L, 1.2)], 204)
    s["radio_nothing_here"] = radio_call([(230, S, 1.1), (200, S, 0.9), (210, S, 1.0), (190, M, 0.9),
                                          (0, 0.05, 0), (200, S, 0.9), (180, S, 0.8), (170, L, 0.9)], 205)
    s["radio_enemies"] = radio_call([(260, M, 1.3), (250, S, 1.2), (280, L, 1.4), (0, 0.04, 0),
                                     (270, M, 1.3), (240, L, 1.2)], 206)
    return s

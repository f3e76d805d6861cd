#!/usr/bin/env python3
"""Writes the first-person menu scenes (content/scenes/fps/): the main menu with its level panel,
help and quit dialogs and ads; the switch menu; and the separate level panel. The menus are canvas
UI over the base seen from the campaign's battlefield. Run from the repository root."""
import json
import os

OUT = "content/scenes/fps"
REF = [1280, 720]

STORE_LINK = "https://store.example/rotorfire-developer"
RATE_LINK = "https://store.example/rotorfire"
PRIVACY_LINK = "https://rotorfire.example/privacy"
MORE_GAMES_LINK = "https://store.example/rotorfire-developer/more"

# The base behind the menus: the campaign battlefield's scenery, seen from a fixed camera.
SCENERY = ["Sky", "Terrain", "Valley road", "House", "Barracks", "Bunker", "Container", "Sandbags", "Jeep",
           "Tower", "Helipad"]


def scenery():
    with open("content/scenes/campaign/Menu_Korvex.json") as f:
        source = json.load(f)["objects"]
    objects = [o for o in source if o.get("name") in SCENERY]
    objects.append({"name": "Main Camera", "tag": "MainCamera", "position": [-30, 14, -62], "rotation": [8, 28, 0],
                    "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 1500},
                                   {"type": "AudioListener"}]})
    return objects


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def image(sprite=None, color=None, raycast=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=(1, 1, 1, 1), align="MiddleCenter", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "fontStyle": "Bold" if bold else "Normal"}


def el(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def binding(target, method, argument=None):
    b = {"target": target, "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, r, sprite, calls, label=None, interactable=True, color=None, children=None):
    comps = [r, image(sprite, color), {"type": "Button", "onClick": calls, "interactable": interactable}]
    kids = list(children or [])
    if label:
        kids.append(el(name + " label", [stretch(), text(label, 26)]))
    return el(name, comps, kids)


def text_button(name, r, label, calls, size=26):
    return el(name, [r, image(None, [0.55, 0.42, 0.16, 0.95]), {"type": "Button", "onClick": calls}],
              [el(name + " label", [stretch(), text(label, size)])])


def canvas(name, children, order=0):
    return el(name, [{"type": "Canvas", "referenceResolution": REF, "matchWidthOrHeight": 0.5,
                      "sortingOrder": order}], children)


def dim(name="Dim"):
    return el(name, [stretch(), image(None, [0.02, 0.03, 0.02, 0.72])])


def dialog(name, title, body, buttons, active=False):
    panel = el(name + " panel", [rect((0.5, 0.5), (0, 0), (680, 430)), image(None, [0.12, 0.14, 0.1, 0.97])], [
        el(name + " frame", [rect((0.5, 1), (0, -8), (664, 6), pivot=(0.5, 1)), image(None, [0.85, 0.66, 0.2, 1])]),
        el(name + " title", [rect((0.5, 1), (0, -30), (660, 60), pivot=(0.5, 1)), text(title, 38, (0.95, 0.74, 0.16, 1))]),
        el(name + " body", [rect((0.5, 0.5), (0, 30), (640, 180)), text(body, 24, (0.92, 0.92, 0.86, 1), bold=False)]),
    ] + buttons)
    return el(name, [stretch()], [dim(name + " dim"), panel], active)


def menu_music():
    return el("Menu music", [{"type": "AudioSource", "clip": "menu_music", "loop": True, "volume": 0.6, "music": True}])


def ads_objects():
    return [
        el("Ads", [{"type": "AdsManager", "fallbackBannerId": "a-banner-fallback"}]),
        el("Ad config", [{"type": "adInitialize", "BannerId": "a-banner-menu", "InterstitialId": "a-interstitial-menu",
                          "videoAppId": "b-rotorfire", "rewardedAdUnitId": "a-rewarded-menu",
                          "smallNativeID": "a-native-small"}]),
    ]


HELP_TEXT = ("Move with the left stick, look by dragging on the right.\n"
             "Fire, aim and reload with the buttons.\n"
             "Clear every soldier of the level to open the next one.")


def lock(name):
    # The lock picture is the button's target graphic: opaque while the button is locked,
    # clear once it is interactable.
    return el(name, [stretch(), image("ui/btn_level_locked", raycast=False)])


def main_menu():
    M = "Menu"
    C = "Menu canvas"
    title = el("Title", [rect((0.5, 1), (0, -20), (604, 196), pivot=(0.5, 1)), image("fps/title", raycast=False)])
    buttons = el("Buttons", [stretch()], [
        button("Play", rect((0.5, 0.5), (0, -60), (200, 200)), "Play_Btn", [binding(M, "play")]),
        button("Help", rect((0.5, 0.5), (-250, -80), (130, 130)), "helpBtn", [binding(M, "help")]),
        button("More games", rect((0.5, 0.5), (250, -80), (130, 130)), "more_apps_btn", [binding(M, "more")]),
        button("Sound on", rect((1, 1), (-30, -30), (110, 110), pivot=(1, 1)), "Sound_On_Btn", [binding(M, "soundOnM")]),
        button("Sound off", rect((1, 1), (-30, -30), (110, 110), pivot=(1, 1)), "Sound_Off_Btn",
               [binding(M, "soundOffM")]),
        text_button("Rate", rect((0, 0), (30, 30), (180, 56), pivot=(0, 0)), "RATE US", [binding(M, "Rate")]),
        text_button("Privacy", rect((0, 0), (230, 30), (180, 56), pivot=(0, 0)), "PRIVACY", [binding(M, "privacy")],
                    22),
    ])
    level_buttons = []
    for i, x in enumerate((-300, 0, 300)):
        n = i + 1
        calls = [binding(M, "lvl_load", i), binding(M, "Level%d" % n)]
        name = "Level %d" % n
        kids = [el(name + " caption", [rect((0.5, 0), (0, -36), (240, 40), pivot=(0.5, 1)),
                                       text("LEVEL %d" % n, 28, (0.95, 0.95, 0.9, 1))])]
        comps = [rect((0.5, 0.5), (x, 20), (200, 200)), image("ui/btn_level_%d" % n),
                 {"type": "Button", "onClick": calls}]
        if n > 1:
            kids.insert(0, lock(name + " lock"))
            comps[2].update({"interactable": False, "targetGraphic": "%s/Scenes/Level panel/%s/%s lock" % (C, name, name),
                             "normalColor": [1, 1, 1, 0], "highlightedColor": [1, 1, 1, 0],
                             "pressedColor": [1, 1, 1, 0], "disabledColor": [1, 1, 1, 1]})
        level_buttons.append(el(name, comps, kids))
    scenes = el("Scenes", [stretch()], [
        dim("Scenes dim"),
        el("Level panel", [rect((0.5, 0.5), (0, 0), (1100, 560)), image(None, [0.12, 0.14, 0.1, 0.95])], [
            el("Level panel title", [rect((0.5, 1), (0, -24), (800, 60), pivot=(0.5, 1)),
                                     text("SELECT LEVEL", 44, (0.95, 0.74, 0.16, 1))]),
            el("Level panel hint", [rect((0.5, 0), (0, 24), (900, 40), pivot=(0.5, 0)),
                                    text("Complete a level to unlock the next", 22, (0.8, 0.8, 0.74, 1), bold=False)]),
            button("Back", rect((0, 1), (20, -20), (96, 96), pivot=(0, 1)), "ui/btn_back", [binding(M, "backLevels")]),
        ] + level_buttons),
    ], active=False)
    loading = el("Loading", [stretch(), image(None, [0.02, 0.03, 0.02, 0.9])], [
        el("Loading text", [rect((0.5, 0.5), (0, 0), (800, 80)), text("LOADING...", 48, (0.95, 0.74, 0.16, 1))])],
        active=False)
    help_dialog = dialog("HelpDialog", "HOW TO PLAY", HELP_TEXT, [
        text_button("Help back", rect((0.5, 0), (0, 30), (220, 60), pivot=(0.5, 0)), "BACK", [binding(M, "backHelp")])])
    quit_dialog = dialog("QuitDialog", "QUIT THE GAME?", "Your progress is kept for the next time.", [
        text_button("Yes", rect((0.5, 0), (-140, 40), (220, 64), pivot=(0.5, 0)), "YES", [binding(M, "Yes")]),
        text_button("No", rect((0.5, 0), (140, 40), (220, 64), pivot=(0.5, 0)), "NO", [binding(M, "No")])])
    ui = canvas(C, [title, buttons, scenes, help_dialog, quit_dialog, loading])
    P = C + "/"
    menu = el(M, [{"type": "AudioSource", "playOnAwake": False},
                  {"type": "MainMenuManager", "tick": "button_click", "Buttons": P + "Buttons", "Scenes": P + "Scenes",
                   "HelpDialog": P + "HelpDialog", "QuitDialog": P + "QuitDialog",
                   "soundOn": P + "Buttons/Sound on", "soundOff": P + "Buttons/Sound off",
                   "SecondUnlock": [P + "Scenes/Level panel/Level 2", P + "Scenes/Level panel/Level 3"],
                   "loading": P + "Loading", "music": M + "/Menu music",
                   "moreLink": STORE_LINK, "rateLink": RATE_LINK, "privacyLink": PRIVACY_LINK}],
              [menu_music()])
    view = el("Banner view", [{"type": "AdViewScene", "bannerPlacementId": "e-menu-banner"}])
    return {"objects": scenery() + [ui, menu, view] + ads_objects()}


def switch(name, sprite, r, target, method, active=True):
    b = button(name, r, sprite, [binding(target, method)])
    if not active:
        b["active"] = False
    return b


def events_menu():
    E = "Menu"
    C = "Menu canvas"
    P = C + "/"
    title = el("Title", [rect((0.5, 1), (0, -20), (604, 196), pivot=(0.5, 1)), image("fps/title", raycast=False)])
    buttons = el("Buttons", [stretch()], [
        button("Play", rect((0.5, 0.5), (0, -50), (210, 210)), "Play_Btn", [binding(E, "GO")]),
        button("Help", rect((0.5, 0.5), (-260, -70), (130, 130)), "helpBtn", [binding(E, "Helpp")]),
        button("More games", rect((0.5, 0.5), (260, -70), (130, 130)), "more_apps_btn", [binding(E, "MoreGames")]),
        switch("Sound on", "Sound_On_Btn", rect((1, 1), (-30, -30), (110, 110), pivot=(1, 1)), E, "soundOn"),
        switch("Sound off", "Sound_Off_Btn", rect((1, 1), (-30, -30), (110, 110), pivot=(1, 1)), E, "soundOff", False),
        switch("Music on", "Music_On_Btn", rect((1, 1), (-160, -30), (110, 110), pivot=(1, 1)), E, "MusicOn"),
        switch("Music off", "Music_Off_Btn", rect((1, 1), (-160, -30), (110, 110), pivot=(1, 1)), E, "MusicOff",
               False),
    ])
    help_dialog = dialog("Help", "HOW TO PLAY", HELP_TEXT, [
        text_button("Help back", rect((0.5, 0), (0, 30), (220, 60), pivot=(0.5, 0)), "BACK", [binding(E, "helpBack")])])
    quit_dialog = dialog("QuitDialog", "QUIT THE GAME?", "Your progress is kept for the next time.", [
        text_button("Yes", rect((0.5, 0), (-140, 40), (220, 64), pivot=(0.5, 0)), "YES", [binding(E, "Yes")]),
        text_button("No", rect((0.5, 0), (140, 40), (220, 64), pivot=(0.5, 0)), "NO", [binding(E, "No")])])
    ui = canvas(C, [title, buttons, help_dialog, quit_dialog])
    menu = el(E, [{"type": "AudioSource", "playOnAwake": False},
                  {"type": "EVENTS", "aud": "button_click", "sndOn": P + "Buttons/Sound on",
                   "sndOff": P + "Buttons/Sound off", "MscOn": P + "Buttons/Music on", "MscOff": P + "Buttons/Music off",
                   "buttons": P + "Buttons", "QuitDialog": P + "QuitDialog", "helpdialog": P + "Help",
                   "music": E + "/Menu music", "moreGamesLink": MORE_GAMES_LINK}],
              [menu_music()])
    return {"objects": scenery() + [ui, menu] + ads_objects()}


def level_panel():
    L = "Level panel"
    C = "Panel canvas"
    P = C + "/Panel/"
    levels = []
    for i, x in enumerate((-300, 0, 300)):
        n = i + 1
        name = "Level %d" % n
        kids = [el(name + " caption", [rect((0.5, 0), (0, -36), (240, 40), pivot=(0.5, 1)),
                                       text("LEVEL %d" % n, 28, (0.95, 0.95, 0.9, 1))])]
        if n > 1:
            # The lock face lies over the button and takes its presses until it is hidden.
            kids.append(el(name + " lock", [stretch(), image("ui/btn_level_locked")]))
        levels.append(el(name, [rect((0.5, 0.5), (x, 20), (200, 200)), image("ui/btn_level_%d" % n),
                                {"type": "Button", "onClick": [binding(L, "Level%d" % n)]}], kids))
    panel = el("Panel", [rect((0.5, 0.5), (0, 0), (1100, 560)), image(None, [0.12, 0.14, 0.1, 0.95])], [
        el("Panel title", [rect((0.5, 1), (0, -24), (800, 60), pivot=(0.5, 1)),
                           text("SELECT LEVEL", 44, (0.95, 0.74, 0.16, 1))]),
        button("Back", rect((0, 1), (20, -20), (96, 96), pivot=(0, 1)), "ui/btn_back", [binding(L, "back")]),
    ] + levels)
    ui = canvas(C, [dim(), panel])
    manager = el(L, [{"type": "AudioSource", "playOnAwake": False},
                     {"type": "levelManager", "aud": "button_click",
                      "level2Lock": P + "Level 2/Level 2 lock", "level2UnLock": "",
                      "level3Lock": P + "Level 3/Level 3 lock", "level3UnLock": "", "music": L + "/Menu music"}],
                 [menu_music()])
    return {"objects": scenery() + [ui, manager] + ads_objects()}


def title_texture():
    """The campaign title with the first-person family's own subtitle."""
    with open("content/textures/texTitle.json") as f:
        recipe = json.load(f)
    for layer in recipe["layers"]:
        if layer.get("text") == "SNIPER CAMPAIGN":
            layer["text"] = "BEHIND ENEMY LINES"
    os.makedirs("content/textures/fps", exist_ok=True)
    with open("content/textures/fps/title.json", "w") as f:
        json.dump(recipe, f, indent=2)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    title_texture()
    for name, scene in (("fps_menu", main_menu()), ("fps_events", events_menu()), ("fps_levels", level_panel())):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()

"""The GUI skins of the sniper missions and of the campaign menus."""


def picture_button(name, texture, pressed=None):
    """A button that is only its picture; pressed while held."""
    pressed = pressed or texture + "_pressed"
    return {
        "name": name, "extends": "button",
        "border": 0, "padding": 0, "margin": 0, "overflow": 0,
        "imagePosition": "ImageOnly",
        "normal": {"background": texture}, "hover": {"background": texture},
        "focused": {"background": texture}, "active": {"background": pressed},
    }


def hud_label(name, size, alignment, colour, bold=True):
    return {"name": name, "extends": "label", "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
            "alignment": alignment, "wordWrap": False, "textColor": colour}


SAND_LIGHT = "#f1e5bd"
SAND = "#d4c08a"


def mission_skin():
    styles = [
        hud_label("hud score", 28, "MiddleCenter", SAND_LIGHT),
        hud_label("hud counter", 22, "UpperLeft", SAND_LIGHT),
        hud_label("hud small", 16, "UpperLeft", SAND, bold=False),
        hud_label("dialog text", 24, "MiddleCenter", SAND_LIGHT),
        hud_label("dialog title", 36, "MiddleCenter", SAND_LIGHT),
        hud_label("hint", 16, "LowerCenter", SAND, bold=False),
        picture_button("restart", "ui/btn_restart"),
        picture_button("resume", "ui/btn_resume"),
        picture_button("pause", "ui/btn_pause"),
        picture_button("menu", "ui/btn_menu"),
        # The scope button draws its own picture as content; the style only adds a glow while held.
        {"name": "scope", "extends": "button", "border": 0, "padding": 0, "margin": 0, "overflow": 0,
         "imagePosition": "ImageOnly", "normal": {"background": None}, "hover": {"background": None},
         "focused": {"background": None}, "active": {"background": "ui/hud_scope_glow"}},
        picture_button("next (spare)", "ui/btn_next"),
        picture_button("next", "ui/btn_next"),
        picture_button("back", "ui/btn_back"),
    ]
    return {
        "comment": "Sniper mission HUD and dialogs. Custom styles: 0-2 HUD texts (score, counters, small), "
                   "3-5 dialog texts, 6 restart, 7 resume, 8 pause, 9 menu, 10 scope button (its picture "
                   "is the button's content), 11 spare next, 12 next, 13 back.",
        "styles": {"label": {"fontSize": 18, "textColor": SAND_LIGHT}},
        "customStyles": styles,
    }


def menu_skin():
    levels = [picture_button("level %d" % n, "ui/btn_level_%d" % n) for n in range(1, 5)]
    styles = [
        hud_label("menu text", 24, "MiddleCenter", SAND_LIGHT),
        picture_button("play", "ui/btn_play"),
        picture_button("more games", "ui/btn_more_games"),
        picture_button("yes", "ui/btn_yes"),
        picture_button("no", "ui/btn_no"),
        picture_button("sound on", "ui/btn_sound_on"),
        picture_button("sound off", "ui/btn_sound_off"),
        picture_button("locked", "ui/btn_level_locked", pressed="ui/btn_level_locked"),
    ] + levels + [
        picture_button("share", "ui/btn_share"),
        picture_button("back", "ui/btn_back"),
    ]
    return {
        "comment": "Campaign menus. Custom styles: 0 text, 1 play, 2 more games, 3 yes, 4 no, 5 sound on, "
                   "6 sound off, 7 locked level slot, 8-11 levels 1-4, 12 share, 13 back.",
        "styles": {"label": {"fontSize": 20, "textColor": SAND_LIGHT}},
        "customStyles": styles,
    }


def all_skins():
    return {"mission_hud": mission_skin(), "campaign_menu": menu_skin()}

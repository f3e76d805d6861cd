#!/usr/bin/env python3
"""Writes the campaign's effects, sounds, HUD/dialog/menu textures and GUI skins into content/.

Run from anywhere: python3 tools/ui/make_ui_kit.py [--skip-png]. Generated files are committed;
edit the generator, not its output.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from recipe import write_json  # noqa: E402
import textures  # noqa: E402
import skins  # noqa: E402
import effects  # noqa: E402
import sounds  # noqa: E402
import paint_png  # noqa: E402

CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


def main():
    skip_png = "--skip-png" in sys.argv
    tex = textures.all_textures()
    for name, r in tex.items():
        write_json(os.path.join(CONTENT, "textures", name + ".json"), r)
    for resource, source in textures.NAMED_RESOURCES.items():
        write_json(os.path.join(CONTENT, "textures", resource + ".json"), tex[source])
    if not skip_png:
        paint_png.scope_overlay(os.path.join(CONTENT, "textures", "ui", "hud_scope_overlay.png"))
    for name, s in skins.all_skins().items():
        write_json(os.path.join(CONTENT, "skins", name + ".json"), s, compact_layers=False)
    for name, t in effects.all_effects().items():
        write_json(os.path.join(CONTENT, "templates", "effects", name + ".json"), t, compact_layers=False)
    for name, m in effects.MATERIALS.items():
        write_json(os.path.join(CONTENT, "materials", name + ".json"), m)
    for name, s in sounds.all_sounds().items():
        write_json(os.path.join(CONTENT, "sounds", name + ".json"), s)
    print("ui kit: %d textures (+%d named), %d skins, %d effects, %d sounds" % (
        len(tex), len(textures.NAMED_RESOURCES), len(skins.all_skins()), len(effects.all_effects()),
        len(sounds.all_sounds())))


if __name__ == "__main__":
    main()

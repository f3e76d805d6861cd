#!/usr/bin/env python3
"""Writes the campaign's models, their clips, materials and texture recipes into content/.

    python3 tools/models/build_models.py

Everything is generated from the modules beside this script; the files it writes are committed,
so the game never runs this. Re-run it after changing a model, or after adding tags to
content/project.json (a tag the project does not declare yet is left off, and listed here).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battlefield  # noqa: E402
import fps  # noqa: E402
import fps_sounds  # noqa: E402
import kit  # noqa: E402
import look  # noqa: E402
import soldier  # noqa: E402
import showroom  # noqa: E402
import vehicles  # noqa: E402


def main():
    look.build()
    soldier.build()
    vehicles.build()
    battlefield.build()
    fps.build()
    fps_sounds.build()
    showroom.build()
    print("wrote %d files under content/" % len(kit.WRITTEN))
    if kit.MISSING_TAGS:
        print("tags not declared in content/project.json (left off): " + ", ".join(sorted(kit.MISSING_TAGS)))


if __name__ == "__main__":
    main()

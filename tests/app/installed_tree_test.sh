#!/usr/bin/env bash
# An installed game plays from outside the source tree: `cmake --install` into a temporary
# prefix, then, from another directory and with a fresh home, --check-content and a headless
# run in which the bot plays mission 1. The run's log must name the installed content.
#   installed_tree_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/rotorfire-installed.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "installed tree: $*" >&2; exit 1; }
for f in bin/rotorfire share/rotorfire/content/games/sniper.json \
         share/applications/org.rotorfire.Rotorfire.desktop \
         share/icons/hicolor/scalable/apps/org.rotorfire.Rotorfire.svg \
         share/metainfo/org.rotorfire.Rotorfire.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done

mkdir -p "$prefix/home" "$prefix/elsewhere"
cd "$prefix/elsewhere"
unset ROTORFIRE_CONTENT ROTORFIRE_CACHE_DIR XDG_STATE_HOME XDG_DATA_HOME XDG_CACHE_HOME
export HOME="$prefix/home"

"$prefix/bin/rotorfire" --check-content >check.txt 2>&1 || { cat check.txt >&2; fail "--check-content found faults"; }
"$prefix/bin/rotorfire" --headless --bot sniper:1 --seconds 90 --summary >run.txt 2>&1 ||
  { cat run.txt >&2; fail "the headless run failed"; }
grep -q "mission 1 won" run.txt || { cat run.txt >&2; fail "the bot did not win mission 1"; }

log="$HOME/.local/state/rotorfire/rotorfire.log"
[ -f "$log" ] || fail "no log at $log"
grep -q "content: $prefix/share/rotorfire/content" "$log" ||
  { cat "$log" >&2; fail "the log does not name the installed content"; }
[ -d "$HOME/.cache/rotorfire/baked" ] || fail "the baked assets did not go to the cache home"
echo "installed tree: checked and played from $prefix"

#!/usr/bin/env bash
# Builds the Debian package from the release preset, installs it with dpkg into an empty root and runs
# the installed game headless from there: it must find its content, font and sounds in its own share
# folder, boot and reach the hub.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target package
deb=$(ls -t build/release/package/tapes_*.deb | head -1)
echo "package-test: $deb"
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends|Section"
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || { echo "package-test: no SDL2 dependency recorded" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The empty root has none of the runtime packages; they are checked against this machine instead.
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless --log=/dev/null -i "$deb" >"$root/dpkg.out" 2>&1 || { cat "$root/dpkg.out" >&2; exit 1; }
for f in usr/games/tapes usr/share/games/tapes/assets/scenes/Home.scene.json \
         usr/share/games/tapes/fonts/wqy-microhei.ttc usr/share/games/tapes/fonts/wqy-microhei-LICENSE.txt \
         usr/share/applications/tapes.desktop usr/share/icons/hicolor/128x128/apps/tapes.png; do
  [ -e "$root/$f" ] || { echo "package-test: missing /$f" >&2; exit 1; }
done
ls "$root/usr/share/games/tapes/sounds" | grep -q . || { echo "package-test: no baked sounds" >&2; exit 1; }

data="$root/home/data"
mkdir -p "$data"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/usr/games/tapes" --headless --frames 400 \
  --data-dir "$data" --dump-state "$data/state.json"
grep -q "content: the installed copy" "$data/game.log" || {
  echo "package-test: the installed game did not read its own content" >&2; cat "$data/game.log" >&2; exit 1; }
python3 - "$data/state.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
scene = state.get("scene") or state.get("activeScene")
assert scene == "Home", f"expected the hub after 400 frames, got {scene!r}"
print("package-test: the installed game booted into", scene)
PY
echo "package-test: the package installs and its game boots"

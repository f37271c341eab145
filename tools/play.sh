#!/usr/bin/env bash
# Install what is missing, build the release preset and start the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/bin/game "$@"

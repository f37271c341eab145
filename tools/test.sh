#!/usr/bin/env bash
# Install what is missing, build the dev preset (warnings as errors) and run every test.
# TAPES_PRESET=asan runs the same suite under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${TAPES_PRESET:-dev}"
tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset "$preset"

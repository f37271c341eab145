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
# The window-only render tests (SDL's OpenGL renderer) once more on a virtual display; they skip
# themselves in the run above. Mesa's own allocations are not ours to leak-check.
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
if command -v xvfb-run >/dev/null 2>&1 && "${xvfb[@]}" true >/dev/null 2>&1; then
  for t in test_render test_app; do
    SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
      "${xvfb[@]}" "build/$preset/bin/$t" --gtest_filter='Window*' --gtest_brief=1
  done
else
  echo "test.sh: no virtual display could start; the window render tests stayed skipped"
fi

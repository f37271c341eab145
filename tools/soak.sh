#!/usr/bin/env bash
# Soak run: drives SCENE with random input (keys, taps, touches, focus loss, F1 and the options, so
# scenes change quickly) headless at full speed under the sanitizer build, for HOURS of game time,
# through the automation protocol. Every game second it checks: the game still answers, no sanitizer
# report, no error line in the log, the player not locked for more than a minute without a screen open
# that explains it, the options reachable, and at the end that memory did not keep growing.
# A failing run keeps its input recording; the replay command is printed.
#   tools/soak.sh SCENE HOURS [SEED]     e.g. tools/soak.sh TestRooms 1
set -uo pipefail
cd "$(dirname "$0")/.."

scene="${1:?usage: tools/soak.sh SCENE HOURS [SEED]}"
hours="${2:?usage: tools/soak.sh SCENE HOURS [SEED]}"
seed="${3:-$RANDOM}"
preset="${TAPES_SOAK_PRESET:-asan}"
# Several soaks in parallel: build once, then start them with TAPES_SOAK_NOBUILD=1.
if [ -z "${TAPES_SOAK_NOBUILD:-}" ]; then
  tools/install-deps.sh >/dev/null
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target game -j "${TAPES_JOBS:-8}" >/dev/null || exit 2
fi

run="build/soak/$scene-$seed"
rm -rf "$run"
mkdir -p "$run/data"
# The game reads its own copy of the content, so an update of the checkout during a long run cannot
# mix old files already loaded with new ones.
cp -r assets "$run/assets"
rec="$run/input.rec"
dt=0.01
total_frames=$(awk -v h="$hours" -v dt="$dt" 'BEGIN { printf "%d", h * 3600 / dt }')
RANDOM=$seed

coproc GAME { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0}" \
  exec "build/$preset/bin/game" --automation --headless --fixed-dt "$dt" --scene "$scene" --seed "$seed" \
  --assets "$run/assets" --data-dir "$run/data" --record "$rec" 2>"$run/stderr.txt"; }
game_pid=$GAME_PID
exec {to}>&"${GAME[1]}" {from}<&"${GAME[0]}"

answer=""
ask() {
  printf '%s\n' "$1" >&"$to" 2>/dev/null || return 1
  IFS= read -r -t 120 answer <&"$from" || return 1
}
frame=0
fail() {
  echo "soak: FAILED at frame $frame ($(awk -v f="$frame" -v dt="$dt" 'BEGIN { printf "%.0f", f * dt }') s of game time): $1"
  echo "soak: recording $rec; replay with:"
  echo "  build/$preset/bin/game --headless --fixed-dt $dt --scene $scene --seed $seed --assets $run/assets --replay $rec --frames $frame"
  kill "$game_pid" 2>/dev/null
  exit 1
}
step() {
  ask "step $1" || fail "the game stopped answering (crash?); see $run/stderr.txt"
  frame=$(sed -n 's/.*"frame":\([0-9]*\).*/\1/p' <<<"$answer")
  [ -n "$frame" ] || fail "bad answer to step: $answer"
}

keys=(A D A D A D W U I P Space Escape Left Right Up Down Return)
away_since=-1
held=()
log_seen=0
locked_since=-1
rss=()
next_check=100
next_options=6000
started=$(date +%s)
actions=0
options_checks=0
declare -A scenes_seen=()

while [ "$frame" -lt "$total_frames" ]; do
  r=$((RANDOM % 100))
  if [ $r -lt 45 ]; then
    k=${keys[$((RANDOM % ${#keys[@]}))]}
    ask "press $k" || fail "the game stopped answering"
    held+=("$k")
  elif [ $r -lt 75 ]; then
    if [ ${#held[@]} -gt 0 ]; then
      i=$((RANDOM % ${#held[@]}))
      ask "release ${held[$i]}" || fail "the game stopped answering"
      held=("${held[@]:0:$i}" "${held[@]:$((i + 1))}")
    fi
  elif [ $r -lt 88 ]; then
    ask "tap $((RANDOM % 1921)) $((RANDOM % 1081))" || fail "the game stopped answering"
  elif [ $r -lt 97 ]; then
    id=$((RANDOM % 3))
    for phase in down move up; do
      ask "touch $id $phase $((RANDOM % 1921)) $((RANDOM % 1081))" || fail "the game stopped answering"
    done
  elif [ $r -lt 99 ]; then
    ask "focus lost" || fail "the game stopped answering"
    held=()
  else
    ask "press F1" && ask "release F1" || fail "the game stopped answering"
  fi
  step $((1 + RANDOM % 30))
  actions=$((actions + 1))
  now_in=$(sed -n 's/.*"scene":"\([^"]*\)".*/\1/p' <<<"$answer")
  scenes_seen[$now_in]=1
  # Back to the scene under test after half a minute elsewhere, so it gets most of the hours.
  if [ "$now_in" != "$scene" ]; then
    [ "$away_since" -lt 0 ] && away_since=$frame
    if [ $((frame - away_since)) -gt 3000 ]; then
      for k in "${held[@]}"; do ask "release $k" >/dev/null; done
      held=()
      ask "load $scene" || fail "the game stopped answering"
      grep -q '"ok":true' <<<"$answer" || fail "could not load $scene again: $answer"
      away_since=-1
    fi
  else
    away_since=-1
  fi

  if [ "$frame" -ge "$next_check" ]; then
    next_check=$((frame + 100))
    grep -q -E "ERROR: AddressSanitizer|runtime error:|LeakSanitizer" "$run/stderr.txt" && fail "sanitizer report in $run/stderr.txt"
    if [ -f "$run/data/game.log" ]; then
      size=$(stat -c %s "$run/data/game.log")
      [ "$size" -lt "$log_seen" ] && log_seen=0  # rotated
      if tail -c +"$((log_seen + 1))" "$run/data/game.log" | grep -q '^\[error\]'; then
        fail "error line in the log: $(tail -c +"$((log_seen + 1))" "$run/data/game.log" | grep -m1 '^\[error\]')"
      fi
      log_seen=$size
    fi
    ask "query player" || fail "the game stopped answering"
    [ -n "${TAPES_SOAK_TRACE:-}" ] && echo "$frame $answer" >>"$run/trace.txt"
    if grep -q '"present":true' <<<"$answer"; then
      locks=$(sed -n 's/.*"locks":{\(.*\)},"position".*/\1/p' <<<"$answer")
      screens=$(sed -n 's/.*"screens":\[\(.*\)\].*/\1/p' <<<"$answer" | sed 's/"UI_Panel_Handles",\{0,1\}//g')
      if grep -q '"[A-Za-z]*":\["' <<<"$locks" && [ -z "$screens" ]; then
        [ "$locked_since" -lt 0 ] && locked_since=$frame
        [ $((frame - locked_since)) -gt 6000 ] && fail "player locked for over a minute with no screen open: $locks"
      else
        locked_since=-1
      fi
      # The options: from a free moment, Escape opens them and Escape closes them again.
      if [ "$frame" -ge "$next_options" ] && [ -z "$screens" ] && ! grep -q '"[A-Za-z]*":\["' <<<"$locks"; then
        next_options=$((frame + 6000))
        for k in "${held[@]}"; do ask "release $k" >/dev/null; done
        held=()
        ask "press Escape" && ask "release Escape" && step 5
        ask "query player"
        grep -q '"UI_GameOption_Popup"' <<<"$answer" || fail "Escape did not open the options: $answer"
        ask "press Escape" && ask "release Escape" && step 5
        options_checks=$((options_checks + 1))
      fi
    fi
    if [ $(((frame / 100) % 60)) -eq 0 ]; then
      rss+=("$(awk '/VmRSS/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null || echo 0)")
    fi
  fi
done

ask "quit"
wait "$game_pid" 2>/dev/null
rc=$?
grep -q -E "ERROR: AddressSanitizer|runtime error:|LeakSanitizer" "$run/stderr.txt" && fail "sanitizer report at exit in $run/stderr.txt"
[ $rc -eq 0 ] || fail "the game exited with $rc"
# Memory: the last quarter's peak may not stand well above the second quarter's.
n=${#rss[@]}
if [ "$n" -ge 8 ]; then
  q2=$(printf '%s\n' "${rss[@]:$((n / 4)):$((n / 4))}" | sort -n | tail -1)
  q4=$(printf '%s\n' "${rss[@]:$((3 * n / 4))}" | sort -n | tail -1)
  if [ "$q4" -gt $((q2 + q2 / 4 + 51200)) ]; then fail "memory kept growing: ${q2} kB then ${q4} kB"; fi
  echo "soak: RSS ${rss[0]} kB at the start, ${q2} kB in the second quarter, ${q4} kB at the end"
fi
echo "soak: $actions random actions, options opened and closed $options_checks times, scenes: ${!scenes_seen[*]}"
echo "soak: $scene passed $frame frames ($(awk -v f="$frame" -v dt="$dt" 'BEGIN { printf "%.2f", f * dt / 3600 }') h of game time) in $(( $(date +%s) - started )) s, seed $seed"

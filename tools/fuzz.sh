#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan, UBSan) and runs every harness in parallel for
# SECONDS each (default 600), seeded with the shipped assets. Corpora grow in build/fuzz/corpus/<name>,
# findings land in build/fuzz/findings/<name>/ and each run's log in build/fuzz/logs/<name>.log.
# A finding becomes a regression input: copy it to tests/fuzz/regressions/<name>/ and fix the reader.
#   tools/fuzz.sh [SECONDS] [HARNESS...]
# On a shared machine: TAPES_FUZZ_PARALLEL=N runs at most N harnesses at once (the rest wait their
# turn), TAPES_FUZZ_NICE=N lowers their priority, TAPES_FUZZ_NOBUILD=1 reuses the last build, and
# TAPES_FUZZ_TIMEOUT=S (default 10) is how long one input may take before it counts as a hang; on a
# crowded machine a starved process can pass 10 s on an input that takes a millisecond.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
shift || true
parallel="${TAPES_FUZZ_PARALLEL:-0}"
niceness="${TAPES_FUZZ_NICE:-0}"
timeout="${TAPES_FUZZ_TIMEOUT:-10}"
if [ -z "${TAPES_FUZZ_NOBUILD:-}" ]; then
  tools/install-deps.sh
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${TAPES_JOBS:-8}"
fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(scene template asset group talk localization sprite synth replay prefs)
fi
out=build/fuzz
mkdir -p "$out/logs"
pids=()
started=()
run_one() {
  local h="$1" corpus="$out/corpus/$1" rc=0
  mkdir -p "$corpus" "$out/findings/$h"
  # Seeds: the shipped files of this kind and the regression inputs.
  while IFS= read -r f; do [ -f "$f" ] && cp -f "$f" "$corpus/seed-$(basename "$f")"; done <"$out/fuzz/seeds_$h.txt"
  [ -d "tests/fuzz/regressions/$h" ] && cp -f tests/fuzz/regressions/"$h"/* "$corpus/" 2>/dev/null || true
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy nice -n "$niceness" "$out/bin/fuzz_$h" "$corpus" \
    -dict=tests/fuzz/json.dict -max_total_time="$seconds" -max_len=65536 -timeout="$timeout" -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$h/" -print_final_stats=1 >"$out/logs/$h.log" 2>&1 || rc=$?
  date +%s >"$out/logs/$h.end"
  return $rc
}
status=0
report() {
  local i="$1" h="${harnesses[$1]}" result runs
  if wait "${pids[$i]}"; then result="no finding"; else result="FINDING (see $out/findings/$h/)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$h.log" | grep -o '[0-9]*$' || echo "?")
  printf 'fuzz %-13s %12s executions in %ss: %s\n' "$h" "$runs" "$(( $(cat "$out/logs/$h.end") - started[i] ))" "$result"
}
next_report=0
for i in "${!harnesses[@]}"; do
  # At the limit, wait for the oldest running harness before starting another.
  if [ "$parallel" -gt 0 ] && [ $((i - next_report)) -ge "$parallel" ]; then
    report "$next_report"
    next_report=$((next_report + 1))
  fi
  started[i]=$(date +%s)
  run_one "${harnesses[$i]}" &
  pids[i]=$!
done
while [ "$next_report" -lt ${#harnesses[@]} ]; do
  report "$next_report"
  next_report=$((next_report + 1))
done
exit $status

#!/bin/sh
# Runs every libFuzzer target of a fuzz build for SECONDS each.
#   scripts/run-fuzz.sh BUILD SECONDS   (FUZZ_JOBS=N: targets run N at a time, default 2)
# Each target NAME (BUILD/tests/fuzz/NAME) first replays tests/fuzz/regressions/NAME/*, then
# fuzzes a scratch copy of tests/fuzz/corpus/NAME/ (the committed seeds stay untouched) with
# the dictionary tests/fuzz/NAME.dict and the flags in tests/fuzz/NAME.options when there are.
# Crash inputs land in BUILD/fuzz-artifacts/; copy one into regressions/NAME/ to keep it as a
# test.
# Exit 0 when every target ran clean, 1 otherwise.
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz="$root/tests/fuzz"
work="$build/fuzz-work"
artifacts="$build/fuzz-artifacts"
mkdir -p "$work" "$artifacts"
export LARKSPUR_TEST_TMP="$work/tmp"
# Leaks inside system libraries are not ours to fix (see tests/fuzz/lsan.supp).
export LSAN_OPTIONS="suppressions=$fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$LARKSPUR_TEST_TMP"

# One target: replay its regressions, then fuzz. Its report goes to $work/NAME.report and its
# status (0 clean) to $work/NAME.status, so that two can run side by side.
fuzz_one() {
  target=$1
  name=$(basename "$target")
  report="$work/$name.report"
  ok=1
  : >"$report"

  regressions="$fuzz/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions" 2>/dev/null)" ]; then
    echo "== $name: replaying regressions" >>"$report"
    "$target" -runs=1 "$regressions"/* >"$work/$name.regressions.log" 2>&1 || {
      ok=0
      tail -n 30 "$work/$name.regressions.log" >>"$report"
    }
  fi

  corpus="$work/$name.corpus"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  [ -d "$fuzz/corpus/$name" ] && cp -R "$fuzz/corpus/$name/." "$corpus/"
  dict=""
  [ -f "$fuzz/$name.dict" ] && dict="-dict=$fuzz/$name.dict"
  # NAME.options: further libFuzzer flags of one target (one line).
  options=""
  [ -f "$fuzz/$name.options" ] && options=$(cat "$fuzz/$name.options")
  echo "== $name: fuzzing for ${seconds}s" >>"$report"
  # shellcheck disable=SC2086
  "$target" $dict $options -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$corpus" >"$work/$name.log" 2>&1 || {
    ok=0
    tail -n 40 "$work/$name.log" >>"$report"
  }
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$work/$name.log" | sort -u |
    sed "s/^/   /" >>"$report"
  echo $((1 - ok)) >"$work/$name.status"
}

# Shows a finished target's report and notes a failure.
finish_one() {
  name=$(basename "$1")
  cat "$work/$name.report"
  [ "$(cat "$work/$name.status" 2>/dev/null)" = 0 ] || failed="$failed $name"
}

# The targets run FUZZ_JOBS at a time (default 2: one per core of a 2-core machine), each for
# SECONDS of its own; reports are printed in target order as each group ends.
jobs=${FUZZ_JOBS:-2}
failed=""
ran=0
group=""
in_group=0
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  ran=$((ran + 1))
  fuzz_one "$target" &
  group="$group $target"
  in_group=$((in_group + 1))
  if [ $in_group -ge "$jobs" ]; then
    wait
    for done_target in $group; do finish_one "$done_target"; done
    group=""
    in_group=0
  fi
done
wait
for done_target in $group; do finish_one "$done_target"; done

if [ $ran -eq 0 ]; then
  echo "no fuzz targets in $build/tests/fuzz (configure with -DLARKSPUR_FUZZ=ON)" >&2
  exit 1
fi
if [ -n "$failed" ]; then
  echo "fuzzing failed:$failed (inputs in $artifacts)" >&2
  exit 1
fi
echo "all $ran fuzz targets ran clean"

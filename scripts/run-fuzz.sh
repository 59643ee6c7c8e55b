#!/bin/sh
# Runs every libFuzzer target of a fuzz build for SECONDS each.
#   scripts/run-fuzz.sh BUILD SECONDS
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

failed=""
ran=0
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  ran=$((ran + 1))
  ok=1

  regressions="$fuzz/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions" 2>/dev/null)" ]; then
    echo "== $name: replaying regressions"
    "$target" -runs=1 "$regressions"/* >"$work/$name.regressions.log" 2>&1 || {
      ok=0
      tail -n 30 "$work/$name.regressions.log" >&2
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
  echo "== $name: fuzzing for ${seconds}s"
  # shellcheck disable=SC2086
  "$target" $dict $options -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$corpus" >"$work/$name.log" 2>&1 || {
    ok=0
    tail -n 40 "$work/$name.log" >&2
  }
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$work/$name.log" | sort -u | sed "s/^/   /"

  [ $ok -eq 1 ] || failed="$failed $name"
done

if [ $ran -eq 0 ]; then
  echo "no fuzz targets in $build/tests/fuzz (configure with -DLARKSPUR_FUZZ=ON)" >&2
  exit 1
fi
if [ -n "$failed" ]; then
  echo "fuzzing failed:$failed (inputs in $artifacts)" >&2
  exit 1
fi
echo "all $ran fuzz targets ran clean"

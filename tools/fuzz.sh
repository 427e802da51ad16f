#!/bin/sh
# Builds the fuzz targets (tests/fuzz: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a set time from its corpus
# in tests/fuzz/corpus/<target>/. An input that crashes, hangs or breaks a
# promise of the reader is copied into that corpus, where the normal build's
# test_fuzzcorpus replays it from then on, and fails the run. With --merge,
# inputs that reach new code are merged into the corpus as well.
# Usage: tools/fuzz.sh [SECONDS] [--merge] [TARGET...]
#   SECONDS  per target (60); TARGET  store, applist, book, binarybook, binarycaptions, cues (all)
# The build folder is build/fuzz, or TARVELO_FUZZ_BUILD.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
merge=0
targets=""
for arg in "$@"; do
  case "$arg" in
    --merge) merge=1 ;;
    [0-9]*) seconds=$arg ;;
    *) targets="$targets $arg" ;;
  esac
done
[ -n "$targets" ] || targets="store applist book binarybook binarycaptions cues"
build=${TARVELO_FUZZ_BUILD:-$root/build/fuzz}

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}"

dictionary() {
  case "$1" in
    applist) echo "$root/tests/fuzz/dict/xml.dict" ;;
    cues) echo "$root/tests/fuzz/dict/tsv.dict" ;;
    binarybook|binarycaptions) echo "$root/tests/fuzz/dict/packedtables.dict" ;;
    *) echo "$root/tests/fuzz/dict/json.dict" ;;
  esac
}

# fontconfig's and Qt's own caches live to the end of the process.
export LSAN_OPTIONS="suppressions=$root/tests/reliability/lsan.supp:print_suppressions=0"

failed=0
for target in $targets; do
  corpus="$root/tests/fuzz/corpus/$target"
  work="$build/work/$target"
  found="$build/found/$target"
  log="$build/$target.log"
  mkdir -p "$work" "$found"
  rm -f "$found"/*
  status=0
  "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -dict="$(dictionary "$target")" -artifact_prefix="$found/" "$work" "$corpus" >"$log" 2>&1 || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$target: ${executions:-?} executions in $seconds s, corpus of $(ls "$work" | wc -l) inputs (log: $log)"
  for case in "$found"/*; do
    [ -e "$case" ] || continue
    name=$(basename "$case")
    cp "$case" "$corpus/$name"
    echo "$target: found $name, kept as tests/fuzz/corpus/$target/$name"
    failed=1
  done
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    echo "$target: the fuzzer stopped with status $status; see $log"
    failed=1
  fi
  if [ "$merge" -eq 1 ]; then
    "$build/fuzz_$target" -merge=1 "$corpus" "$work" >>"$log" 2>&1
    echo "$target: corpus now $(ls "$corpus" | wc -l) inputs"
  fi
done
exit $failed

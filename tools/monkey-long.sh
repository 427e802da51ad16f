#!/bin/sh
# The long monkey: 100,000 random events on the app in its window, under
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer. Builds
# the sanitize preset first. Any crash, sanitizer report or broken invariant
# fails it; a failing run is written out as a driver script in the current
# folder (monkey-SEED.txt).
# Usage: tools/monkey-long.sh [EVENTS [SEED]]
#   EVENTS  how many (100000); SEED  the random seed (default: from the clock)
# The build folder is build/sanitize, or TARVELO_SANITIZE_BUILD.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
events=${1:-100000}
seed=${2:-$(( $(date +%s) % 2000000000 ))}
build=${TARVELO_SANITIZE_BUILD:-$root/build/sanitize}

cd "$root"
if [ -n "${TARVELO_SANITIZE_BUILD:-}" ]; then
  cmake --preset sanitize -B "$build"
else
  cmake --preset sanitize
fi
cmake --build "$build" -j "${JOBS:-2}" --target test_monkey

# Leak stacks are unwound for real (Qt is built without frame pointers), but
# only a few frames deep, which is enough to tell Qt's own caches
# (tests/reliability/lsan.supp) from the app's leaks.
export ASAN_OPTIONS="fast_unwind_on_malloc=0:malloc_context_size=8:detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/reliability/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
export TARVELO_MONKEY_EVENTS="$events" TARVELO_MONKEY_SEED="$seed"
# QtTest gives one test function 5 minutes; the long run takes much longer.
export QTEST_FUNCTION_TIMEOUT=36000000
echo "monkey: $events events, seed $seed"
start=$(date +%s)
status=0
"$build/tests/reliability/test_monkey" || status=$?
echo "monkey: finished with status $status after $(( $(date +%s) - start )) s (seed $seed)"
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) in build/fuzz and runs
# every target for the given seconds (default 60), side by side, from its seed corpus in
# fuzz/corpus/; then prints the executions of each. New inputs go to build/fuzz/corpus/<target>/,
# a crash, leak, hang or UB report to build/fuzz/crashes/<target>/ (and the exit code is 1).
# With 0 seconds each target runs once over its seed corpus (the test command replays the
# corpora without libFuzzer, in its own build).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

"$here/scripts/setup.sh"
build="$here/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DVOSTREL_FUZZ=ON -DVOSTREL_TESTS=OFF -DVOSTREL_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"

# A run of one input that takes longer than this is reported as a hang.
hang_seconds=10
targets=()
for source in "$here"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done

logs="$build/logs"
mkdir -p "$logs"
pids=()
for target in "${targets[@]}"; do
  seeds="$here/fuzz/corpus/$target"
  if [ "$seconds" -eq 0 ]; then
    "$build/fuzz/$target" -runs=0 -timeout="$hang_seconds" -print_final_stats=1 \
      -artifact_prefix="$logs/$target-" "$seeds" >"$logs/$target.log" 2>&1 &
  else
    mkdir -p "$build/corpus/$target" "$build/crashes/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout="$hang_seconds" \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" \
      "$build/corpus/$target" "$seeds" >"$logs/$target.log" 2>&1 &
  fi
  pids+=($!)
done

failed=0
printf '%-24s %12s  %s\n' target executions result
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then result=ok; else result="FAILED, see $logs/$target.log"; failed=1; fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$target.log" | tail -1)"
  printf '%-24s %12s  %s\n' "$target" "${runs:-?}" "$result"
done
if [ "$failed" -ne 0 ]; then
  for target in "${targets[@]}"; do
    grep -h -m1 -E '^(SUMMARY|fuzz check failed)|ERROR: libFuzzer' "$logs/$target.log" /dev/null |
      sed "s/^/$target: /" || true
  done
fi
exit "$failed"

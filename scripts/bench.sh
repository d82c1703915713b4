#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them: the platform's, then the local game server's
# (eight clients syncing: answered syncs a second, failures, applied = answered). Extra
# arguments go to Google Benchmark, for both.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSTREL_TESTS=OFF >/dev/null
cmake --build "$here/build/bench" --target platform_bench server_bench
"$here/build/bench/bench/platform_bench" "$@"
exec "$here/build/bench/bench/server_bench" "$@"

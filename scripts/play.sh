#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to
# the game (for example --scale 3, or --headless --frames 30 --screenshot shot.png).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVOSTREL_TESTS=OFF -DVOSTREL_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target vostrel
exec "$here/build/release/game/vostrel" "$@"

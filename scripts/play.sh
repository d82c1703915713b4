#!/usr/bin/env bash
# Installs what is missing, builds the game and the local game server, starts the server on
# 127.0.0.1:20020 (the developer record's port; its records under the game's data root) with
# --dev, since the game built here is a developer build and sends the developer requests, waits
# until it answers "/update/assets", and starts the game against it in a window. The server is
# stopped by its PID when the game ends or on Ctrl-C. Extra arguments go to the game (for
# example --scale 3, or --headless --frames 900 --screenshot top.png). A headless run also gets
# --answer-dialogs, so it passes the first start's advice as a player would. The server hands
# out the repository's server/data: its image list and the images the list names. Developer
# switches are set as settings, e.g. VOSTREL_DEV_MISSION=beta.125 opens that mission at once.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVOSTREL_TESTS=OFF -DVOSTREL_BENCH=OFF >/dev/null
cmake --build "$build" --target vostrel vostrel_server

port=20020
# The game's own data root: its --data-root, else the folder it uses for the player.
data_root=""
args=("$@")
headless=0
for ((i = 0; i < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--headless" ]; then headless=1; fi
  if [ "${args[$i]}" = "--data-root" ] && [ $((i + 1)) -lt ${#args[@]} ]; then
    data_root="${args[$((i + 1))]}"
  fi
done
if [ "$headless" -eq 1 ]; then args+=("--answer-dialogs"); fi
[ -n "$data_root" ] || data_root="${XDG_DATA_HOME:-$HOME/.local/share}/vostrel"
server_dir="$data_root/server"
mkdir -p "$server_dir"

if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "play.sh: 127.0.0.1:$port is already in use; stop what listens there and try again" >&2
  exit 1
fi

"$build/server/vostrel_server" --dev --port "$port" --db "$server_dir/records.db" \
  --data "$here/server/data" >"$server_dir/server.log" 2>&1 &
server_pid=$!
stop_server() {
  if kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# Ready once "/update/assets" answers 200, which the game reads first at every start.
answers() {
  local status
  exec 3<>"/dev/tcp/127.0.0.1/$port" || return 1
  printf 'GET /update/assets HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
  read -r status <&3 || true
  exec 3>&-
  [[ "$status" == *" 200"* ]]
}
ready=0
for _ in $(seq 1 100); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "play.sh: the game server did not start:" >&2
    cat "$server_dir/server.log" >&2
    exit 1
  fi
  if answers 2>/dev/null; then ready=1; break; fi
  sleep 0.1
done
if [ "$ready" -ne 1 ]; then
  echo "play.sh: the game server does not answer on 127.0.0.1:$port; see $server_dir/server.log" >&2
  exit 1
fi

status=0
VOSTREL_API_HOST=127.0.0.1 \
  VOSTREL_DEV_ANALYTICS_URL="http://127.0.0.1:$port/analytics/api/1.0/add" \
  VOSTREL_DEV_REGISTER_DEVICE_URL="http://127.0.0.1:$port/notifications/1.0/registerDevice" \
  "$build/game/vostrel" "${args[@]}" || status=$?
exit "$status"

#!/usr/bin/env bash
# A Windows host and Linux peers: vastrel-server.exe under Wine hosts a
# network game on loopback (one human slot, one computer empire on an
# external slot) and two programs of the Linux build join it: the test bot
# (`vastrel-server bot`) takes the human slot and `vastrel-sdk bot` plays
# the external slot with tests/bots/admiral.py under CPython. The game must
# reach turn 2 with both, the host save at its stop and all three exit 0.
#
#   tests/cross_system/windows_host.sh [--linux-build DIR] [--windows-build DIR] [--out DIR]
#
# Run by tests/cross_system/run.sh; fails (never skips) when a program of
# either build is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

linux=build/dev
windows=build/windows
out=
while [ $# -gt 0 ]; do
  case "$1" in
    --linux-build) linux=$2; shift ;;
    --windows-build) windows=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "windows_host: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
out=${out:-$windows/cross-system/windows-host}
case "$out" in /*) ;; *) out=$root/$out ;; esac
export VASTREL_WINEPREFIX=${VASTREL_WINEPREFIX:-$root/$windows/wine}
wine=$root/cmake/vastrel-wine
host_program=$windows/src/tools/server/vastrel-server.exe
bot_program=$linux/src/tools/server/vastrel-server
sdk_program=$linux/src/tools/sdk/vastrel-sdk
for program in "$host_program" "$bot_program" "$sdk_program"; do
  if [ ! -f "$program" ]; then
    echo "windows_host: $program is missing: build both trees (scripts/build-windows, build/dev)" >&2
    exit 1
  fi
done
python=$(command -v python3 || true)
if [ -z "$python" ]; then
  echo "windows_host: python3 is missing: vastrel-sdk bot runs its player under CPython" >&2
  exit 1
fi

rm -rf "$out"
mkdir -p "$out/host-user" "$out/bot-user" "$out/home" "$out/saves"
data=$root/tests/data/classic
# A Windows program reads the host's root as drive Z:.
windows_path() { printf 'Z:%s' "$1"; }

pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap finish EXIT

VASTREL_USER_DIR=$(windows_path "$out/host-user") "$wine" "$host_program" \
  --data="$(windows_path "$data")" --no-upnp --no-lan-discovery --bind=127.0.0.1 --port=0 \
  --bot-bind=127.0.0.1 --bot-port=0 --players=1 --ai=1 --ai=external --max-turns=2 \
  --name="Windows host" --save-dir="$(windows_path "$out/saves")" \
  >"$out/host.log" 2>"$out/host.err" </dev/null &
host=$!
pids+=("$host")

# The line that names a pattern's first group, once the host has logged it.
logged() {
  local pattern=$1 deadline=$((SECONDS + 120)) found
  while [ $SECONDS -lt $deadline ]; do
    found=$(sed -n "s/.*$pattern.*/\\1/p" "$out/host.log" | head -1)
    if [ -n "$found" ]; then printf '%s' "$found"; return 0; fi
    if ! kill -0 "$host" 2>/dev/null; then break; fi
    sleep 0.1
  done
  return 1
}
fail() {
  echo "windows_host: $1"
  for log in host.log host.err ann.log sdk-bot.log; do
    [ -f "$out/$log" ] && { echo "--- $log"; tail -20 "$out/$log"; }
  done
  exit 1
}

port=$(logged '\[listening\] .* on TCP port \([0-9]*\)') || fail "the Windows host never listened"
bot_port=$(logged 'Bots: external slots 0 connect to 127\.0\.0\.1:\([0-9]*\)') || fail "the Windows host opened no bot slot"
token=$(sed -n 's/^slot 0: \(.*\)$/\1/p' "$out/host-user/bot_token.txt" | tr -d '\r')
[ -n "$token" ] || fail "the Windows host wrote no token for slot 0"

HOME=$out/home VASTREL_USER_DIR=$out/bot-user "$bot_program" bot --data="$data" --name=Ann \
  --port="$port" --turns=2 --timeout=60 >"$out/ann.log" 2>&1 </dev/null &
ann=$!
pids+=("$ann")
HOME=$out/home VASTREL_USER_DIR=$out/bot-user VASTREL_PYTHON=$python VASTREL_BOT_TOKEN=$token \
  "$sdk_program" bot admiral:Admiral --path="$root/tests/bots" --host=127.0.0.1 --port="$bot_port" --slot=0 \
  >"$out/sdk-bot.log" 2>&1 </dev/null &
sdk_bot=$!
pids+=("$sdk_bot")

# Each ends by itself: the host at turn 2, the bots when it says goodbye.
# (`status` is the exit code, or "timeout"; run in this shell, whose
# children they are.)
status=
status_of() {
  local pid=$1 deadline=$((SECONDS + 180))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then status=timeout; return; fi
  status=0
  wait "$pid" || status=$?
}
status_of "$host"; host_status=$status
status_of "$ann"; ann_status=$status
status_of "$sdk_bot"; sdk_status=$status
[ "$host_status" = 0 ] || fail "the Windows host ended with $host_status"
[ "$ann_status" = 0 ] || fail "the Linux test bot ended with $ann_status"
[ "$sdk_status" = 0 ] || fail "vastrel-sdk bot ended with $sdk_status"
grep -q 'Z \[game started\]' "$out/host.log" || fail "the host never started the game"
grep -q 'Z Reached turn 2; stopping\.' "$out/host.log" || fail "the host did not reach turn 2"
grep -q 'Saved turn 2 to .*Windows_host\.gam (shutdown)' "$out/host.log" || fail "the host did not save at its stop"
grep -q 'the game advanced from turn 0 to 2; done' "$out/ann.log" || fail "the test bot did not play two turns"
grep -q 'Admiral plays slot 0 of Windows host' "$out/sdk-bot.log" || fail "vastrel-sdk bot did not take slot 0"
grep -q 'shutting down ([1-9][0-9]* requests answered)' "$out/sdk-bot.log" || fail "vastrel-sdk bot answered nothing"
[ ! -s "$out/host.err" ] || fail "the host wrote errors"
head -c 8 "$out/saves/Windows_host.gam" | grep -q VSTLSAVE || fail "the host's save is not a saved game"
echo "windows_host: the Windows host played two turns with the Linux test bot and vastrel-sdk bot"

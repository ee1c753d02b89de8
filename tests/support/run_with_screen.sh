#!/usr/bin/env bash
# Runs a test program that opens windows on a virtual screen of its own:
#   run_with_screen.sh PROGRAM [ARGUMENTS...]
#
# ctest starts many such programs at once. `xvfb-run -a` looks for a free
# display number and starts its server later, so two runs can pick the same
# number and one fails; here the server picks its number itself
# (-displayfd) and tells it back once it accepts connections. Each run has
# its own cookie, its own runtime folder and software drivers, and no message
# bus, so nothing of the machine's own screen, sound or services reaches the
# tests. The program's exit code is this script's.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "run_with_screen.sh: no program given" >&2
  exit 2
fi
for tool in Xvfb xauth mcookie; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_with_screen.sh: $tool is missing (run scripts/setup)" >&2
    exit 1
  fi
done

# A Windows program (run through Wine, cmake/vastrel-wine) has SDL's Windows
# video driver, which Wine draws on an X screen. Every program of a Wine
# prefix shares one desktop, which lives on the screen its first program
# found: scripts/test-windows runs the whole suite on one screen of this
# script's and says so with VASTREL_WINE_SCREEN, and each program then runs
# on that screen.
video=x11
for argument in "${@:1:2}"; do
  case "$argument" in *.exe) video=windows ;; esac
done
if [ "$video" = windows ] && [ -n "${VASTREL_WINE_SCREEN:-}" ] && [ -n "${DISPLAY:-}" ]; then
  SDL_VIDEO_DRIVER=windows SDL_AUDIO_DRIVER=dummy exec "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
runtime=$(mktemp -d "${TMPDIR:-/tmp}/vastrel-screen.XXXXXX")
server=
program=
stop() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 143' TERM INT

# The server reads every cookie of its file whatever display the entry
# names; the program's file gets the cookie again under the display the
# server chose.
cookie=$(mcookie)
: >"$runtime/server-auth"
: >"$runtime/auth"
xauth -q -f "$runtime/server-auth" add :0 . "$cookie"
mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -auth "$runtime/server-auth" \
  3>"$runtime/display" </dev/null >"$runtime/xvfb.log" 2>&1 &
server=$!
display=
read -r -t 30 display <"$runtime/display" || true
if [ -z "$display" ]; then
  echo "run_with_screen.sh: Xvfb did not start; its output:" >&2
  cat "$runtime/xvfb.log" >&2
  exit 1
fi
xauth -q -f "$runtime/auth" add ":$display" . "$cookie"
mkdir -m 700 "$runtime/xdg"

# Mesa and the X libraries keep some of their allocations to the end of the
# process; the suppressions name only those libraries. The machine's message
# buses are out of reach too: SDL asks them for its screen saver and input
# methods, and libdbus keeps a buffer of such a connection past its end.
lsan="suppressions=$here/lsan_window.supp:print_suppressions=0"
# The drivers keep thread-local blocks of their own. The sanitizer runtime,
# watching each thread-local lookup, takes a block that happens to start 16
# bytes into a page for an older C library's layout and reads a header that
# is not there; the leak check then scans that made-up range and crashes,
# about once in 250 runs. Not watching the lookups loses nothing: the blocks
# are ordinary heap blocks, reached through the thread's own table.
asan="intercept_tls_get_addr=0"
DISPLAY=":$display" XAUTHORITY="$runtime/auth" XDG_RUNTIME_DIR="$runtime/xdg" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$runtime/no-bus" \
  SDL_VIDEO_DRIVER=$video SDL_AUDIO_DRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$lsan" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$asan" \
  "$@" &
program=$!
status=0
wait "$program" || status=$?
program=
exit "$status"

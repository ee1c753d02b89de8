#!/usr/bin/env bash
# The user folder moves between systems: the Linux client and the Windows
# client (under Wine) each play the same quick start's first turn and save
# it; the saved games agree byte for byte, the classic settings they write
# but for the saved game's own path, and each client opens the other's
# saved game from the other's user folder.
#
#   tests/cross_system/client_user_folder.sh --linux-build DIR --windows-build DIR --out DIR
#
# Run by tests/cross_system/run.sh.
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
    *) echo "client_user_folder: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
out=$root/${out:-$windows/cross-system/client-user-folder}
wine=$root/cmake/vastrel-wine
export VASTREL_WINEPREFIX=${VASTREL_WINEPREFIX:-$root/$windows/wine}
linux_client=$root/$linux/src/client/vastrel
windows_client=$root/$windows/src/client/vastrel.exe
install=$root/$linux/tests/client/installation/classic
for file in "$linux_client" "$windows_client" "$install/Data"; do
  if [ ! -e "$file" ]; then
    echo "client_user_folder: $file is missing: build both clients and the Linux test installation" >&2
    exit 1
  fi
done
windows_path() { printf 'Z:%s' "$1"; }
# The Windows client draws on a screen of its own: the prefix's server is
# ended first, so that no desktop of another screen is left over.
stop_wine() { WINEPREFIX=$VASTREL_WINEPREFIX wineserver -k 2>/dev/null || true; }
screen=$root/tests/support/run_with_screen.sh

rm -rf "$out"
mkdir -p "$out/linux-user" "$out/windows-user"
# End Turn, the turn's battles fought strategically, then Save Game under
# the name it offers.
cat >"$out/play.txt" <<'SCRIPT'
wait-idle within 900
click tag button:end-turn
wait 3
click item Yes
wait-idle within 900
click item Begin if shown
wait-idle within 900
click item Strategic if shown
close-window strategic-combat within 1800
wait-turn 1 within 900
wait-idle within 900
close-window log
click tag command:game-menu
wait 4
expect window game-menu
click item "Save Game"
wait 4
click item Save
wait 4
SCRIPT
options=(--quick-start --seed=5 --systems=12 --size=800x600 --no-audio)
failed=0
(cd "$out" && VASTREL_USER_DIR=$out/linux-user "$screen" "$linux_client" --classic-dir="$install" "${options[@]}" \
  --input-script=play.txt) >"$out/linux-play.log" 2>&1 \
  || { echo "client_user_folder: the Linux client's turn FAILED ($out/linux-play.log)"; failed=1; }
stop_wine
(cd "$out" && VASTREL_USER_DIR=$(windows_path "$out/windows-user") "$screen" "$wine" "$windows_client" \
  --classic-dir="$(windows_path "$install")" "${options[@]}" --input-script=play.txt) >"$out/windows-play.log" 2>&1 \
  || { echo "client_user_folder: the Windows client's turn FAILED ($out/windows-play.log)"; failed=1; }
stop_wine

save="saves/Korvane Dominion 2400.1.gam"
if ! cmp -s "$out/linux-user/$save" "$out/windows-user/$save"; then
  echo "client_user_folder: $save DIFFERS between the Linux and the Windows client (or one is missing)"
  failed=1
fi
# The settings alike but for the saved game's place on each one's own disk.
settings_of() { grep -v '^last_saved = ' "$1/classic_settings.toml"; }
if [ ! -f "$out/linux-user/classic_settings.toml" ] || [ ! -f "$out/windows-user/classic_settings.toml" ] ||
  ! cmp -s <(settings_of "$out/linux-user") <(settings_of "$out/windows-user"); then
  echo "client_user_folder: classic_settings.toml DIFFERS between the Linux and the Windows client (or one is missing)"
  failed=1
fi

# Each opens the other's game in place, from the other's user folder.
VASTREL_USER_DIR=$out/windows-user "$screen" "$linux_client" --classic-dir="$install" --no-audio --size=800x600 \
  --load="$out/windows-user/$save" --screenshot="$out/linux-opened.png" >"$out/linux-open.log" 2>&1 \
  || { echo "client_user_folder: the Linux client did not open the Windows client's game ($out/linux-open.log)"; failed=1; }
VASTREL_USER_DIR=$(windows_path "$out/linux-user") "$screen" "$wine" "$windows_client" \
  --classic-dir="$(windows_path "$install")" --no-audio --size=800x600 --load="$(windows_path "$out/linux-user/$save")" \
  --screenshot="$(windows_path "$out/windows-opened.png")" >"$out/windows-open.log" 2>&1 \
  || { echo "client_user_folder: the Windows client did not open the Linux client's game ($out/windows-open.log)"; failed=1; }
stop_wine
for picture in linux-opened windows-opened; do
  [ -s "$out/$picture.png" ] || { echo "client_user_folder: $picture.png was not written"; failed=1; }
done
if [ "$failed" = 0 ]; then
  echo "client_user_folder: both clients save the same game and open each other's ($(wc -c <"$out/linux-user/$save") bytes)"
fi
exit $failed

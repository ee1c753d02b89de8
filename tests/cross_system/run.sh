#!/usr/bin/env bash
# The determinism promise across systems: the Linux build and the Windows
# build (under Wine) play the same games from the same seeds to the same
# bytes. A compiler's or a C library's difference in the game's arithmetic
# would show here first.
#
#   tests/cross_system/run.sh [--linux-build DIR] [--windows-build DIR] [--out DIR]
#
# 1. An arena of 8 games (four built-in players, seed 1) by each build's
#    vastrel-sdk: every saved game and replay byte for byte, and the
#    reports once the run's own paths and times are taken out.
# 2. The whole-turn benchmark's game (20 computer empires, the sample data
#    set) written at turns 100, 200 and 300 by each build's
#    vastrel_whole_game_turn: the states byte for byte.
# 3. A Windows host with Linux peers (windows_host.sh): vastrel-server.exe
#    hosts a game that the Linux test bot and `vastrel-sdk bot` play two
#    turns in.
# 4. The user folder moves between the clients (client_user_folder.sh):
#    the same quick start's first turn saved by each to the same bytes, and
#    each opens the other's game.
# 5. `wholeTurn/300` of the game benchmarks on both, one after the other:
#    the turn's digest must agree; the ratio of the times is printed
#    against its goal (at most 1.3), which a busy machine can miss, so it
#    is reported, not failed on.
# Run by scripts/test-windows; the Linux programs are built when missing.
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
    *) echo "cross_system: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
out=${out:-$windows/cross-system}
wine=$root/cmake/vastrel-wine
export VASTREL_WINEPREFIX=${VASTREL_WINEPREFIX:-$root/$windows/wine}

linux_targets=(vastrel vastrel_test_installation_files vastrel-sdk vastrel-server vastrel_whole_game_turn vastrel_game_bench)
if [ ! -f "$linux/build.ninja" ]; then
  cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$linux" -j "${VASTREL_JOBS:-$(nproc)}" --target "${linux_targets[@]}"
for program in src/client/vastrel.exe src/tools/sdk/vastrel-sdk.exe src/tools/server/vastrel-server.exe \
  bench/game/vastrel_whole_game_turn.exe bench/game/vastrel_game_bench.exe; do
  if [ ! -f "$windows/$program" ]; then
    echo "cross_system: $windows/$program is missing: run scripts/build-windows" >&2
    exit 1
  fi
done

rm -rf "$out"
mkdir -p "$out"
failed=0
data=$root/tests/data/classic
# A Windows program reads the host's root as drive Z:.
windows_path() { printf 'Z:%s' "$1"; }

# 1. The arena.
arena_options=(arena --ai=builtin --ai=builtin --ai=builtin --ai=builtin --games=8 --turns=30 --seed=1 --jobs=4)
"$linux/src/tools/sdk/vastrel-sdk" "${arena_options[@]}" --data="$data" --out="$out/linux-arena" \
  >"$out/linux-arena.log" 2>&1 || { echo "cross_system: the Linux arena FAILED ($out/linux-arena.log)"; failed=1; }
"$wine" "$windows/src/tools/sdk/vastrel-sdk.exe" "${arena_options[@]}" --data="$(windows_path "$data")" \
  --out="$(windows_path "$root/$out/windows-arena")" \
  >"$out/windows-arena.log" 2>&1 || { echo "cross_system: the Windows arena FAILED ($out/windows-arena.log)"; failed=1; }
if [ "$failed" = 0 ]; then
  python3 -I tests/cross_system/compare_runs.py "$out/linux-arena" "$out/windows-arena" \
    "$data" "$(windows_path "$data")" "$root/$out/linux-arena" "$(windows_path "$root/$out/windows-arena")" || failed=1
fi

# 2. The sample whole game.
"$linux/bench/game/vastrel_whole_game_turn" save "$out/linux-game" >"$out/linux-game.log" 2>&1 \
  || { echo "cross_system: the Linux whole game FAILED ($out/linux-game.log)"; failed=1; }
"$wine" "$windows/bench/game/vastrel_whole_game_turn.exe" save "$(windows_path "$root/$out/windows-game")" \
  >"$out/windows-game.log" 2>&1 || { echo "cross_system: the Windows whole game FAILED ($out/windows-game.log)"; failed=1; }
if [ -d "$out/linux-game" ] && [ -d "$out/windows-game" ]; then
  if diff -r "$out/linux-game" "$out/windows-game" >"$out/game.diff"; then
    echo "cross_system: the whole game's states agree ($(ls "$out/linux-game" | wc -l) files)"
  else
    echo "cross_system: the whole game's states DIFFER:"
    head -20 "$out/game.diff"
    failed=1
  fi
fi

# 3. The Windows host.
tests/cross_system/windows_host.sh --linux-build "$linux" --windows-build "$windows" --out "$out/windows-host" \
  || failed=1

# 4. The clients' user folders.
tests/cross_system/client_user_folder.sh --linux-build "$linux" --windows-build "$windows" \
  --out "$out/client-user-folder" || failed=1

# 5. wholeTurn/300 on both.
bench_options=(--benchmark_filter='^wholeTurn/300$' --benchmark_repetitions=3 --benchmark_format=json)
"$linux/bench/game/vastrel_game_bench" "${bench_options[@]}" >"$out/linux-bench.json" 2>"$out/linux-bench.log" \
  || { echo "cross_system: the Linux benchmark FAILED ($out/linux-bench.log)"; failed=1; }
"$wine" "$windows/bench/game/vastrel_game_bench.exe" "${bench_options[@]}" >"$out/windows-bench.json" \
  2>"$out/windows-bench.log" || { echo "cross_system: the Windows benchmark FAILED ($out/windows-bench.log)"; failed=1; }
if [ -s "$out/linux-bench.json" ] && [ -s "$out/windows-bench.json" ]; then
  python3 -I tests/cross_system/compare_bench.py "$out/linux-bench.json" "$out/windows-bench.json" || failed=1
fi

if [ "$failed" = 0 ]; then
  echo "cross_system: Linux and Windows agree"
else
  echo "cross_system: FAILED (files under $out)"
fi
exit $failed

#!/usr/bin/env bash
# scripts/setup's source part on a copy of third_party/ (never the real
# prefix), with a stand-in for cmake that only notes its calls and makes
# the installed files, so no test builds SDL3:
#   setup_test.sh ROOT changed-file   a tarball (or the header) with one byte
#                                     changed is refused by name, nothing built
#   setup_test.sh ROOT second-run     a second run builds and unpacks nothing;
#                                     a build stopped half-way runs again
set -euo pipefail

root=$1
case_name=$2
work=$(pwd)/setup-test-$case_name
rm -rf "$work"
mkdir -p "$work/bin"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# cmake as setup calls it: configure (-S, -B, -D...), --build DIR, --install DIR.
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
set -euo pipefail
echo "$*" >>"$STUB_CALLS"
if [ "$1" = "--install" ]; then
  prefix=$(cat "$2/install-prefix")
  mkdir -p "$prefix/lib/cmake/SDL3"
  : >"$prefix/lib/cmake/SDL3/SDL3Config.cmake"
elif [ "$1" = "-S" ]; then
  build=$4
  mkdir -p "$build"
  for argument in "$@"; do
    case "$argument" in -DCMAKE_INSTALL_PREFIX=*) echo "${argument#*=}" >"$build/install-prefix" ;; esac
  done
fi
STUB
chmod +x "$work/bin/cmake"
export STUB_CALLS=$work/cmake-calls
: >"$STUB_CALLS"

fresh_copy() {
  rm -rf "$work/third_party"
  mkdir -p "$work/third_party"
  cp -r "$root/third_party/sdl3" "$root/third_party/imgui" "$root/third_party/vulkan-memory-allocator" \
    "$work/third_party/"
}

run_setup() {
  PATH="$work/bin:$PATH" "$root/scripts/setup" --sources-only --third-party "$work/third_party" \
    >"$work/out" 2>"$work/err"
}

calls() { wc -l <"$STUB_CALLS"; }

case "$case_name" in
  changed-file)
    for file in sdl3/libsdl3_3.2.10+ds.orig.tar.xz imgui/imgui_1.92.2b+ds.orig.tar.xz \
      vulkan-memory-allocator/vk_mem_alloc.h; do
      fresh_copy
      target=$work/third_party/$file
      # One byte in the middle, flipped.
      offset=$(($(stat -c %s "$target") / 2))
      byte=$(od -An -tu1 -j "$offset" -N1 "$target" | tr -d ' ')
      printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$target" bs=1 seek="$offset" conv=notrunc status=none
      status=0
      run_setup || status=$?
      [ "$status" = 1 ] || fail "$file changed: setup exited with $status"
      grep -qF "setup: $target does not match its SHA-256" "$work/err" || fail "$file changed: $(cat "$work/err")"
      [ "$(calls)" = 0 ] || fail "$file changed: cmake was called: $(cat "$STUB_CALLS")"
      [ ! -e "$work/third_party/prefix/sdl3" ] || fail "$file changed: SDL3 was installed"
      [ ! -e "$work/third_party/prefix/imgui" ] || fail "$file changed: Dear ImGui was unpacked"
    done
    ;;
  second-run)
    fresh_copy
    run_setup || fail "first run: $(cat "$work/err")"
    [ "$(calls)" = 3 ] || fail "first run: cmake calls: $(cat "$STUB_CALLS")"
    grep -q "^setup: SDL3 built$" "$work/out" || fail "first run: $(cat "$work/out")"
    imgui_header=$work/third_party/prefix/imgui/imgui.h
    [ -f "$imgui_header" ] || fail "first run: Dear ImGui was not unpacked"
    [ ! -e "$work/third_party/prefix/sdl3-build" ] || fail "first run: the build folder was left"
    before=$(stat -c %Y.%i "$imgui_header")

    run_setup || fail "second run: $(cat "$work/err")"
    [ "$(calls)" = 3 ] || fail "second run: cmake called again: $(cat "$STUB_CALLS")"
    grep -q "^setup: SDL3 is built" "$work/out" || fail "second run: $(cat "$work/out")"
    grep -q "^setup: Dear ImGui is unpacked" "$work/out" || fail "second run: $(cat "$work/out")"
    [ "$(stat -c %Y.%i "$imgui_header")" = "$before" ] || fail "second run: Dear ImGui unpacked again"

    # Without the stamp (a build stopped before its end) it builds again.
    rm "$work/third_party/prefix/sdl3.stamp"
    run_setup || fail "third run: $(cat "$work/err")"
    [ "$(calls)" = 6 ] || fail "third run: cmake calls: $(cat "$STUB_CALLS")"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
rm -rf "$work"
echo "setup_test $case_name: passed"

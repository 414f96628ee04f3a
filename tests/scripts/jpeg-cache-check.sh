#!/usr/bin/env bash
# Configure stops at once, naming the folder, when libjpeg-turbo is not where MARVANE_CACHE says;
# the environment's MARVANE_CACHE wins over the one a previous configure cached.
set -uo pipefail
source_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
configure() {
  # CMake wraps its messages: one space for every run of blanks and line ends.
  cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-i686.cmake" 2>&1 |
    tr -s ' \n' ' '
}
expect_failure() { # cache-folder  text-the-message-must-hold
  local out
  if out=$(MARVANE_CACHE="$1" configure); then
    echo "configure with MARVANE_CACHE=$1 succeeded"; failed=1
  elif ! grep -qF "$2" <<<"$out"; then
    echo "configure with MARVANE_CACHE=$1 did not say [$2]:"; echo "$out" | tail -5; failed=1
  fi
}

expect_failure "$work/empty" "libjpeg-turbo is not in $work/empty/libjpeg-turbo (lib/libjpeg.a is missing)"
mkdir -p "$work/half/libjpeg-turbo/lib"
touch "$work/half/libjpeg-turbo/lib/libjpeg.a"
expect_failure "$work/half" "(include/jpeglib.h is missing): run scripts/setup"

# A build configured against the real cache, then asked for another one.
rm -rf "$work/build"
real_cache=$(grep -oP '(?<=^CACHE_DIR="\$\{MARVANE_CACHE:-)[^}]*' "$source_dir/scripts/setup")
if ! MARVANE_CACHE="$real_cache" configure >/dev/null; then
  echo "configure with the cache scripts/setup fills ($real_cache) failed"; failed=1
fi
expect_failure "$work/elsewhere" "libjpeg-turbo is not in $work/elsewhere/libjpeg-turbo"
exit $failed

#!/usr/bin/env bash
# scripts/build configures whenever the last configure left no Makefile or was made with
# another compiler than the toolchain file names, and only then.
set -euo pipefail
source_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/tree/cmake" "$work/bin"
cp "$source_dir/scripts/build" "$work/tree/scripts/"
cp "$source_dir/cmake/mingw-i686.cmake" "$work/tree/cmake/"
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \(.*\))$/\1/p' "$source_dir/cmake/mingw-i686.cmake")
# A cmake that only writes down how it was called.
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$CALLS"
FAKE
chmod +x "$work/bin/cmake"
export CALLS="$work/calls"

# case: files in build/debug before the run | the cmake calls expected
cases=(
  "none|--preset debug;--build --preset debug -j$(nproc)"
  "cache|--preset debug;--build --preset debug -j$(nproc)"
  "cache makefile|--build --preset debug -j$(nproc)"
  "cache same-compiler makefile|--build --preset debug -j$(nproc)"
  "cache other-compiler makefile|--preset debug;--build --preset debug -j$(nproc)"
)
failed=0
for c in "${cases[@]}"; do
  files=${c%%|*}
  expected=${c#*|}
  rm -rf "$work/tree/build" "$CALLS"
  mkdir -p "$work/tree/build/debug"
  [[ $files == *cache* ]] && touch "$work/tree/build/debug/CMakeCache.txt"
  [[ $files == *makefile* ]] && touch "$work/tree/build/debug/Makefile"
  found="$work/tree/build/debug/CMakeFiles/3.25.1/CMakeCXXCompiler.cmake"
  [[ $files == *compiler* ]] && mkdir -p "$(dirname "$found")"
  [[ $files == *same-compiler* ]] && echo "set(CMAKE_CXX_COMPILER \"/usr/bin/$compiler\")" >"$found"
  [[ $files == *other-compiler* ]] &&
    echo "set(CMAKE_CXX_COMPILER \"/usr/bin/$compiler-other\")" >"$found"
  PATH="$work/bin:$PATH" "$work/tree/scripts/build" debug
  actual=$(paste -sd';' "$CALLS")
  if [ "$actual" != "$expected" ]; then
    echo "with [$files]: expected [$expected], got [$actual]"
    failed=1
  fi
done
exit $failed

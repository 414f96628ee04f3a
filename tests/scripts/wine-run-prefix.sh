#!/usr/bin/env bash
# Test programs run in the build's own Wine prefix unless the caller chose one; never in ~/.wine.
set -uo pipefail
source_dir="$1"
work=$(mktemp -d)
prefix="$work/wineprefix"
. "$source_dir/scripts/lib/wine-session.sh"
cleanup() {
  stop_server "$prefix"
  rm -rf "$work"
}
trap cleanup EXIT
failed=0

seen=$(env -u WINEPREFIX HOME="$work/home" "$source_dir/cmake/wine-run" "$prefix" cmd /c echo %WINEPREFIX% </dev/null)
if [ "$seen" != "$prefix" ]; then
  echo "without a caller's prefix the program saw [$seen], not [$prefix]"; failed=1
fi
if [ ! -f "$prefix/system.reg" ] || [ -e "$work/home/.wine" ]; then
  echo "the build's prefix was not prepared, or ~/.wine was written"; failed=1
fi
if ! grep -q '"ShowCrashDialog"=dword:00000000' "$prefix/user.reg"; then
  echo "the prepared prefix still shows the crash dialog"; failed=1
fi

# A caller's prefix is kept: the other one is never touched.
mkdir -p "$work/caller"
seen=$(WINEPREFIX="$prefix" "$source_dir/cmake/wine-run" "$work/caller/unused" cmd /c echo %WINEPREFIX% </dev/null)
if [ "$seen" != "$prefix" ] || [ -e "$work/caller/unused" ]; then
  echo "with the caller's prefix the program saw [$seen] or the default one was made"; failed=1
fi
exit $failed

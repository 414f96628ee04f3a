#!/usr/bin/env bash
# Two seats share nothing a test can see: a registry value, a window of a registered class and a
# named object that a program makes on one seat are seen by another program there and by none on
# the other seat; and each seat has a display of its own.
# Usage: seat-isolation.sh SOURCE_DIR SEAT_PROBE (under CTest, holding two seats).
set -uo pipefail
. "$1/scripts/lib/wine-session.sh"
probe="$2"
not_seated=77
[ -n "${CTEST_RESOURCE_GROUP_COUNT:-}" ] || { echo "run without seats: nothing to hold apart"; exit $not_seated; }
export WINEDEBUG="-all" WINEDLLOVERRIDES="mscoree,mshtml="

# on_seat GROUP COMMAND...: the command on the seat of that resource group, bounded.
on_seat() {
  local group="$1"
  shift
  (take_seat "$group" && timeout 60 "$@" </dev/null)
}
failed=0
apart() { # what name-of-the-seat's-own
  local first second
  first=$(on_seat 0 bash -c "echo \$$2") second=$(on_seat 1 bash -c "echo \$$2")
  echo "$1: [$first] and [$second]"
  if [ -z "$first" ] || [ "$first" = "$second" ]; then
    echo "  the two seats share their $1"; failed=1
  fi
}
apart prefix WINEPREFIX
apart display DISPLAY

(take_seat 0 && timeout 60 wine "$probe" hold </dev/null >/dev/null 2>&1) &
holder=$!
# The probe on its own seat sees what it holds once it has made it.
seen_here=0
for i in $(seq 150); do
  on_seat 0 wine "$probe" look >/dev/null 2>&1
  seen_here=$?
  [ $seen_here -eq 7 ] && break
  sleep 0.2
done
echo "on the holding seat: seen $seen_here (7: all three)"
[ $seen_here -eq 7 ] || failed=1
on_seat 1 wine "$probe" look | tr -d '\r'
seen_there=${PIPESTATUS[0]}
echo "on the other seat: seen $seen_there (0: none)"
[ $seen_there -eq 0 ] || failed=1

on_seat 0 wine "$probe" release >/dev/null 2>&1 || { echo "the holding probe was gone early"; failed=1; }
wait $holder || { echo "the holding probe failed"; failed=1; }
exit $failed

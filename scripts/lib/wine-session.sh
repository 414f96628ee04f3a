# Sourced by scripts/test, scripts/run and cmake/wine-run: a throw-away Wine prefix on its own X
# display, with one warm wineserver, a virtual desktop and no crash dialog; and seats, copies of
# such a prefix each with a display and a server of its own, for tests that run side by side.

# wine_quiet COMMAND...: detached from our input and output, and given two minutes at most.
wine_quiet() { timeout 120 "$@" </dev/null >/dev/null 2>&1; }

# launch_xvfb FOLDER: a new Xvfb on a number the server takes itself once it is free (-displayfd:
# it writes the number when it is ready for clients), its process id in FOLDER/xvfb.pid. Sets
# LAUNCHED_DISPLAY and LAUNCHED_PID; fails when the server ended or said nothing within 30 s.
launch_xvfb() {
  local fifo="$1/xvfb-number" number=""
  rm -f "$fifo"
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
  LAUNCHED_PID=$!
  echo "$LAUNCHED_PID" >"$1/xvfb.pid"
  # An end of file before a number: the server ended without taking one.
  read -r -t 30 number <"$fifo"
  rm -f "$fifo"
  if [ -z "$number" ] || ! kill -0 "$LAUNCHED_PID" 2>/dev/null; then
    echo "Xvfb did not start (it said [$number])" >&2
    kill "$LAUNCHED_PID" 2>/dev/null
    return 1
  fi
  LAUNCHED_DISPLAY=":$number"
}

# running PID: the process runs (an ended one whose parent has not collected it does not).
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# end_xvfb PID: ends the Xvfb of that process id, and nothing else that took the id since.
end_xvfb() {
  local pid="$1" i
  [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]] || return 0
  kill "$pid" 2>/dev/null
  for i in $(seq 50); do
    running "$pid" || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
}

# start_display [keep-existing]: uses $DISPLAY when asked to and one is set, else a fresh Xvfb.
start_display() {
  if [ "${1:-}" = keep-existing ] && [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  local folder
  folder=$(mktemp -d) || return 1
  launch_xvfb "$folder"
  local started=$?
  rm -rf "$folder"
  [ $started -eq 0 ] || return 1
  XVFB_PID=$LAUNCHED_PID
  export DISPLAY=$LAUNCHED_DISPLAY
}

# boot_prefix PREFIX_DIR [keep]: a fresh 32-bit prefix (or the existing one, with keep), booted,
# quiet, without the crash dialog, with the virtual desktop the tests use; its server ended, so
# the prefix can be copied.
boot_prefix() {
  WINEPREFIX=$(realpath -m "$1")
  export WINEPREFIX WINEARCH=win32
  export WINEDEBUG="-all,err+module" WINEDLLOVERRIDES="mscoree,mshtml="
  if [ "${2:-}" != keep ] && [ -d "$WINEPREFIX" ]; then
    # A server left running there (a launcher's, for tests run by hand) goes with it.
    stop_server "$WINEPREFIX"
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$WINEPREFIX"
  # Wine's services must not inherit our output pipes, or whoever reads them waits for ever.
  wine_quiet wineserver -p
  wine_quiet wineboot -i
  wine_quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  wine_quiet wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
  wine_quiet wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
  wine_quiet wineserver -k || true
  wine_quiet wineserver -w || true
}

# start_prefix_server: the persistent server of $WINEPREFIX, with the services and the desktop
# started now, detached, so that no test's pipe is inherited by them.
start_prefix_server() {
  wine_quiet wineserver -p
  wine_quiet wine wineboot
  wine_quiet wine cmd /c exit || true
}

# start_wine PREFIX_DIR [keep]: a booted prefix with its persistent server.
start_wine() {
  boot_prefix "$@"
  start_prefix_server
}

# A seat is a folder under the pool: prefix/ (a copy of the booted template), display (its
# number), xvfb.pid.

# prepare_seat POOL ID TEMPLATE: the seat's prefix copied from the template (a hard-linked copy
# would share the registry files, which wineserver rewrites in place), its display, its server.
prepare_seat() {
  local seat="$1/$2"
  mkdir -p "$seat"
  cp -a "$3" "$seat/prefix" || return 1
  launch_xvfb "$seat" || return 1
  echo "$LAUNCHED_DISPLAY" >"$seat/display"
  export WINEPREFIX="$seat/prefix" DISPLAY="$LAUNCHED_DISPLAY"
  start_prefix_server
}

# start_seats COUNT POOL: COUNT seats under POOL, prepared side by side from the booted, stopped
# prefix $WINEPREFIX. Sets SEAT_POOL for stop_wine_session.
start_seats() {
  local count="$1" pool id preparing=() pid failed=0
  pool=$(realpath -m "$2")
  SEAT_POOL="$pool"
  rm -rf "$pool"
  mkdir -p "$pool"
  for id in $(seq 0 $((count - 1))); do
    (prepare_seat "$pool" "$id" "$WINEPREFIX") &
    preparing+=($!)
  done
  for pid in "${preparing[@]}"; do
    wait "$pid" || failed=1
  done
  if [ $failed -ne 0 ]; then
    echo "a seat could not be prepared" >&2
    return 1
  fi
}

# write_seat_spec SEATS DRAWING FILE: the CTest resource specification: one slot for each seat,
# and DRAWING slots of the resource "drawing".
write_seat_spec() {
  local ids
  ids=$(seq 0 $(($1 - 1)) | sed 's/.*/{"id":"&","slots":1}/' | paste -sd, -)
  echo "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"seats\":[$ids]," \
    "\"drawing\":[{\"id\":\"0\",\"slots\":$2}]}]}" >"$3"
}

# take_seat GROUP: the seat CTest handed to the test's resource group GROUP: WINEPREFIX and
# DISPLAY are set to its own. Fails when CTest handed none.
take_seat() {
  local given="CTEST_RESOURCE_GROUP_${1}_SEATS"
  local id="${!given:-}"
  id="${id#id:}"
  id="${id%%,*}"
  if [ -z "$id" ] || [ -z "${MARVANE_SEAT_POOL:-}" ] || [ ! -f "$MARVANE_SEAT_POOL/$id/display" ]; then
    echo "no seat handed to resource group $1 (pool [${MARVANE_SEAT_POOL:-}])" >&2
    return 1
  fi
  export WINEPREFIX="$MARVANE_SEAT_POOL/$id/prefix" WINEARCH=win32
  DISPLAY=$(cat "$MARVANE_SEAT_POOL/$id/display")
  export DISPLAY
}

# end_leftovers: ends what a test before left running in $WINEPREFIX (a saver, a settings program
# of a test its time-out stopped), so that it cannot answer the next test's searches or hold its
# files. The seat's own services and desktop, Windows' programs, stay as the seat was prepared.
end_leftovers() {
  local file pid image leftovers=()
  for file in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    image=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
    case "$image" in
      "" | [Cc]:\\windows\\* | */wineserver*) ;;
      *) leftovers+=("$pid") ;;
    esac
  done
  [ ${#leftovers[@]} -gt 0 ] || return 0
  echo "wine-run: ending what an earlier test left on this seat: ${leftovers[*]}" >&2
  kill -KILL "${leftovers[@]}" 2>/dev/null
  local i
  for pid in "${leftovers[@]}"; do
    for i in $(seq 50); do
      running "$pid" || break
      sleep 0.1
    done
  done
}

# stop_server PREFIX: ends the server of that prefix and every process of it, within 30 s, and
# removes the server's folder (named after the prefix's device and inode, under the temporary
# folder the prefix's file "wineserver" names).
stop_server() {
  WINEPREFIX="$1" timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
  WINEPREFIX="$1" timeout 30 wineserver -w </dev/null >/dev/null 2>&1 || true
  [ -f "$1/wineserver" ] || return 0
  local folder
  folder="${TMPDIR:-/tmp}/$(cat "$1/wineserver")"
  rm -rf "$folder/$(stat -c 'server-%D-' "$1")$(printf '%x' "$(stat -c %i "$1")")"
  rmdir "$folder" 2>/dev/null || true
}

# stop_seats: every seat's server and display ended, side by side, and its files removed.
stop_seats() {
  local seat stopping=() pid
  for seat in "$SEAT_POOL"/*/; do
    (
      [ -d "$seat/prefix" ] && stop_server "$seat/prefix"
      [ -f "$seat/xvfb.pid" ] && end_xvfb "$(cat "$seat/xvfb.pid")"
      rm -rf "$seat"
    ) &
    stopping+=($!)
  done
  for pid in "${stopping[@]}"; do
    wait "$pid"
  done
}

stop_wine_session() {
  if [ -n "${SEAT_POOL:-}" ]; then
    stop_seats
  fi
  if [ -n "${WINEPREFIX:-}" ]; then
    stop_server "$WINEPREFIX"
  fi
  if [ -n "${XVFB_PID:-}" ]; then
    end_xvfb "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}

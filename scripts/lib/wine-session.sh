# Sourced by scripts/test and scripts/run: a throw-away Wine prefix on its own X display,
# with one warm wineserver, a virtual desktop and no crash dialog.

# start_display [keep-existing]: uses $DISPLAY when asked to and one is set, else a fresh Xvfb.
start_display() {
  if [ "${1:-}" = keep-existing ] && [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  local n=$(( 100 + $$ % 800 ))
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# start_wine PREFIX_DIR [keep]: a fresh 32-bit prefix (or the existing one, with keep),
# booted with a persistent server.
start_wine() {
  export WINEPREFIX="$1" WINEARCH=win32
  export WINEDEBUG="-all,err+module" WINEDLLOVERRIDES="mscoree,mshtml="
  [ "${2:-}" = keep ] || rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Wine's services must not inherit our output pipes, or whoever reads them waits for ever.
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot -i </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1
  # Start the services and the desktop now, detached, so no test's pipe is inherited by them.
  wine wineboot </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_wine_session() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
  fi
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}

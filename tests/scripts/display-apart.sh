#!/usr/bin/env bash
# Displays started at once from subshells of one shell (which share its process id) each get a
# number of their own and a live server of their own: the server that answers on each number is
# the one that subshell started.
set -uo pipefail
. "$1/scripts/lib/wine-session.sh"
work=$(mktemp -d)
starts=4
cleanup() {
  local f
  for f in "$work"/started-*; do
    [ -f "$f" ] && end_xvfb "$(cut -d' ' -f2 "$f")"
  done
  rm -rf "$work"
}
trap cleanup EXIT
answers() { timeout 10 xwd -root -silent -display "$1" >/dev/null 2>&1; }

for i in $(seq $starts); do
  (start_display && echo "$DISPLAY $XVFB_PID" >"$work/started-$i") &
done
wait
failed=0
started=$(cat "$work"/started-* 2>/dev/null)
echo "started (display, server):" $started
if [ "$(wc -l <<<"$started")" -ne $starts ] || [ "$(cut -d' ' -f1 <<<"$started" | sort -u | wc -l)" -ne $starts ]; then
  echo "expected $starts displays, each on a number of its own"; failed=1
fi
while read -r display pid; do
  answers "$display" || { echo "$display does not answer"; failed=1; }
done <<<"$started"

# Each number is its own server's: ending one server silences its display alone.
read -r first_display first_pid <<<"$(head -1 <<<"$started")"
end_xvfb "$first_pid"
! answers "$first_display" || { echo "$first_display still answers without its server"; failed=1; }
while read -r display pid; do
  answers "$display" || { echo "$display went with another display's server"; failed=1; }
done <<<"$(tail -n +2 <<<"$started")"
exit $failed

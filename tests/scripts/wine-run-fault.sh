#!/usr/bin/env bash
# The launcher passes a program's exit code through; a segmentation fault or a kill that ends
# Wine once a test program has written its end note is reported as Wine's, and the program's own
# exit code stands; any other signal, and a note that is not the last line, fail as they are. A
# stand-in `wine` on the PATH plays each way a run can end, and another runs the real Wine and
# then dies as Wine does.
# Usage: wine-run-fault.sh SOURCE_DIR TEST_PROGRAM BUILD_PREFIX
set -uo pipefail
source_dir="$1"
test_program="$2"
build_prefix="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/played" "$work/faulting"
cat >"$work/played/wine" <<'STANDIN'
#!/usr/bin/env bash
# Each argument is a step: note=N and say=TEXT write an error line as Windows does (CRLF),
# out=TEXT an output line, exit=N ends with that code, segv dies of a segmentation fault, kill
# and abort of those signals.
for step in "$@"; do
  case "$step" in
    note=*) printf 'test program ended with exit code %s\r\n' "${step#note=}" >&2 ;;
    say=*) printf '%s\r\n' "${step#say=}" >&2 ;;
    out=*) printf '%s\r\n' "${step#out=}" ;;
    exit=*) exit "${step#exit=}" ;;
    segv) kill -SEGV $$ ;;
    kill) kill -KILL $$ ;;
    abort) kill -ABRT $$ ;;
  esac
done
STANDIN
cat >"$work/faulting/wine" <<STANDIN
#!/usr/bin/env bash
"$(command -v wine)" "\$@"
kill -SEGV \$\$
STANDIN
chmod +x "$work/played/wine" "$work/faulting/wine"
failed=0
wine_line="after the program had ended with exit code"

# expect WINE WHAT STATUS WINE_LINE(yes|no) ARGUMENTS...: the launcher run with that stand-in.
expect() {
  local stand_in="$1" what="$2" status="$3" reported="$4"
  shift 4
  PATH="$work/$stand_in:$PATH" "$source_dir/cmake/wine-run" "$build_prefix" "$@" \
    >"$work/out" 2>"$work/err" </dev/null
  local seen=$?
  if [ "$seen" -ne "$status" ]; then
    echo "$what: exit code $seen, expected $status"; failed=1
  fi
  local said=no
  grep -q "$wine_line" "$work/err" && said=yes
  if [ "$said" != "$reported" ]; then
    echo "$what: Wine's fault reported: $said, expected $reported"; cat "$work/err"; failed=1
  fi
  if grep -q "test program ended" "$work/err" || grep -q $'\r' "$work/out" "$work/err"; then
    echo "$what: the end note or a CR was passed on"; failed=1
  fi
}

expect played "a passing program" 0 no say=working note=0 exit=0
expect played "a failing program" 1 no note=1 exit=1
expect played "Wine's fault after a pass" 0 yes out=done note=0 segv
expect played "Wine's fault after a failure" 1 yes note=1 segv
expect played "Wine's kill after a pass" 0 yes note=0 kill
expect played "a kill before the end" 137 no say=working kill
expect played "an abort after the note" 134 no note=0 abort
expect played "a fault before the end" 139 no say=working segv
expect played "a fault after more output than the note" 139 no note=0 say=late segv
expect played "a crash of the program after the note" 5 no note=0 exit=5
expect played "a program without the note" 3 no exit=3

# What the program writes reaches the caller, without CRs, in order.
PATH="$work/played:$PATH" "$source_dir/cmake/wine-run" "$build_prefix" \
  out=first out=second say=warning note=0 exit=0 >"$work/out" 2>"$work/err"
if [ "$(cat "$work/out")" != $'first\nsecond' ] || [ "$(cat "$work/err")" != "warning" ]; then
  echo "output passed on as [$(cat "$work/out")] and [$(cat "$work/err")]"; failed=1
fi

# A real test program writes its note as its last line; another program does not.
expect faulting "Wine's fault after a real test program" 0 yes "$test_program" \
  --gtest_filter='GridRulesTest.*'
grep -q "PASSED" "$work/out" || { echo "the test program's own output was lost"; failed=1; }
expect faulting "Wine's fault after a program without the note" 139 no cmd /c exit 0
exit $failed

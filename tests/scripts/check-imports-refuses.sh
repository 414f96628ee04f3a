#!/usr/bin/env bash
# The import check refuses a binary that imports a function missing from its library's list,
# and one that imports from a library without a list, naming both.
set -uo pipefail
source_dir="$1"; fixture="$2"
output=$("$source_dir/cmake/check-imports" "$source_dir/cmake/system-exports" "$fixture")
status=$?
echo "$output"
[ $status -ne 0 ] || { echo "the check passed a binary importing AddVectoredExceptionHandler"; exit 1; }
grep -q 'kernel32.dll AddVectoredExceptionHandler' <<<"$output" || { echo "kernel32 import not named"; exit 1; }
grep -q 'GetFileVersionInfoSizeA from version.dll' <<<"$output" || { echo "version.dll import not named"; exit 1; }

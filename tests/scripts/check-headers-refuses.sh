#!/usr/bin/env bash
# The header check refuses a DLL with a TLS directory, a binary marked for a later OS or subsystem
# version, and in a release build a binary with debug sections, naming each; it takes the rest,
# a program with a TLS directory among them.
set -uo pipefail
source_dir="$1"; fixtures="$2"

# fixture | option | what the refusal names (nothing: the check takes it)
cases=(
  "headers_dll.dll|--release|"
  "headers_dll_tls.dll||headers_dll_tls.dll is a DLL with a TLS directory"
  "headers_program_tls.exe|--release|"
  "headers_dll_os410.dll||headers_dll_os410.dll is marked for OS version 4.10, not 4.0"
  "headers_dll_subsystem5.dll||headers_dll_subsystem5.dll is marked for subsystem version 5.0, not 4.0"
  "headers_dll_debug.dll|--release|headers_dll_debug.dll carries debug sections: .debug_"
  "headers_dll_debug.dll||"
)

tls_directory_size() {
  i686-w64-mingw32-objdump -p "$1" | awk '$1 == "Entry" && $2 == "9" {print $4}'
}
# The program is taken for what it is: one with a TLS directory.
[ "$(tls_directory_size "$fixtures/headers_program_tls.exe")" != 00000000 ] ||
  { echo "headers_program_tls.exe has no TLS directory"; exit 1; }

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r fixture option refusal <<<"$entry"
  output=$("$source_dir/cmake/check-headers" $option "$fixtures/$fixture")
  status=$?
  echo "$fixture $option: $output"
  if [ -z "$refusal" ] && [ $status -ne 0 ]; then
    echo "  refused, but should be taken"
    failed=1
  elif [ -n "$refusal" ] && { [ $status -eq 0 ] || ! grep -qF "$refusal" <<<"$output"; }; then
    echo "  should be refused with: $refusal"
    failed=1
  fi
done
exit $failed

#!/usr/bin/env bash
# The card-front check refuses SSE that can run before the stand-in Glide card knows it may use
# SSE2, naming the path to it: the front built for SSE2 as the card is; the card's code run by a
# call before it asks for the card (in a loop, behind a switch), once told there is none, or on a
# test of something else; the card built as the DLL loads; the card's code left by DllMain to run
# at exit. It refuses a map that is not the DLL's, and takes the card's own DLLs and a call that
# runs the card's code once the card is there.
set -uo pipefail
source_dir="$1"; binaries="$2"; maps="$3"

# DLL | its map (nothing: the DLL's own) | what the refusal says, as an extended regular
# expression (nothing: the check takes it)
cases=(
  "glide3x||"
  "glide2x||"
  "card_front_guarded||"
  "card_front_sse2||-> glideCard\(\) -> resetGlideStandIn\(\).* runs .*%xmm.* before the card knows"
  "card_front_early||: vertexFieldSumBeforeAsking -> Glide3Settings::coreVertex.* runs .*%xmm"
  "card_front_withoutcard||: vertexXWithoutCard -> Glide3Settings::coreVertex.* runs .*%xmm"
  "card_front_othertest||: vertexXOrCardThere -> Glide3Settings::coreVertex.* runs .*%xmm"
  "card_front_atload||-> GlideCore::GlideCore\(\) runs .*%xmm"
  "card_front_atexit||DllMain@12 -> .*keepLastVertex.* -> Glide3Settings::coreVertex.* runs .*%xmm"
  "glide2x|glide3x|glide3x.map is not the map of this DLL's link"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r dll map refusal <<<"$entry"
  map=${map:-$dll}
  output=$("$source_dir/cmake/check-card-front" "$binaries/$dll.dll" "$maps/$map.map")
  status=$?
  echo "$dll.dll with $map.map: $output"
  if [ -z "$refusal" ] && [ $status -ne 0 ]; then
    echo "  refused, but should be taken"
    failed=1
  elif [ -n "$refusal" ] && { [ $status -eq 0 ] || ! grep -qE -e "$refusal" <<<"$output"; }; then
    echo "  should be refused with: $refusal"
    failed=1
  fi
done
exit $failed

#!/usr/bin/env bash
# quillet-under-xvfb.sh <runner> <quillet> <screenshot>: the demo must show its window captioned
# "Quillet", leave a screenshot, and end with exit code 0 when a key is pressed.
set -euo pipefail
runner=$1 program=$2 screenshot=$3
rm -f "$screenshot"
output=$("$runner" "$program" "$screenshot" 2>&1) || { echo "$output"; echo "FAIL: exit code $?"; exit 1; }
echo "$output"
grep -q '^demo-under-xvfb: window title: Quillet$' <<<"$output" || { echo "FAIL: caption"; exit 1; }
size=$(identify -format '%wx%h' "$screenshot")
[[ $size == 640x480 ]] || { echo "FAIL: screenshot is $size"; exit 1; }
echo "quillet ended on a key with exit code 0"

# The picture: snow.jpg as libjpeg's own decoder gives it, under the panel and figure the drawing
# rules put there.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
convert "$screenshot" ppm:"$scratch/shot.ppm"
djpeg -ppm "$here/../../app/media/snow.jpg" >"$scratch/snow.ppm"
python3 "$here/check-demo-picture.py" "$scratch/shot.ppm" "$scratch/snow.ppm"

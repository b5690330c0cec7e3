#!/usr/bin/env bash
# red-window-under-xvfb.sh <runner> <program> <screenshot>: the window must show the cleared red
# screen, and the program must end with exit code 0 on a key.
set -euo pipefail
runner=$1 program=$2 screenshot=$3
rm -f "$screenshot"
output=$("$runner" "$program" "$screenshot" 2>&1) || { echo "$output"; echo "FAIL: exit code"; exit 1; }
echo "$output"
size=$(identify -format '%wx%h' "$screenshot")
[[ $size == 640x480 ]] || { echo "FAIL: screenshot is $size"; exit 1; }
pixel=$(convert "$screenshot" -format '%[pixel:p{320,240}]' info:)
echo "middle of the window: $pixel"
[[ $pixel == "srgb(255,0,0)" || $pixel == "red" ]] || { echo "FAIL: not red"; exit 1; }

#!/usr/bin/env bash
# check-example-picture.sh <example> <screenshot> <media folder>: the window of an example shows
# what the example draws.
set -euo pipefail
example=$1 shot=$2 media=$3

size=$(identify -format '%wx%h' "$shot")
[[ $size == 640x480 ]] || { echo "screenshot is $size, not 640x480"; exit 1; }

case $example in
  first)
    # The lower half is snow.jpg as pasted; the line of text at (20, 20) is yellow.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    convert "$shot" -crop 640x240+0+240 +repage "$scratch/shot.ppm"
    convert "$media/snow.jpg" -crop 640x240+0+240 +repage "$scratch/snow.ppm"
    difference=$(compare -metric MAE "$scratch/shot.ppm" "$scratch/snow.ppm" null: 2>&1 || true)
    echo "first: lower half against snow.jpg: $difference"
    awk '{ gsub(/[()]/, "", $2); exit !($2 < 0.02) }' <<<"$difference"
    yellow=$(convert "$shot" -crop 320x24+20+20 +repage -fx '(r > 0.9 && g > 0.9 && b < 0.2)' \
               -format '%[fx:round(mean * w * h)]' info:)
    echo "first: yellow text pixels: $yellow"
    ((yellow > 50))
    ;;
  *)
    echo "no picture check for example $example"
    exit 1
    ;;
esac

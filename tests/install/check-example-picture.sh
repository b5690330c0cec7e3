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
  scene)
    # The sky is the backdrop colour; the shapes show their warm tiles, lit; the floor is green.
    count() {
      convert "$shot" -crop "$1" +repage -fx "$2" -format '%[fx:round(mean * w * h)]' info:
    }
    sky=$(convert "$shot" -crop 1x1+320+8 -format '%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]' info:)
    echo "scene: sky $sky"
    IFS=, read -r r g b <<<"$sky"
    ((r > 140 && r < 160 && g > 160 && g < 180 && b > 190 && b < 210))
    warm=$(count 400x200+120+120 '(r > g + 0.1 && r > b + 0.25)')
    echo "scene: warm tile pixels on the shapes: $warm"
    ((warm > 1000))
    grass=$(count 640x120+0+360 '(g > r + 0.05 && g > b)')
    echo "scene: green floor pixels: $grass"
    ((grass > 2000))
    ;;
  snow)
    # Flakes over the dark sky in the upper third; the pale snowy terrain fills the lower third.
    count() {
      convert "$shot" -crop "$1" +repage -fx "$2" -format '%[fx:round(mean * w * h)]' info:
    }
    flakes=$(count 640x160+0+0 '(r > 0.8 && g > 0.8 && b > 0.8)')
    echo "snow: flake pixels in the sky: $flakes"
    ((flakes > 200))
    ground=$(count 640x160+0+320 '(r > 0.6 && b > 0.6 && b >= r)')
    echo "snow: pale terrain pixels: $ground"
    ((ground > 30000))
    ;;
  level)
    # The level fills the view from its player start: few pixels keep the backdrop (32, 40, 48),
    # and the walls show many shades.
    backdrop=$(convert "$shot" -fx '(abs(r - 0.1255) + abs(g - 0.1569) + abs(b - 0.1882) < 0.02)' \
      -format '%[fx:round(mean * w * h)]' info:)
    shades=$(convert "$shot" -format '%k' info:)
    echo "level: backdrop pixels: $backdrop, colours: $shades"
    ((backdrop < 640 * 480 / 5 && shades > 500))
    ;;
  *)
    echo "no picture check for example $example"
    exit 1
    ;;
esac

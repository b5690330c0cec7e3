#!/usr/bin/env python3
"""check-demo-picture.py <screenshot.ppm> <snow.ppm>: the demo's 640 x 480 picture must be the
snow picture (as an independent JPEG decoder gives it) with the white panel and the black figure
where the drawing rules put them.

Boxes and circles are exact: boxes fill [left, right) x [top, bottom), circles follow the integer
midpoint stepping with its eight symmetric points. Lines are rasterised by the graphics device,
so each drawn line must run within one pixel of the ideal segment, and nothing else inside the
panel may be dark."""
import sys

W, H = 640, 480


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and int(fields[3]) == 255, path
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def circle(cx, cy, r):
    points = []
    def eight(i, y):
        points.extend([(cx + i, cy + y), (cx + y, cy + i), (cx + y, cy - i), (cx + i, cy - y),
                       (cx - i, cy - y), (cx - y, cy - i), (cx - y, cy + i), (cx - i, cy + y)])
    d, i, y = 1 - r, 0, r
    eight(i, y)
    if r > 0:
        while True:
            if d < 0:
                d += 2 * i
            else:
                d += 2 * (i - y)
                y -= 1
            i += 1
            eight(i, y)
            if not y > i:
                break
    return points


def box(left, top, right, bottom):
    return [(x, y) for y in range(top, bottom) for x in range(left, right)]


def segment_distance(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / float(dx * dx + dy * dy)))
    qx, qy = x1 + t * dx, y1 + t * dy
    return max(abs(px - qx), abs(py - qy))


LINES = [(240, 240, 280, 240), (220, 200, 240, 240), (200, 200, 220, 200), (220, 180, 220, 200),
         (360, 230, 400, 210), (400, 210, 410, 190), (400, 210, 420, 210), (310, 192, 330, 192)]
CIRCLES = [(319, 339, 60), (319, 240, 40), (319, 175, 25), (310, 175, 5), (330, 175, 5), (320, 185, 3)]
CAP = box(275, 145, 365, 160) + box(300, 115, 340, 160)
PANEL = (190, 100, 435, 410)


def main():
    width, height, shot = read_ppm(sys.argv[1])
    if (width, height) != (W, H):
        sys.exit(f"FAIL: the picture is {width} x {height}, not {W} x {H}")
    sw, sh, snow = read_ppm(sys.argv[2])
    if (sw, sh) != (W, H):
        sys.exit(f"FAIL: snow picture is {sw} x {sh}")

    def pixel(buffer, x, y):
        i = (y * W + x) * 3
        return buffer[i], buffer[i + 1], buffer[i + 2]

    failures = []
    # Outside the panel: the snow picture, within what two JPEG decoders may disagree by.
    total, count, worst = 0, 0, 0
    left, top, right, bottom = PANEL
    for y in range(H):
        for x in range(W):
            if left <= x < right and top <= y < bottom:
                continue
            a, b = pixel(shot, x, y), pixel(snow, x, y)
            diff = max(abs(a[c] - b[c]) for c in range(3))
            total += diff
            count += 1
            worst = max(worst, diff)
    mean = total / count
    if mean > 3.0 or worst > 48:
        failures.append(f"snow picture differs: mean {mean:.2f}, worst {worst}")

    black = set(CAP)
    for c in CIRCLES:
        black.update(circle(*c))
    for x, y in box(*PANEL):
        r, g, b = pixel(shot, x, y)
        dark = max(r, g, b) < 128
        if (x, y) in black:
            if (r, g, b) != (0, 0, 0):
                failures.append(f"({x}, {y}) should be black, is {(r, g, b)}")
            continue
        near_line = any(segment_distance(x, y, *line) <= 1.0 for line in LINES)
        if dark and not near_line:
            failures.append(f"({x}, {y}) should be white, is {(r, g, b)}")
        elif not dark and not near_line and (r, g, b) != (255, 255, 255):
            failures.append(f"({x}, {y}) should be white, is {(r, g, b)}")
    for x1, y1, x2, y2 in LINES:
        steps = max(abs(x2 - x1), abs(y2 - y1))
        for s in range(steps):  # the last point may be left out, as the device's rule allows
            px = round(x1 + (x2 - x1) * s / steps)
            py = round(y1 + (y2 - y1) * s / steps)
            if not any(max(pixel(shot, px + dx, py + dy)) < 128
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                failures.append(f"line {(x1, y1, x2, y2)} has no dark pixel near ({px}, {py})")
    if failures:
        print("\n".join(failures[:40]))
        sys.exit(f"FAIL: {len(failures)} differences")
    print(f"demo picture as drawn by the rules (snow: mean difference {mean:.2f}, worst {worst})")


main()

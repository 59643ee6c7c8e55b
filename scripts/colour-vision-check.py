#!/usr/bin/env python3
"""Checks that states told apart by colour stay apart under colour-vision deficiencies.

    scripts/colour-vision-check.py SHOT.png NAME=[OTHER.png@]X,Y ... [--window N] [--pictures DIR]

Each NAME=X,Y names a state by a point of the screenshot where it shows (the mean of the N x N
pixels round it is taken, 5 by default; 1 for thin lines); OTHER.png@X,Y takes the point from
another screenshot, for states that never show at once. For normal vision and simulated protanopia, deuteranopia and
tritanopia (the full-severity matrices of Machado, Oliveira and Fernandes, 2009, applied in
linear RGB) the script prints the colour difference (CIE76 delta E in L*a*b*) of every pair of
states, and the smallest one per vision. A delta E below 10 is hard to tell apart at a glance;
the script exits 1 when any pair falls below --min (default 10) under any vision. With
--pictures DIR it also writes each simulation of the whole screenshot as DIR/NAME-VISION.png
(ImageMagick, in sRGB: for looking, not for the figures).
"""
import argparse
import itertools
import os
import struct
import subprocess
import sys
import zlib

MATRICES = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: (width, height, rows of (r, g, b))."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB(A) PNGs without interlace are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + best) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab(linear):
    r, g, b = linear
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def simulate(rgb, matrix):
    linear = [to_linear(c) for c in rgb]
    return [min(1.0, max(0.0, sum(m * c for m, c in zip(row, linear)))) for row in matrix]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("shot")
    parser.add_argument("points", nargs="+", metavar="NAME=X,Y")
    parser.add_argument("--min", type=float, default=10.0)
    parser.add_argument("--window", type=int, default=5)
    parser.add_argument("--pictures")
    args = parser.parse_args()
    shots = {args.shot: read_png(args.shot)}
    states = {}
    half = max(0, args.window // 2)
    for point in args.points:
        name, _, where = point.partition("=")
        shot, _, where = where.rpartition("@")
        shot = shot or args.shot
        if shot not in shots:
            shots[shot] = read_png(shot)
        width, height, rows = shots[shot]
        x, y = (int(v) for v in where.split(","))
        window = [rows[j][i] for j in range(max(0, y - half), min(height, y + half + 1))
                  for i in range(max(0, x - half), min(width, x + half + 1))]
        states[name] = tuple(sum(p[c] for p in window) / len(window) for c in range(3))
    worst = float("inf")
    for vision, matrix in MATRICES.items():
        colours = {n: lab(simulate(rgb, matrix)) for n, rgb in states.items()}
        pairs = []
        for a, b in itertools.combinations(states, 2):
            d = sum((p - q) ** 2 for p, q in zip(colours[a], colours[b])) ** 0.5
            pairs.append((d, a, b))
        low = min(pairs)
        worst = min(worst, low[0])
        print(f"{vision:13s} smallest {low[0]:6.1f} ({low[1]} / {low[2]})   " +
              "  ".join(f"{a}/{b} {d:.1f}" for d, a, b in pairs))
        if args.pictures and vision != "normal":
            os.makedirs(args.pictures, exist_ok=True)
            base = os.path.splitext(os.path.basename(args.shot))[0]
            flat = " ".join(str(v) for row in matrix for v in row)
            subprocess.run(["convert", args.shot, "-color-matrix", flat,
                            os.path.join(args.pictures, f"{base}-{vision}.png")], check=True)
    return 0 if worst >= args.min else 1


if __name__ == "__main__":
    sys.exit(main())

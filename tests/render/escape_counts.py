#!/usr/bin/env python3
"""Escape counts of picture points, computed slowly and apart from the program.

For each case it finds the points of the first scan pass (every eighth pixel in
both directions, which every algorithm computes rather than fills in) and
iterates z -> z^2 + c from z = 0 in decimal arithmetic with 60 significant
digits, counting k, the first step at which |z_k|^2 >= 4 (or none within the
bound). The point c is the one the picture's pixel stands for: in floating
point the program's double edges and steps, replayed here with Python's
doubles; in fixed point the coordinates quantised to 29 fractional bits, as
integers. A point is kept only when the count does not change if c moves by a
hundredth of a pixel in any of the four directions, so that neither the
program's rounding nor its fixed-point truncation can change it.

Prints rows for the table of golden_pictures_test.cpp:
    {"case", x, y, k},      k = 0 for a point that stays inside

Run: python3 tests/render/escape_counts.py
"""
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 60

# name, centre re, centre im, width, iterations, fixed point, picture size
CASES = [
    ("example1", -0.7, 0.0, 3.0, 120, True, (128, 96)),
    ("example1-float", -0.7, 0.0, 3.0, 120, False, (128, 96)),
    ("example2", -0.562425, 0.643, 0.01395, 120, True, (128, 96)),
    ("example5-float", 0.2672673833336405, -0.0039400492108345, 0.0020064553626912, 120, False, (128, 96)),
    ("example6", -1.575094363734336, 0.0061199197579218, 2.24e-8, 220, False, (128, 96)),
    ("example7", -1.414494935270495, -0.14632431943179, 1.194e-11, 400, False, (128, 96)),
]
PER_CASE = 6


def escape_step(cr, ci, bound):
    """First k in 1..bound+1 with |z_k|^2 >= 4, or 0."""
    cr, ci = Decimal(cr), Decimal(ci)
    zr = zi = Decimal(0)
    four = Decimal(4)
    for k in range(1, bound + 2):
        zr, zi = zr * zr - zi * zi + cr, 2 * zr * zi + ci
        if zr * zr + zi * zi >= four:
            return k
    return 0


def to_fixed(v):
    """v * 2^29 rounded half away from zero, as a signed 32-bit integer."""
    p = Fraction(v) * (1 << 29)
    r = int(p + Fraction(1, 2)) if p > 0 else -int(-p + Fraction(1, 2))
    r &= 0xFFFFFFFF
    return r - (1 << 32) if r >= 1 << 31 else r


def wrap(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def points(centre_re, centre_im, width, fixed, size):
    w, h = size
    pixel = width / w
    height = float(h) / w * width
    left = centre_re + (-0.5) * width
    bottom = centre_im + (-0.5) * height
    if fixed:
        d = to_fixed(pixel)
        re0 = to_fixed(left)
        top = wrap(to_fixed(bottom) + d * h)
        for y in range(0, h, 8):
            im = wrap(top - y * d)
            for x in range(0, w, 8):
                re = wrap(re0 + x * d)
                yield x, y, Fraction(re, 1 << 29), Fraction(im, 1 << 29), Fraction(pixel)
    else:
        step = pixel * 8
        im = bottom + pixel * h
        for y in range(0, h, 8):
            re = left
            for x in range(0, w, 8):
                yield x, y, Fraction(re), Fraction(im), Fraction(pixel)
                re += step
            im -= step


def decimal(f):
    return Decimal(f.numerator) / Decimal(f.denominator)


def main():
    for name, cre, cim, width, bound, fixed, size in CASES:
        chosen, seen = [], set()
        # Visit the points spread over the picture rather than row by row.
        grid = list(points(cre, cim, width, fixed, size))
        grid = [grid[(i * 37) % len(grid)] for i in range(len(grid))]
        for x, y, re, im, pixel in grid:
            k = escape_step(decimal(re), decimal(im), bound)
            nudge = pixel / 100
            around = [escape_step(decimal(re + dr), decimal(im + di), bound)
                      for dr, di in ((nudge, 0), (-nudge, 0), (0, nudge), (0, -nudge))]
            # Robust, and escaping (or not) alike in both formats' bounds.
            if any(a != k for a in around) or k in (bound, bound + 1):
                continue
            if k in seen and len(chosen) < PER_CASE - 1:
                continue
            seen.add(k)
            chosen.append((x, y, k))
            if len(chosen) == PER_CASE:
                break
        for x, y, k in chosen:
            print(f'    {{"{name}", {x}, {y}, {k}}},')


if __name__ == "__main__":
    main()

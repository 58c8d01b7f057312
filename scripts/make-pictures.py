#!/usr/bin/env python3
"""Draws Tillora's pictures and writes them as Windows resource files.

resources/IntroScr.bmp   291 x 162, 24 bits: the upper picture of the start-up screen
resources/CopyRight.bmp  320 x 50, 24 bits: the notice strip below it
resources/Tillora.ico    16, 32 and 48 pixels, 32 bits with alpha: the program icon
resources/Hand.cur       32 x 32, 32 bits with alpha: the pointer over links

Only the standard library is used: shapes are rasterised here with analytic coverage,
and the lettering comes from a small stroke font defined below.

    python3 scripts/make-pictures.py [--preview DIR]

--preview also writes PNG copies (enlarged for the icon and cursor) for viewing.
"""

import argparse
import math
import os
import struct
import zlib

# ---- Canvas and coverage masks ---------------------------------------------------------


class Mask:
    """Coverage of a shape, 0.0 to 1.0 per pixel."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.a = [0.0] * (w * h)

    def union(self, other):
        for i, v in enumerate(other.a):
            if v > self.a[i]:
                self.a[i] = v
        return self

    def subtract(self, other):
        for i, v in enumerate(other.a):
            self.a[i] *= 1.0 - v
        return self

    def blurred(self, radius):
        out = Mask(self.w, self.h)
        out.a = list(self.a)
        for _ in range(2):
            out.a = _box_blur_rows(out.a, self.w, self.h, radius)
            out.a = _transpose(_box_blur_rows(_transpose(out.a, self.w, self.h), self.h, self.w, radius),
                               self.h, self.w)
        return out

    def shifted(self, dx, dy):
        out = Mask(self.w, self.h)
        for y in range(self.h):
            sy = y - dy
            if 0 <= sy < self.h:
                for x in range(self.w):
                    sx = x - dx
                    if 0 <= sx < self.w:
                        out.a[y * self.w + x] = self.a[sy * self.w + sx]
        return out


def _transpose(a, w, h):
    return [a[y * w + x] for x in range(w) for y in range(h)]


def _box_blur_rows(a, w, h, r):
    out = [0.0] * (w * h)
    n = 2 * r + 1
    for y in range(h):
        row = a[y * w:(y + 1) * w]
        acc = sum(row[0:r + 1]) + row[0] * r
        for x in range(w):
            out[y * w + x] = acc / n
            add = row[min(x + r + 1, w - 1)]
            sub = row[max(x - r, 0)]
            acc += add - sub
    return out


class Canvas:
    def __init__(self, w, h, color=(255, 255, 255)):
        self.w = w
        self.h = h
        self.px = [list(color) for _ in range(w * h)]
        self.alpha = [1.0] * (w * h)

    def fill(self, mask, color, opacity=1.0):
        """Paints a colour, or a function (x, y) -> colour, through a mask."""
        shade = color if callable(color) else None
        for i, cov in enumerate(mask.a):
            a = cov * opacity
            if a <= 0.0:
                continue
            c = shade(i % self.w + 0.5, i // self.w + 0.5) if shade else color
            p = self.px[i]
            p[0] += (c[0] - p[0]) * a
            p[1] += (c[1] - p[1]) * a
            p[2] += (c[2] - p[2]) * a

    def rgb(self, x, y):
        p = self.px[y * self.w + x]
        return tuple(max(0, min(255, int(round(v)))) for v in p)


def full_mask(w, h):
    m = Mask(w, h)
    m.a = [1.0] * (w * h)
    return m


# ---- Shapes ------------------------------------------------------------------------------

SUBROWS = 5


def polygon_mask(w, h, polys):
    """Even-odd fill of one or more closed polygons: 5 sub-rows per pixel and exact
    horizontal coverage along each sub-row."""
    m = Mask(w, h)
    edges = []
    for poly in polys:
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    if not edges:
        return m
    ymin = max(0, int(math.floor(min(min(e[1], e[3]) for e in edges))))
    ymax = min(h - 1, int(math.ceil(max(max(e[1], e[3]) for e in edges))))
    for py in range(ymin, ymax + 1):
        row = py * w
        for s in range(SUBROWS):
            sy = py + (s + 0.5) / SUBROWS
            xs = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                _add_span(m.a, row, w, xs[k], xs[k + 1], 1.0 / SUBROWS)
    for i, v in enumerate(m.a):
        if v > 1.0:
            m.a[i] = 1.0
    return m


def _add_span(a, row, w, xa, xb, weight):
    xa = max(0.0, xa)
    xb = min(float(w), xb)
    if xb <= xa:
        return
    ia = int(xa)
    ib = int(xb)
    if ia == ib:
        a[row + ia] += (xb - xa) * weight
        return
    a[row + ia] += (ia + 1 - xa) * weight
    for x in range(ia + 1, min(ib, w)):
        a[row + x] += weight
    if ib < w:
        a[row + ib] += (xb - ib) * weight


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rounded_rect(x0, y0, x1, y1, r, steps=8):
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, start in corners:
        for k in range(steps + 1):
            t = math.radians(start + 90.0 * k / steps)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def ellipse(cx, cy, rx, ry, steps=64):
    return [(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


def transform(points, angle_deg=0.0, origin=(0.0, 0.0), offset=(0.0, 0.0)):
    """Rotates about origin, then moves by offset."""
    t = math.radians(angle_deg)
    c, s = math.cos(t), math.sin(t)
    ox, oy = origin
    return [(ox + (x - ox) * c - (y - oy) * s + offset[0], oy + (x - ox) * s + (y - oy) * c + offset[1])
            for x, y in points]


def stroke_mask(w, h, polylines, width):
    """Round-capped, round-joined strokes: coverage from the distance to the nearest segment."""
    m = Mask(w, h)
    r = width / 2.0
    a = m.a
    for line in polylines:
        segs = list(zip(line, line[1:])) if len(line) > 1 else [(line[0], line[0])]
        for (ax, ay), (bx, by) in segs:
            x0 = max(0, int(math.floor(min(ax, bx) - r - 1)))
            x1 = min(w - 1, int(math.ceil(max(ax, bx) + r + 1)))
            y0 = max(0, int(math.floor(min(ay, by) - r - 1)))
            y1 = min(h - 1, int(math.ceil(max(ay, by) + r + 1)))
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy
            for py in range(y0, y1 + 1):
                cy = py + 0.5
                for px in range(x0, x1 + 1):
                    cx = px + 0.5
                    if ll > 0:
                        t = ((cx - ax) * dx + (cy - ay) * dy) / ll
                        t = 0.0 if t < 0 else (1.0 if t > 1 else t)
                    else:
                        t = 0.0
                    ex = cx - (ax + t * dx)
                    ey = cy - (ay + t * dy)
                    cov = r - math.sqrt(ex * ex + ey * ey) + 0.5
                    if cov > 0:
                        if cov > 1:
                            cov = 1.0
                        i = py * w + px
                        if cov > a[i]:
                            a[i] = cov
    return m


def vertical_gradient(y0, c0, y1, c1):
    def shade(_x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(c0[k] + (c1[k] - c0[k]) * t for k in range(3))
    return shade


# ---- Stroke font: capitals, digits and a few signs ------------------------------------
# Each glyph is drawn in units with the baseline at y = 0 and the cap height at y = 10,
# y upwards; the first value is the advance width without side bearings.


def arc(cx, cy, rx, ry, a0, a1, steps=None):
    if steps is None:
        steps = max(4, int(abs(a1 - a0) / 7.5))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]


def _glyphs():
    g = {}
    g['A'] = (8.0, [[(0, 0), (4, 10), (8, 0)], [(1.5, 3.6), (6.5, 3.6)]])
    g['B'] = (6.4, [[(0, 5.1)] + [(0, 10)] + arc(3.4, 7.55, 2.45, 2.45, 90, -90) + [(0, 5.1)],
                    [(0, 5.1)] + arc(3.7, 2.55, 2.55, 2.55, 90, -90) + [(0, 0), (0, 5.1)]])
    g['C'] = (9.0, [arc(5, 5, 5, 5, 42, 318)])
    g['D'] = (8.2, [[(0, 0), (0, 10), (3.2, 10)] + arc(3.2, 5, 5, 5, 90, -90) + [(0, 0)]])
    g['E'] = (5.8, [[(5.8, 10), (0, 10), (0, 0), (5.8, 0)], [(0, 5.1), (5.0, 5.1)]])
    g['F'] = (5.6, [[(5.6, 10), (0, 10), (0, 0)], [(0, 5.1), (4.8, 5.1)]])
    g['G'] = (10.0, [arc(5, 5, 5, 5, 42, 360) + [(5.6, 5)]])
    g['H'] = (7.2, [[(0, 0), (0, 10)], [(7.2, 0), (7.2, 10)], [(0, 5.1), (7.2, 5.1)]])
    g['I'] = (0.0, [[(0, 0), (0, 10)]])
    g['J'] = (5.0, [[(5, 10), (5, 3)] + arc(2.5, 3, 2.5, 3, 0, -180)])
    g['K'] = (6.8, [[(0, 0), (0, 10)], [(6.6, 10), (0, 3.4)], [(2.3, 5.8), (6.8, 0)]])
    g['L'] = (5.4, [[(0, 10), (0, 0), (5.4, 0)]])
    g['M'] = (9.0, [[(0, 0), (0, 10), (4.5, 1.2), (9, 10), (9, 0)]])
    g['N'] = (7.6, [[(0, 0), (0, 10), (7.6, 0), (7.6, 10)]])
    g['O'] = (10.0, [arc(5, 5, 5, 5, 0, 360, 72)])
    g['P'] = (6.2, [[(0, 0), (0, 10), (3.4, 10)] + arc(3.4, 7.3, 2.7, 2.7, 90, -90) + [(0, 4.6)]])
    g['Q'] = (10.0, [arc(5, 5, 5, 5, 0, 360, 72), [(6.4, 2.6), (10, -0.6)]])
    g['R'] = (6.6, [[(0, 0), (0, 10), (3.4, 10)] + arc(3.4, 7.3, 2.7, 2.7, 90, -90) + [(0, 4.6)],
                    [(3.2, 4.6), (6.6, 0)]])
    g['S'] = (6.4, [arc(3.2, 7.5, 3.0, 2.5, 28, 270) + arc(3.2, 2.5, 3.2, 2.5, 90, -152)])
    g['T'] = (7.0, [[(0, 10), (7, 10)], [(3.5, 10), (3.5, 0)]])
    g['U'] = (7.0, [[(0, 10), (0, 3.5)] + arc(3.5, 3.5, 3.5, 3.5, 180, 360) + [(7, 10)]])
    g['V'] = (8.0, [[(0, 10), (4, 0), (8, 10)]])
    g['W'] = (11.0, [[(0, 10), (2.75, 0), (5.5, 9), (8.25, 0), (11, 10)]])
    g['X'] = (7.2, [[(0, 10), (7.2, 0)], [(0, 0), (7.2, 10)]])
    g['Y'] = (7.2, [[(0, 10), (3.6, 5), (7.2, 10)], [(3.6, 5), (3.6, 0)]])
    g['Z'] = (6.8, [[(0.2, 10), (6.8, 10), (0, 0), (6.8, 0)]])
    g['0'] = (6.0, [arc(3, 5, 3, 5, 0, 360, 64)])
    g['1'] = (3.0, [[(0.4, 8.0), (3, 10), (3, 0)]])
    g['2'] = (6.0, [arc(3, 7, 3, 3, 155, -30) + [(0, 0), (6.2, 0)]])
    g['3'] = (6.0, [arc(3, 7.5, 2.6, 2.5, 150, -90) + arc(3, 2.6, 3, 2.6, 90, -150)])
    g['4'] = (6.4, [[(4.6, 0), (4.6, 10), (0, 3), (6.4, 3)]])
    g['5'] = (6.0, [[(5.6, 10), (0.9, 10), (0.5, 5.6)] + arc(3, 3.2, 3.1, 3.2, 130, -145)])
    g['6'] = (6.2, [arc(3.1, 3.1, 3.1, 3.1, 0, 360, 48), arc(6.6, 3.2, 6.6, 6.8, 180, 118)])
    g['7'] = (6.0, [[(0, 10), (6, 10), (1.8, 0)]])
    g['8'] = (6.0, [arc(3, 7.6, 2.5, 2.4, 0, 360, 40), arc(3, 2.7, 3, 2.7, 0, 360, 40)])
    g['9'] = (6.2, [arc(3.1, 6.9, 3.1, 3.1, 0, 360, 48), arc(-0.4, 6.8, 6.6, 6.8, 0, -62)])
    g['.'] = (0.0, [[(0, 0)]])
    g[','] = (0.8, [[(0.6, 0.2), (0, -1.6)]])
    g[':'] = (0.0, [[(0, 0)], [(0, 6)]])
    g['-'] = (3.6, [[(0, 4.2), (3.6, 4.2)]])
    g['/'] = (4.4, [[(0, -0.6), (4.4, 10.6)]])
    g['\u00b7'] = (0.0, [[(0, 4.6)]])
    g['\u00a9'] = (10.0, [arc(5, 5, 5, 5, 0, 360, 72), arc(5.1, 5, 2.6, 2.6, 45, 315)])
    g['$'] = (6.0, [arc(3, 7.2, 2.8, 2.1, 20, 270) + arc(3, 3.0, 3, 2.1, 90, -160), [(3, 11), (3, -1)]])
    g[' '] = (3.2, [])
    return g


GLYPHS = _glyphs()
SIDE_BEARING = 2.4


def text_width(text, cap, tracking=0.0):
    s = cap / 10.0
    total = 0.0
    for ch in text:
        adv, _ = GLYPHS[ch]
        total += (adv + SIDE_BEARING) * s + tracking
    return total - SIDE_BEARING * s - tracking


def text_lines(text, x, baseline, cap, tracking=0.0):
    """Polylines of a text in pixel coordinates, starting at x."""
    s = cap / 10.0
    lines = []
    for ch in text:
        adv, strokes = GLYPHS[ch]
        for stroke in strokes:
            lines.append([(x + px * s, baseline - py * s) for px, py in stroke])
        x += (adv + SIDE_BEARING) * s + tracking
    return lines


def draw_text(canvas, text, x, baseline, cap, weight, color, tracking=0.0, align='left', opacity=1.0):
    if align == 'center':
        x -= text_width(text, cap, tracking) / 2.0
    elif align == 'right':
        x -= text_width(text, cap, tracking)
    mask = stroke_mask(canvas.w, canvas.h, text_lines(text, x, baseline, cap, tracking), weight)
    canvas.fill(mask, color, opacity)


# ---- Palette --------------------------------------------------------------------------------

GREEN_TOP = (22, 84, 72)
GREEN_BOTTOM = (10, 44, 40)
GOLD = (214, 168, 62)
MINT = (176, 222, 204)
PAPER = (250, 249, 243)
CHECK = (244, 238, 214)
CHECK_BAND = (196, 222, 206)
INK = (40, 56, 64)
RULE_BLUE = (178, 204, 226)
MARGIN_RED = (214, 104, 96)
WHITE = (255, 255, 255)
NOTICE_TEAL = (24, 92, 80)
NOTICE_GREY = (112, 124, 128)

# ---- The start-up picture ------------------------------------------------------------------


def draw_intro():
    w, h = 291, 162
    c = Canvas(w, h)
    c.fill(full_mask(w, h), vertical_gradient(0, GREEN_TOP, h, GREEN_BOTTOM))

    # Faint ledger ruling across the whole picture.
    rules = [[(0, y + 0.5), (w, y + 0.5)] for y in range(13, h, 13)]
    c.fill(stroke_mask(w, h, rules, 1.0), WHITE, 0.05)

    # A register page lying under the check, tilted, running off the top and right edges.
    page_angle = -4.0
    page_origin = (230.0, 60.0)

    def on_page(points):
        return transform(points, page_angle, page_origin)

    page_mask = polygon_mask(w, h, [on_page(rect(170, -10, 310, 120))])
    c.fill(page_mask.blurred(3).shifted(3, 4), (0, 0, 0), 0.35)
    c.fill(page_mask, PAPER)
    ruled = [on_page([(170, y), (310, y)]) for y in range(8, 120, 9)]
    c.fill(stroke_mask(w, h, ruled, 0.8), RULE_BLUE)
    c.fill(stroke_mask(w, h, [on_page([(x, -10), (x, 120)]) for x in (206, 256)], 0.8), RULE_BLUE)
    c.fill(stroke_mask(w, h, [on_page([(180, -10), (180, 120)])], 1.0), MARGIN_RED, 0.85)
    entries = []
    for row, (desc, amount) in enumerate([(20, 14), (16, 18), (22, 12), (14, 16), (19, 14), (12, 18)]):
        y = 4.5 + 9 * row
        entries.append(on_page([(185, y), (185 + desc, y)]))
        entries.append(on_page([(252 - amount, y), (252, y)]))
    c.fill(stroke_mask(w, h, entries, 1.5), INK, 0.5)

    draw_check(c, 162, 92, 290, 150, -7.0)

    # The name, a gold rule and the line that says what the program is.
    draw_text(c, "TILLORA", 16, 58, 22, 3.5, WHITE, tracking=2.0)
    c.fill(polygon_mask(w, h, [rect(17, 67, 73, 69)]), GOLD)
    draw_text(c, "CHECKBOOK REGISTER", 17, 84, 6.4, 1.15, MINT, tracking=1.6)
    draw_text(c, "FOR WINDOWS", 17, 97, 5.2, 1.0, MINT, tracking=1.4, opacity=0.75)
    draw_checkmark(c, 19, 130, 11)
    return c


def draw_check(c, left, top, right, bottom, angle):
    """A personal check: printed band, payee and amount lines, signature and the
    machine-readable line, drawn straight and then tilted about its centre."""
    w, h = c.w, c.h
    origin = ((left + right) / 2.0, (top + bottom) / 2.0)

    def on_check(points):
        return transform(points, angle, origin)

    body_mask = polygon_mask(w, h, [on_check(rounded_rect(left, top, right, bottom, 3))])
    c.fill(body_mask.blurred(3).shifted(3, 5), (0, 0, 0), 0.45)
    c.fill(body_mask, CHECK)
    band = polygon_mask(w, h, [on_check(rect(left, top + 7, right, top + 17))])
    band.a = [min(a, b) for a, b in zip(band.a, body_mask.a)]
    c.fill(band, CHECK_BAND)
    waves = [on_check([(x, top + 9.5 + 3 * k + 1.1 * math.sin(x / 3.0 + k)) for x in range(left + 1, right, 2)])
             for k in range(3)]
    c.fill(stroke_mask(w, h, waves, 0.6), NOTICE_TEAL, 0.35)

    def small_text(text, x, baseline, cap, weight, color, tracking=0.4):
        lines = [on_check(line) for line in text_lines(text, x, baseline, cap, tracking)]
        c.fill(stroke_mask(w, h, lines, weight), color)

    small_text("VARNHOLTSOFT", right - 40, top + 5, 2.4, 0.55, INK)
    small_text("PAY TO THE", left + 6, top + 27, 2.6, 0.55, INK)
    small_text("ORDER OF", left + 6, top + 30.5, 2.6, 0.55, INK)
    lines = [on_check([(left + 24, top + 31), (right - 50, top + 31)]),
             on_check([(left + 6, top + 42), (right - 14, top + 42)]),
             on_check([(right - 52, top + 52), (right - 6, top + 52)])]
    c.fill(stroke_mask(w, h, lines, 0.9), INK, 0.7)
    box = on_check(rect(right - 45, top + 22, right - 5, top + 33))
    c.fill(stroke_mask(w, h, [box + [box[0]]], 1.0), INK, 0.7)
    small_text("$ 1,250.00", right - 42.5, top + 30.5, 5.0, 0.9, INK, 0.3)
    signature = [on_check([(right - 48 + t * 1.6, top + 49 - 2.4 * math.sin(t * 1.3) - 0.35 * t)
                           for t in range(0, 26)])]
    c.fill(stroke_mask(w, h, signature, 0.9), (30, 60, 120), 0.85)

    micr = []
    x = left + 7.0
    for k, width in enumerate([2, 1, 3, 1, 1, 2, 3, 1, 2, 1, 1, 3, 2, 1, 2, 1, 3, 1]):
        if k in (5, 12):
            x += 4
        micr.append(on_check(rect(x, top + 49, x + width * 0.8, top + 53)))
        x += width * 0.8 + 1.6
    c.fill(polygon_mask(w, h, micr), INK, 0.8)


def draw_checkmark(c, x, y, size):
    """A gold tick in a ring, the register's reconciled mark."""
    ring = stroke_mask(c.w, c.h, [arc(x + size / 2, y, size / 2, size / 2, 0, 360, 48)], 1.1)
    c.fill(ring, GOLD, 0.9)
    tick = [(x + size * 0.25, y + size * 0.02), (x + size * 0.43, y + size * 0.2),
            (x + size * 0.78, y - size * 0.22)]
    c.fill(stroke_mask(c.w, c.h, [tick], 1.6), GOLD)
    draw_text(c, "BALANCED TO THE CENT", x + size + 7, y + 2.6, 5.2, 1.0, MINT, tracking=1.3, opacity=0.75)


# ---- The notice strip ---------------------------------------------------------------------


def draw_copyright():
    w, h = 320, 50
    c = Canvas(w, h, WHITE)
    c.fill(polygon_mask(w, h, [rect(14, 4, 306, 5)]), NOTICE_TEAL)
    c.fill(polygon_mask(w, h, [rect(140, 3, 180, 6)]), GOLD)
    draw_text(c, "COPYRIGHT \u00a9 2026 VARNHOLTSOFT", w / 2, 22, 7.0, 1.2, NOTICE_TEAL, tracking=1.2,
              align='center')
    draw_text(c, "ALL RIGHTS RESERVED.  TILLORA IS A TRADEMARK OF VARNHOLTSOFT.", w / 2, 35, 4.6, 0.9,
              NOTICE_GREY, tracking=0.55, align='center')
    c.fill(polygon_mask(w, h, [rect(14, 44, 306, 45)]), (226, 232, 230))
    return c


# ---- The icon ---------------------------------------------------------------------------------


def draw_icon(size):
    """A green ledger book with a white register page and a gold tick."""
    s = size / 32.0
    c = Canvas(size, size, (0, 0, 0))
    c.alpha = [0.0] * (size * size)
    shape = polygon_mask(size, size, [rounded_rect(1 * s, 1 * s, 31 * s, 31 * s, 5 * s)])
    paint(c, shape, vertical_gradient(0, (30, 110, 94), size, (12, 56, 50)))
    page = polygon_mask(size, size, [rounded_rect(7 * s, 5 * s, 25 * s, 27 * s, 1.5 * s)])
    paint(c, page, PAPER)
    if size >= 24:
        rules = [[(9 * s, y * s), (23 * s, y * s)] for y in (10.5, 14.5, 18.5, 22.5)]
        paint(c, stroke_mask(size, size, rules, 0.9 * s), RULE_BLUE)
        paint(c, stroke_mask(size, size, [[(11 * s, 5 * s), (11 * s, 27 * s)]], 0.8 * s), MARGIN_RED)
    tick = [(12 * s, 17 * s), (15.5 * s, 21 * s), (23 * s, 10.5 * s)]
    paint(c, stroke_mask(size, size, [tick], max(1.6, 3.2 * s)), GOLD)
    return c


def paint(c, mask, color):
    """Paints over a transparent canvas, building up its alpha."""
    shade = color if callable(color) else None
    for i, a in enumerate(mask.a):
        if a <= 0:
            continue
        col = shade(i % c.w + 0.5, i // c.w + 0.5) if shade else color
        old = c.alpha[i]
        new = a + old * (1 - a)
        p = c.px[i]
        for k in range(3):
            p[k] = (col[k] * a + p[k] * old * (1 - a)) / new
        c.alpha[i] = new


# ---- The hand cursor ------------------------------------------------------------------------

HAND = [
    "......BB..........",
    ".....BWWB.........",
    ".....BWWB.........",
    ".....BWWB.........",
    ".....BWWB.........",
    ".....BWWBBB.......",
    ".....BWWBWWBBB....",
    ".....BWWBWWBWWBB..",
    ".....BWWBWWBWWBWWB",
    ".BB..BWWBWWBWWBWWB",
    "BWWB.BWWWWWWWWWWWB",
    "BWWWBBWWWWWWWWWWWB",
    ".BWWWBWWWWWWWWWWWB",
    "..BWWWWWWWWWWWWWWB",
    "..BWWWWWWWWWWWWWWB",
    "...BWWWWWWWWWWWWWB",
    "...BWWWWWWWWWWWWB.",
    "....BWWWWWWWWWWWB.",
    "....BWWWWWWWWWWB..",
    ".....BWWWWWWWWWB..",
    ".....BWWWWWWWWWB..",
    ".....BBBBBBBBBBB..",
]
HAND_HOTSPOT = (6, 0)


def draw_hand():
    c = Canvas(32, 32, (0, 0, 0))
    c.alpha = [0.0] * (32 * 32)
    for y, row in enumerate(HAND):
        for x, ch in enumerate(row):
            if ch in "BW":
                c.px[y * 32 + x] = [0, 0, 0] if ch == 'B' else [255, 255, 255]
                c.alpha[y * 32 + x] = 1.0
    return c


# ---- File formats ---------------------------------------------------------------------------


def bmp_bytes(c):
    """A 24-bit bottom-up BITMAPINFOHEADER bitmap; rows padded to 4 bytes."""
    stride = (c.w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(c.h - 1, -1, -1):
        row = bytearray()
        for x in range(c.w):
            r, g, b = c.rgb(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        pixels += row
    header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header))
    return file_header + header + pixels


def dib_with_mask(c):
    """An icon or cursor image: 32-bit BGRA rows bottom-up, then the 1-bit AND mask."""
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((c.w + 31) // 32) * 4
    for y in range(c.h - 1, -1, -1):
        bits = bytearray(mask_stride)
        for x in range(c.w):
            r, g, b = c.rgb(x, y)
            a = int(round(c.alpha[y * c.w + x] * 255))
            if a == 0:
                r = g = b = 0
                bits[x // 8] |= 0x80 >> (x % 8)
            xor += bytes((b, g, r, a))
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def icon_file_bytes(images, kind, hotspots=None):
    """ICO (kind 1) or CUR (kind 2): directory, then the images one after the other."""
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for n, c in enumerate(images):
        blob = dib_with_mask(c)
        if kind == 1:
            planes, bits = 1, 32
        else:
            planes, bits = hotspots[n]
        out += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, 0, 0, planes, bits, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


def png_bytes(c, scale=1, checker=False):
    raw = bytearray()
    for y in range(c.h * scale):
        raw.append(0)
        for x in range(c.w * scale):
            sx, sy = x // scale, y // scale
            r, g, b = c.rgb(sx, sy)
            a = c.alpha[sy * c.w + sx]
            if checker:
                bg = 200 if ((x // 8) + (y // 8)) % 2 else 235
                r, g, b = (int(v * a + bg * (1 - a)) for v in (r, g, b))
            raw += bytes((r, g, b))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    ihdr = struct.pack(">IIBBBBB", c.w * scale, c.h * scale, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR", help="also write PNG previews into DIR")
    args = parser.parse_args()
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

    intro = draw_intro()
    notice = draw_copyright()
    icons = [draw_icon(n) for n in (16, 32, 48)]
    hand = draw_hand()
    files = {
        "IntroScr.bmp": bmp_bytes(intro),
        "CopyRight.bmp": bmp_bytes(notice),
        "Tillora.ico": icon_file_bytes(icons, 1),
        "Hand.cur": icon_file_bytes([hand], 2, [HAND_HOTSPOT]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        previews = {"IntroScr.png": png_bytes(intro, 3), "CopyRight.png": png_bytes(notice, 3),
                    "Tillora48.png": png_bytes(icons[2], 6, True), "Tillora32.png": png_bytes(icons[1], 8, True),
                    "Tillora16.png": png_bytes(icons[0], 12, True), "Hand.png": png_bytes(hand, 8, True)}
        for name, data in previews.items():
            with open(os.path.join(args.preview, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()

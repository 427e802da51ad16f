#!/usr/bin/env python3
"""Compares the pictures papers.txt took: each paper's start screen, page,
legend and verse sheet must stand on that paper's colours, with the
recitation highlight showing, and no two papers may look alike.
Usage: check_papers.py THEMES_JSON PICTURE_DIR"""
import json
import struct
import sys
import zlib

# Places in the 450 x 800 window (the 750 x 1334 stage at 0.6): a bare corner
# of the page's paper below its text, the bottom bar under its buttons, and
# the legend's panel beside its rule list.
PAPER_AT = (18, 702)
BAR_AT = (225, 795)
SHEET_AT = (30, 640)
# The start screen's field at its top and its foot, and its chief button
# beside its caption.
START_TOP_AT = (225, 1)
START_BOTTOM_AT = (225, 799)
START_BUTTON_AT = (115, 567)


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', f'{path}: not a PNG'
    pos, idat, width, height, kind = 8, b'', 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b'IHDR':
            width, height, depth, kind, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and kind in (2, 6) and interlace == 0, f'{path}: an 8-bit RGB(A) picture expected'
        elif tag == b'IDAT':
            idat += body
        pos += 12 + length
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        prev = line
    return rows


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def near(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def count(rows, colour):
    return sum(1 for row in rows for px in row if near(px, colour, 1))


def main():
    themes = {t['id']: t for t in json.load(open(sys.argv[1]))}
    folder = sys.argv[2]
    problems = []
    pages = {}
    for name, theme in themes.items():
        page = read_png(f'{folder}/page-{name}.png')
        pages[name] = page
        screen = theme['screen']
        checks = [
            ('the page paper', page[PAPER_AT[1]][PAPER_AT[0]], theme['paper']),
            ('the bottom bar', page[BAR_AT[1]][BAR_AT[0]], screen['bar']),
        ]
        legend = read_png(f'{folder}/legend-{name}.png')
        checks.append(('the legend panel', legend[SHEET_AT[1]][SHEET_AT[0]], screen['sheet']))
        sheet = read_png(f'{folder}/sheet-{name}.png')
        checks.append(('the verse sheet', sheet[SHEET_AT[1]][SHEET_AT[0]], screen['sheet']))
        start = read_png(f'{folder}/start-{name}.png')
        checks += [
            ('the start screen at its top', start[START_TOP_AT[1]][START_TOP_AT[0]], screen['startTop']),
            ('the start screen at its foot', start[START_BOTTOM_AT[1]][START_BOTTOM_AT[0]], screen['startBottom']),
            ('the start button', start[START_BUTTON_AT[1]][START_BUTTON_AT[0]], screen['chosen']),
        ]
        for what, seen, wanted in checks:
            if not near(seen, rgb(wanted)):
                problems.append(f'{name}: {what} is {seen}, not {wanted}')
        # The verse heard stands on the highlight, and the text on the page
        # and on the sheet carries this paper's tajweed colours.
        if count(page, rgb(screen['highlight'])) < 2000:
            problems.append(f'{name}: the recitation highlight does not show')
        for where, rows in (('page', page), ('legend', legend)):
            shown = [c for c in theme['rules'].values() if count(rows, rgb(c)) > 0]
            if len(shown) < (3 if where == 'page' else 7):
                problems.append(f'{name}: the {where} shows only {len(shown)} of its tajweed colours')
    names = list(pages)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            same = sum(1 for ra, rb in zip(pages[a], pages[b]) for pa, pb in zip(ra, rb) if near(pa, pb, 8))
            if same > 0.5 * len(pages[a]) * len(pages[a][0]):
                problems.append(f'the {a} and {b} pages look alike ({same} pixels the same)')
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Compares the pictures papers.txt took: each paper's start screen, page,
legend and verse sheet must stand on that paper's colours, with the
recitation highlight showing, and no two papers may look alike. The pictures
papers-screens.txt took on each paper (in a folder named by the paper) must
show that paper's colours where each screen has its own, and no picture on
sepia or night may keep a block of a colour only the day has.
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
# The credits screen's field at its top and its foot.
CREDITS_TOP_AT = (225, 1)
CREDITS_BOTTOM_AT = (225, 799)
# A gap between two tiles of the more-apps strip on the contents.
STRIP_GAP_AT = (101, 650)

# A screen's own colours on the paper in use: the picture papers-screens.txt
# took and the colour that must fill a block of it (a field, a choice chosen,
# the switch that is on, the gold button of the note).
SCREEN_BLOCKS = [
    ('note', 'field'), ('note', 'chosen'), ('search', 'field'), ('gotopage', 'field'),
    ('listening', 'field'), ('listening', 'heading'), ('reciters', 'heading'),
    ('testme', 'heading'), ('testme', 'paper'), ('loop', 'heading'),
]
# Pictures whose typed text must be in the field's ink, inside the field.
TYPED = ['note', 'search']
# Pictures with a text in a colour of the paper's, and that colour.
INKED = [('due', 'alert')]
# The least a solid block of one colour measures, in window pixels: more than
# a border, a text's stroke or a gradient holds.
BLOCK = (12, 6)
# The day's colours every paper shares: the red of Stop, of a delete button
# and of the due count, which is also the day's overdue text.
SHARED = {(0xB3, 0x43, 0x2F)}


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


def blocks(rows):
    """The colours that fill a solid block of BLOCK somewhere in the picture."""
    width, height = BLOCK
    found = set()
    column = [0] * len(rows[0])
    above = [None] * len(rows[0])
    for row in rows:
        run, prev = 0, None
        for x, px in enumerate(row):
            run = run + 1 if px == prev else 1
            prev = px
            wide = run >= width
            column[x] = column[x] + 1 if wide and above[x] == px else (1 if wide else 0)
            above[x] = px if wide else None
            if column[x] >= height:
                found.add(px)
    return found


def inside(rows, colour):
    """The pixels inside the box that bounds every pixel of `colour`."""
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x, px in enumerate(row):
            if px == colour:
                xs.append(x)
                ys.append(y)
    if not xs:
        return []
    return [px for row in rows[min(ys):max(ys) + 1] for px in row[min(xs):max(xs) + 1]]


def check_screens(themes, folder, name, pictures, problems):
    """papers-screens.txt's pictures on paper `name`."""
    theme = themes[name]
    screen = theme['screen']
    for kind in sorted({k for k, _ in SCREEN_BLOCKS + INKED} | set(TYPED) | {'credits', 'contents'}):
        pictures[f'{kind} screen'] = read_png(f'{folder}/{name}/{kind}.png')
    found = {kind: blocks(rows) for kind, rows in pictures.items()}
    for kind, role in SCREEN_BLOCKS:
        wanted = rgb(theme.get(role) or screen[role])
        if not any(near(c, wanted, 1) for c in found[f'{kind} screen']):
            problems.append(f'{name}: the {kind} screen has no block of its {role} {screen.get(role, theme.get(role))}')
    for kind in TYPED:
        ink = rgb(screen['fieldInk'])
        typed = sum(1 for px in inside(pictures[f'{kind} screen'], rgb(screen['field'])) if near(px, ink, 1))
        if typed < 15:
            problems.append(f'{name}: the text typed on the {kind} screen is not in the field ink {screen["fieldInk"]}')
    for kind, role in INKED:
        if count(pictures[f'{kind} screen'], rgb(screen[role])) < 15:
            problems.append(f'{name}: the {kind} screen has no text in its {role} {screen[role]}')
    credits, contents = pictures['credits screen'], pictures['contents screen']
    for what, seen, wanted in [
        ('the credits screen at its top', credits[CREDITS_TOP_AT[1]][CREDITS_TOP_AT[0]], screen['creditsTop']),
        ('the credits screen at its foot', credits[CREDITS_BOTTOM_AT[1]][CREDITS_BOTTOM_AT[0]], screen['creditsBottom']),
    ]:
        if not near(seen, rgb(wanted)):
            problems.append(f'{name}: {what} is {seen}, not {wanted}')
    # The credits' picture of the legend shows the paper's own swatches.
    shown = [c for c in theme['rules'].values() if count(credits, rgb(c)) > 0]
    if len(shown) < 7:
        problems.append(f'{name}: the credits picture shows only {len(shown)} of its tajweed colours')
    gap = contents[STRIP_GAP_AT[1]][STRIP_GAP_AT[0]]
    ends = list(zip(rgb(screen['stripStart']), rgb(screen['stripEnd'])))
    if not all(min(a, b) - 3 <= c <= max(a, b) + 3 for c, (a, b) in zip(gap, ends)):
        problems.append(f'{name}: the more-apps strip is {gap}, not between {screen["stripStart"]} and {screen["stripEnd"]}')
    if name == 'day':
        return
    # A colour of the day's screens that this paper has nowhere, nor near.
    day = themes['day']
    own = [rgb(c) for c in [theme['paper'], theme['text'], *screen.values(), *theme['rules'].values()]]
    day_only = {d for d in (rgb(c) for c in [day['paper'], day['text'], *day['screen'].values()])
                if not any(near(d, o) for o in own)} - SHARED
    for kind, colours in found.items():
        kept = sorted(day_only & colours)
        if kept:
            problems.append(f'{name}: the {kind} keeps the day\'s ' + ', '.join('#%02X%02X%02X' % c for c in kept))


def main():
    themes = {t['id']: t for t in json.load(open(sys.argv[1]))}
    folder = sys.argv[2]
    problems = []
    pages = {}
    for name, theme in themes.items():
        page = read_png(f'{folder}/page-{name}.png')
        pages[name] = page
        pictures = {'page': page}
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
        pictures.update({'legend': legend, 'verse sheet': sheet, 'start screen': start})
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
        check_screens(themes, folder, name, pictures, problems)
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

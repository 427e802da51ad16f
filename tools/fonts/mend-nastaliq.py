#!/usr/bin/python3
"""Writes the app's copy of a Nastaliq font: FONT OUT FAMILY.

Many of the font's cursive joins name an outline point besides their
coordinates, and the point is not where the coordinates are (the outlines
were renumbered after the joins were made). A shaper that asks the font
engine for the point, as Qt's does, joins those letters far from their
neighbours: in "رنگوں" the gaf and the noon before it stand a line above the
waw. Each such join keeps only its coordinates here, which is how the font's
makers drew it and how shapers that ignore the points set it.

The copy gets a family name of its own, so that a system copy of the font
with the faulty joins is never chosen in its place, and its bold face the
weight of a bold face.
"""
import sys

from fontTools.ttLib import TTFont


def anchors(table):
    """Every anchor of a positioning subtable."""
    if table is None:
        return
    if type(table).__name__ == "Anchor":
        yield table
    elif isinstance(table, list):
        for item in table:
            yield from anchors(item)
    elif hasattr(table, "__dict__"):
        for value in vars(table).values():
            if isinstance(value, list) or hasattr(value, "__dict__"):
                yield from anchors(value)


def mend(source, target, family):
    font = TTFont(source, recalcTimestamp=False)
    mended = 0
    for lookup in font["GPOS"].table.LookupList.Lookup:
        for subtable in lookup.SubTable:
            for anchor in anchors(subtable):
                if anchor.Format == 2:
                    anchor.Format = 1
                    del anchor.AnchorPoint
                    mended += 1
    if mended == 0:
        print(f"{source}: no join names an outline point; copied as it is", file=sys.stderr)

    # The bold face calls itself of weight 400, as the regular one does: a
    # font database told both then keeps one of them for either.
    if font["OS/2"].fsSelection & (1 << 5):
        font["OS/2"].usWeightClass = 700

    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
    for record in list(names.names):
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 4:
            record.string = f"{family} {style}" if style != "Regular" else family
        elif record.nameID == 3:
            record.string = f"{postscript}; {names.getDebugName(5) or ''}".strip("; ")
        elif record.nameID == 6:
            record.string = postscript
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: mend-nastaliq.py FONT OUT FAMILY")
    mend(*sys.argv[1:])

#!/usr/bin/python3
"""Builds the nine calculator faces (VORN, VORNBold, ...) from DejaVu Sans Mono.

Usage: make_fonts.py SOURCE_DIR OUT_DIR

SOURCE_DIR holds Debian's fonts-dejavu-core files. Every code 32-255 gets a
glyph at its own Unicode character (codes 127-159: the calculator character
it stands for, listed in src/core/text/calculator_characters.def) and at
U+F000 + code, where symbol fonts are looked up; codes 128-159 also at the
Windows-1252 character of that byte, which is what a browser asks for when it
reads a page written in that character set. Codes 1-31 (the style marks among
them) get a marker of our own at U+F000 + code: their hexadecimal value cut
out of a solid box. The faces are renamed derivatives: the Bitstream Vera
licence lets modified fonts be shipped under names without "Bitstream" or
"Vera"; its copyright notice and licence text are carried over into each
face's name table.
"""

import math
import os
import re
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.misc import sstruct
from fontTools.ttLib.tables.O_S_2f_2 import panoseFormat

UNITS = 2048
CELL = 1233  # DejaVu Sans Mono's advance
ASCENT = 1901
DESCENT = -483
CAP_HEIGHT = 1493
X_HEIGHT = 1120

# The calculator characters at codes 127-159, from the table the program
# shares: each code's Unicode character, None where the face composes it.
CHARACTER_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                               "src", "core", "text", "calculator_characters.def")
TABLE_LINE = re.compile(r'VORN_CALCULATOR_CHARACTER\((\d+), (0x[0-9A-Fa-f]+), "[^"]*"\)')


def read_calculator_chars(path):
    chars = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            found = TABLE_LINE.fullmatch(line.strip())
            if found:
                code = int(found.group(1))
                if code in chars:
                    raise SystemExit("make_fonts: code %d twice in %s" % (code, path))
                chars[code] = int(found.group(2), 16) or None
            elif line.startswith("VORN_CALCULATOR_CHARACTER"):
                raise SystemExit("make_fonts: unreadable line in %s: %s" % (path, line.strip()))
    if sorted(chars) != list(range(127, 160)):
        raise SystemExit("make_fonts: %s does not list codes 127-159 once each" % path)
    return chars


CALCULATOR_CHARS = read_calculator_chars(CHARACTER_TABLE)

# The Windows-1252 characters of bytes 128-159; the five bytes it leaves
# undefined (129, 141, 143, 144, 157) have none.
WINDOWS_1252 = {
    128: 0x20AC, 130: 0x201A, 131: 0x0192, 132: 0x201E, 133: 0x2026, 134: 0x2020,
    135: 0x2021, 136: 0x02C6, 137: 0x2030, 138: 0x0160, 139: 0x2039, 140: 0x0152,
    142: 0x017D, 145: 0x2018, 146: 0x2019, 147: 0x201C, 148: 0x201D, 149: 0x2022,
    150: 0x2013, 151: 0x2014, 152: 0x02DC, 153: 0x2122, 154: 0x0161, 155: 0x203A,
    156: 0x0153, 158: 0x017E, 159: 0x0178,
}

# The control codes shown as markers: the style marks and the other bytes
# below the blank that a document may hold.
MARKER_CODES = range(1, 32)
MARKER_BOX = (50, -330, CELL - 50, 1750)  # inside the cell, clear of its edges
MARKER_DIGIT = 0.46  # the size of the hexadecimal digits in the box

SMALL = 0.6  # the exponent and index size
SLANT = math.tan(math.radians(12))
UNDERLINE = (DESCENT, DESCENT + 150)  # a bar along the bottom of the cell


def code_unicode(code):
    """The Unicode character a code stands for, None when it has none."""
    if code in CALCULATOR_CHARS:
        return CALCULATOR_CHARS[code]
    return code  # printable ASCII, and 0xA0-0xFF read as Latin-1


class Source:
    """One weight of the source fonts: the mono face and the proportional one
    for the characters the mono face lacks."""

    def __init__(self, folder, bold):
        suffix = "-Bold" if bold else ""
        self.mono = TTFont(os.path.join(folder, "DejaVuSansMono%s.ttf" % suffix))
        self.sans = TTFont(os.path.join(folder, "DejaVuSans%s.ttf" % suffix))
        self.mono_glyphs = self.mono.getGlyphSet()
        self.sans_glyphs = self.sans.getGlyphSet()
        self.mono_cmap = self.mono.getBestCmap()
        self.sans_cmap = self.sans.getBestCmap()

    def _record(self, glyphs, name):
        pen = DecomposingRecordingPen(glyphs)
        glyphs[name].draw(pen)
        return pen.value

    def outline(self, code):
        """The outline of a code as recorded pen operations, in a cell of
        CELL units."""
        char = code_unicode(code)
        if char is None:
            return self._x_bar()
        if char in self.mono_cmap:
            return self._record(self.mono_glyphs, self.mono_cmap[char])
        if char in self.sans_cmap:
            return fit_to_cell(self._record(self.sans_glyphs, self.sans_cmap[char]))
        raise SystemExit("make_fonts: no source glyph for code %d (U+%04X)" % (code, char))

    def marker(self, code):
        """A control code as a solid box with its two hexadecimal digits
        cut out, unlike any letter, so that a style mark shows where it is."""
        x0, y0, x1, y1 = MARKER_BOX
        ops = rectangle(x0, y0, x1, y1, True)
        digits = "%02X" % code
        step = CELL * MARKER_DIGIT
        left = (CELL - step * len(digits)) / 2
        raise_by = (y0 + y1) / 2 - MARKER_DIGIT * CAP_HEIGHT / 2
        for i, digit in enumerate(digits):
            outline = self._record(self.mono_glyphs, self.mono_cmap[ord(digit)])
            placed = transformed(outline, (MARKER_DIGIT, 0, 0, MARKER_DIGIT,
                                           left + i * step, raise_by))
            # Reversed, the digit's contours cut it out of the box.
            cut = RecordingPen()
            replay(placed, ReverseContourPen(cut))
            ops += cut.value
        return ops

    def notdef(self):
        return self._record(self.mono_glyphs, ".notdef")

    def _x_bar(self):
        x = self._record(self.mono_glyphs, self.mono_cmap[ord("x")])
        macron = self._record(self.mono_glyphs, self.mono_cmap[0xAF])
        # Lower the macron to sit just over the x, so the pair reads as one sign.
        _, y_min, _, _ = bounds(macron)
        return x + transformed(macron, (1, 0, 0, 1, 0, X_HEIGHT + 170 - y_min))


def bounds(ops):
    pen = BoundsPen(None)
    replay(ops, pen)
    return pen.bounds


def replay(ops, pen):
    for operator, operands in ops:
        getattr(pen, operator)(*operands)


def transformed(ops, matrix):
    out = RecordingPen()
    replay(ops, TransformPen(out, matrix))
    return out.value


def fit_to_cell(ops):
    """Scales a wider glyph down to the cell and centres it, baseline kept."""
    x_min, _, x_max, _ = bounds(ops)
    room = CELL - 2 * 90
    scale = min(1.0, room / (x_max - x_min))
    dx = (CELL - scale * (x_max - x_min)) / 2 - scale * x_min
    return transformed(ops, (scale, 0, 0, scale, dx, 0))


def rectangle(x0, y0, x1, y1, clockwise):
    """A closed box contour. TrueType fills clockwise contours; a
    counter-clockwise one around a glyph cuts the glyph out of it."""
    corners = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    if not clockwise:
        corners.reverse()
    ops = [("moveTo", (corners[0],))]
    ops += [("lineTo", (p,)) for p in corners[1:]]
    ops.append(("closePath", ()))
    return ops


# Each face: (family, bold source, outline transform, width factor, extra
# contours for a cell of the given advance).
def slant(direction):
    # Slanted about the middle of the x-height, so the glyph stays in its cell.
    t = direction * SLANT
    return (1, 0, t, 1, -t * X_HEIGHT / 2, 0)


def small(raise_by):
    return (SMALL, 0, 0, SMALL, (1 - SMALL) * CELL / 2, raise_by)


IDENTITY = (1, 0, 0, 1, 0, 0)
FACES = [
    ("VORN", False, IDENTITY, 1, None),
    ("VORNBold", True, IDENTITY, 1, None),
    ("VORNItalicRight", False, slant(1), 1, None),
    ("VORNItalicLeft", False, slant(-1), 1, None),
    ("VORNUnderline", False, IDENTITY, 1,
     lambda width: rectangle(0, UNDERLINE[0], width, UNDERLINE[1], True)),
    ("VORNInverse", False, IDENTITY, 1,
     lambda width: rectangle(0, DESCENT, width, ASCENT, False)),
    ("VORNDouble", False, (2, 0, 0, 1, 0, 0), 2, None),
    # Raised so the small capitals end at the capitals' height.
    ("VORNExponent", False, small((1 - SMALL) * CAP_HEIGHT), 1, None),
    ("VORNIndice", False, small(-300), 1, None),
]


def monospaced_panose():
    panose = dict.fromkeys(sstruct.getformat(panoseFormat)[1], 0)
    panose["bFamilyType"] = 2  # Latin text
    panose["bProportion"] = 9  # monospaced
    return panose


def glyph_name(code):
    return "vorn%03d" % code


def build_face(family, source, matrix, width_factor, extra, out_dir):
    width = CELL * width_factor
    outlines = {".notdef": source.notdef()}
    cmap = {}
    for code in MARKER_CODES:
        name = glyph_name(code)
        outlines[name] = source.marker(code)
        cmap[0xF000 + code] = name
    for code in range(32, 256):
        name = glyph_name(code)
        outlines[name] = source.outline(code)
        cmap[0xF000 + code] = name
        char = code_unicode(code)
        if char is not None:
            cmap[char] = name
        if code in WINDOWS_1252:
            cmap[WINDOWS_1252[code]] = name

    glyphs = {}
    for name, ops in outlines.items():
        pen = TTGlyphPen(None)
        replay(ops, TransformPen(pen, matrix))
        if extra is not None:
            replay(extra(width), pen)
        glyphs[name] = pen.glyph()

    order = list(outlines)
    fb = FontBuilder(UNITS, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (width, g.xMin if g.numberOfContours else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT, lineGap=0)

    mono_names = source.mono["name"]
    copyright_text = mono_names.getDebugName(0).strip()
    licence = mono_names.getDebugName(13)
    licence_url = mono_names.getDebugName(14)
    version = mono_names.getDebugName(5)
    fb.setupNameTable({
        "copyright": copyright_text,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family + " " + version,
        "fullName": family,
        "version": "Version 1.0 (from DejaVu Sans Mono %s)" % version.replace("Version ", ""),
        "psName": family,
        "description": "Calculator character faces for VORN, generated from DejaVu Sans Mono "
                       "(a Bitstream Vera derivative) under another name, as its licence allows.",
        "licenseDescription": licence,
        "licenseInfoURL": licence_url,
    }, mac=False)
    fb.setupOS2(
        version=4, usWeightClass=400, achVendID="VORN",
        xAvgCharWidth=width, fsSelection=0x40 | 0x80,  # regular, use the typo metrics
        sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
        usWinAscent=ASCENT, usWinDescent=-DESCENT,
        sxHeight=X_HEIGHT, sCapHeight=CAP_HEIGHT,
        ulCodePageRange1=1,  # Latin 1
        panose=monospaced_panose(),
    )
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    fb.setupPost(isFixedPitch=1, underlinePosition=-40, underlineThickness=90)
    # A fixed date keeps the build reproducible.
    stamp = 0x00000000E0000000
    fb.updateHead(created=stamp, modified=stamp, fontRevision=1.0)
    fb.font.recalcTimestamp = False

    path = os.path.join(out_dir, family + ".ttf")
    partial = path + ".part"
    fb.save(partial)
    os.replace(partial, path)


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    source_dir, out_dir = argv[1], argv[2]
    os.makedirs(out_dir, exist_ok=True)
    sources = {False: Source(source_dir, False), True: Source(source_dir, True)}
    for family, bold, matrix, width_factor, extra in FACES:
        build_face(family, sources[bold], matrix, width_factor, extra, out_dir)


if __name__ == "__main__":
    main(sys.argv)

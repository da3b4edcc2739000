#!/usr/bin/env python3
"""The card sheet of the paired benchmarks: ten 91 x 55 mm cards on an A4
sheet, each with two texts (name, title), an EAN-13 and a QR code, as
  cards.svg      the VARDA template (drawn as Inkscape writes it)
  cards.glabels  the same sheet for glabels-3-batch
and, with --records N --out FILE, a data file of N members (UTF-8, CR LF).
Run it from any folder; without arguments it writes the two sheets beside
itself."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "examples"))
from inkscape_page import page  # noqa: E402

COLUMNS, ROWS, W, H = 2, 5, 91, 55
LEFT, TOP = (210 - COLUMNS * W) / 2, (297 - ROWS * H) / 2
# Where each part sits on a card, in millimetres from its top left corner.
NAME = (7, 12)
TITLE = (7, 19)
EAN = (7, 27, 42, 22)   # x, y, width, height
QR = (62, 20, 24, 24)


def area(n, key, box):
    x, y, w, h = box
    return f'''    <rect
       x="{x}"
       y="{y}"
       width="{w}"
       height="{h}"
       id="{key}area{n}" />
'''


def text(n, key, style, x, y, body, shape=False):
    inside = f";white-space:pre;shape-inside:url(#{key}area{n})" if shape else ""
    role = '' if shape else '\n           sodipodi:role="line"'
    return f'''      <text
         xml:space="preserve"
         style="{style}{inside}"
         x="{x}"
         y="{y}"
         id="{key}{n}"><tspan{role}
           id="{key}line{n}"
           x="{x}"
           y="{y}">{body}</tspan></text>
'''


def card(n, col, row):
    tx, ty = LEFT + col * W, TOP + row * H
    font = "line-height:1.25;font-family:'DejaVu Sans';fill:#000000"
    return f'''    <g
       id="card{n}"
       inkscape:label="Card {n}"
       transform="translate({tx:g},{ty:g})">
{text(n, "name", "font-size:4.9px;font-weight:bold;" + font, *NAME, "&lt;!--Name--&gt;")}\
{text(n, "title", "font-size:3.5px;" + font, *TITLE, "&lt;!--Title--&gt;")}\
{text(n, "ean", "font-size:2px;" + font, EAN[0], EAN[1] + 2,
      "&lt;!--varda:barcode TYPE=JAN_LONG DATA=[Ean]--&gt;", shape=True)}\
{text(n, "qr", "font-size:2px;" + font, QR[0], QR[1] + 2,
      "&lt;!--varda:barcode TYPE=QRCODE SHOWHRTEXT=FALSE CELLSIZE=0.8 DATA=[Url]--&gt;", shape=True)}\
    </g>
'''


def svg():
    defs = "".join(area(n, "ean", EAN) + area(n, "qr", QR) for n in range(1, COLUMNS * ROWS + 1))
    cards = "".join(card(r * COLUMNS + c + 1, c, r) for r in range(ROWS) for c in range(COLUMNS))
    return page("cards.svg", "Cards", defs, cards)


def glabels(data):
    """The same sheet for gLabels 3: its own template of ten cards, the
    objects of one card, and the data file merged by column title."""
    mm = lambda v: f"{v}mm"  # noqa: E731
    return f'''<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="VARDA" part="bench-cards" size="A4" description="Cards, 10 a sheet">
    <Meta category="business-card"/>
    <Label-rectangle id="0" width="{mm(W)}" height="{mm(H)}" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="0mm"/>
      <Layout nx="{COLUMNS}" ny="{ROWS}" x0="{mm(LEFT)}" y0="{mm(TOP)}" dx="{mm(W)}" dy="{mm(H)}"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="{mm(NAME[0])}" y="{mm(NAME[1] - 4.5)}" w="70mm" h="6mm" justify="Left" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="DejaVu Sans" font_size="13.9" font_weight="Bold" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="Name"/></Span>
    </Object-text>
    <Object-text x="{mm(TITLE[0])}" y="{mm(TITLE[1] - 3.2)}" w="70mm" h="5mm" justify="Left" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="DejaVu Sans" font_size="9.9" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="Title"/></Span>
    </Object-text>
    <Object-barcode x="{mm(EAN[0])}" y="{mm(EAN[1])}" w="{mm(EAN[2])}" h="{mm(EAN[3])}" backend="gnu-barcode" style="EAN-13" text="True" checksum="True" color="0x000000ff" field="Ean" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-barcode x="{mm(QR[0])}" y="{mm(QR[1])}" w="{mm(QR[2])}" h="{mm(QR[3])}" backend="libqrencode" style="IEC18004" text="False" checksum="True" color="0x000000ff" field="Url" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="{data}"/>
</Glabels-document>
'''


def ean13(n):
    """A valid EAN-13 of a 12-digit number: the check digit appended."""
    digits = f"{n:012d}"
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(digits))
    return digits + str((10 - total % 10) % 10)


FIRST = ["Alice", "Bruno", "Chen", "Dana", "Emil", "Fatima", "George", "Hana", "Ivan", "Julia"]
LAST = ["Martin", "Costa", "Wei", "O'Neil", "Novak", "Zahra", "Hill", "Sato", "Petrov", "Berg"]
TITLES = ["Sales Director", "Designer", "Engineer", "Press Officer", "Managing Director",
          "Editor", "Production Manager", "Administration", "Art Director", "Sales"]


def data(n, out):
    lines = ["Name,Title,Ean,Url"]
    for i in range(1, n + 1):
        name = f"{FIRST[i % 10]} {LAST[(i // 10) % 10]}"
        lines.append(f"{name},{TITLES[(i * 7) % 10]},{ean13(490000000000 + i)},"
                     f"https://example.com/m/{i:06d}")
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--records", type=int)
    ap.add_argument("--out")
    ap.add_argument("--glabels", help="write cards.glabels merging this data file to --out")
    a = ap.parse_args()
    if a.records:
        data(a.records, a.out)
    elif a.glabels:
        with open(a.out, "w", encoding="utf-8") as f:
            f.write(glabels(a.glabels))
    else:
        with open(os.path.join(HERE, "cards.svg"), "w", encoding="utf-8") as f:
            f.write(svg())

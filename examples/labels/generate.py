#!/usr/bin/env python3
"""Writes the address-label example, paginated by keys: labels.svg and
labels-en.svg (an A4 sheet of 21 labels of 70 x 42.3 mm, drawn as Inkscape
writes them; each label's key tag <!--Code=Annn--> picks its record) and
addresses.csv / addresses-en.csv (Shift-JIS, records in any order). Run it
from any folder."""
import os
import sys
import random

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from inkscape_page import page  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS, ROWS, W, H = 3, 7, 70, 42.3
TOP = (297 - ROWS * H) / 2


def label(n, col, row, japanese):
    tx, ty = col * W, TOP + row * H
    font = "line-height:1.25;font-family:'IPAGothic';fill:#1a1a1a"
    zip_prefix = "〒" if japanese else ""
    honorific = " 様" if japanese else ""
    return f'''    <g
       id="label{n}"
       inkscape:label="Label {n}"
       transform="translate({tx:g},{ty:g})">
      <rect
         style="fill:#ffffff;stroke:#cccccc;stroke-width:0.2"
         id="labelback{n}"
         width="{W}"
         height="{H}"
         x="0"
         y="0" />
      <text
         xml:space="preserve"
         style="font-size:2.2px;{font};fill:#888888"
         x="52"
         y="6"
         id="key{n}"><tspan
           sodipodi:role="line"
           id="keyline{n}"
           x="52"
           y="6">&lt;!--Code=A{n:03d}--&gt;</tspan></text>
      <text
         xml:space="preserve"
         style="font-size:3.2px;{font}"
         x="6"
         y="8"
         id="zip{n}"><tspan
           sodipodi:role="line"
           id="zipline{n}"
           x="6"
           y="8">{zip_prefix}&lt;!--Zip--&gt;</tspan></text>
      <text
         xml:space="preserve"
         style="font-size:3.4px;{font};white-space:pre;shape-inside:url(#addressarea{n})"
         id="address{n}"><tspan
           id="addressline{n}"
           x="6"
           y="15">&lt;!--Address--&gt;</tspan></text>
      <text
         xml:space="preserve"
         style="font-size:4.6px;font-weight:bold;{font}"
         x="12"
         y="36"
         id="name{n}"><tspan
           sodipodi:role="line"
           id="nameline{n}"
           x="12"
           y="36">&lt;!--Name--&gt;{honorific}</tspan></text>
    </g>
'''


def svg(name, japanese):
    defs = "".join(f'''    <rect
       x="6"
       y="12"
       width="58"
       height="14"
       id="addressarea{n}" />
''' for n in range(1, COLUMNS * ROWS + 1))
    labels = "".join(label(r * COLUMNS + c + 1, c, r, japanese)
                     for r in range(ROWS) for c in range(COLUMNS))
    return page(name, "Labels", defs, labels)


JA_NAMES = ["山田 太郎", "佐藤 花子", "鈴木 一郎", "高橋 美咲", "田中 健", "伊藤 さくら", "渡辺 翔",
            "中村 優子", "小林 大輔", "加藤 恵", "吉田 拓海", "山本 彩", "松本 誠", "井上 真由美",
            "木村 亮", "林 紀子", "清水 浩", "山崎 愛", "森 隆", "池田 葵", "橋本 剛", "阿部 舞",
            "石川 蓮"]
JA_PLACES = ["東京都千代田区丸の内", "大阪府大阪市北区梅田", "愛知県名古屋市中区栄",
             "福岡県福岡市博多区博多駅前", "北海道札幌市中央区北一条西", "京都府京都市下京区四条通"]
EN_NAMES = ["Alice Martin", "Bruno Costa", "Chen Wei", "Dana O'Neil", "Emil Novak",
            "Fatima Zahra", "George Hill", "Hana Sato", "Ivan Petrov", "Julia Berg",
            "Kofi Mensah", "Lena Vogel", "Marco Rossi", "Nina Hansen", "Omar Haddad",
            "Paula Silva", "Quinn Taylor", "Rosa Diaz", "Sven Larsen", "Tara Singh",
            "Uma Patel", "Victor Hugo", "Wen Li"]
EN_PLACES = ["Harbour Street, Bristol", "King Street, Manchester", "High Street, Oxford",
             "Queen Street, Cardiff", "Princes Street, Edinburgh", "Castle Street, York"]


def csv(name, names, places, japanese):
    rows = []
    # Two more records than labels: the codes the sheet does not hold stay unused.
    for i, person in enumerate(names, 1):
        zip_code = f"{100 + i * 7:03d}-{1000 + i * 37:04d}" if japanese else f"BS{i} {i}AB"
        place = f"{places[i % len(places)]}{i}-{i + 2}" if japanese else \
            f"{i * 3} {places[i % len(places)]}"
        rows.append(f'A{i:03d},{zip_code},"{place}",{person}')
    random.Random(8).shuffle(rows)
    text = "Code,Zip,Address,Name\r\n" + "\r\n".join(rows) + "\r\n"
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.encode("cp932"))


if __name__ == "__main__":
    for name, japanese in (("labels.svg", True), ("labels-en.svg", False)):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write(svg(name, japanese))
    csv("addresses.csv", JA_NAMES, JA_PLACES, True)
    csv("addresses-en.csv", EN_NAMES, EN_PLACES, False)

#!/usr/bin/env python3
"""Writes the business-card example: cards.svg (an A4 sheet of ten 91 x 55 mm
cards, drawn as Inkscape writes them), members.csv (Japanese, Shift-JIS),
members-en.csv (English) and the photos (with rsvg-convert).
Run it from any folder."""
import os
import sys
import subprocess

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from inkscape_page import page  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS, ROWS, W, H = 2, 5, 91, 55
LEFT, TOP = (210 - COLUMNS * W) / 2, (297 - ROWS * H) / 2


def area(n, key, x, y, w, h):
    return f'''    <rect
       x="{x}"
       y="{y}"
       width="{w}"
       height="{h}"
       id="{key}area{n}" />
'''


def text(n, key, style, x, y, body, shape=None):
    inside = f";white-space:pre;shape-inside:url(#{key}area{n})" if shape else ""
    role = '' if shape else '\n           sodipodi:role="line"'
    pos = '' if shape else f'\n         x="{x}"\n         y="{y}"'
    return f'''      <text
         xml:space="preserve"
         style="{style}{inside}"{pos}
         id="{key}{n}"><tspan{role}
           id="{key}line{n}"
           x="{x}"
           y="{y}">{body}</tspan></text>
'''


def card(n, col, row):
    tx, ty = LEFT + col * W, TOP + row * H
    font = "line-height:1.25;font-family:'IPAGothic';fill:#1a1a1a"
    return f'''    <g
       id="card{n}"
       inkscape:label="Card {n}"
       transform="translate({tx:g},{ty:g})">
      <rect
         style="fill:#ffffff;stroke:#999999;stroke-width:0.2"
         id="cardback{n}"
         width="{W}"
         height="{H}"
         x="0"
         y="0" />
      <rect
         style="fill:#2a4d8f;stroke:none"
         id="band{n}"
         width="3"
         height="{H}"
         x="0"
         y="0" />
{text(n, "name", "font-size:5.2px;font-weight:bold;" + font, 7, 12, "&lt;!--Name--&gt;")}\
{text(n, "title", "font-size:3px;" + font, 7, 17.5, "&lt;!--Title--&gt;")}\
{text(n, "company", "font-size:3.4px;font-weight:bold;" + font, 7, 27, "&lt;!--Company--&gt;")}\
{text(n, "address", "font-size:2.6px;" + font, 7, 34, "&lt;!--Address--&gt;", shape=True)}\
{text(n, "photo", "font-size:2px;" + font, 62, 8, "&lt;!--varda:image=[Path]--&gt;", shape=True)}\
{text(n, "qr", "font-size:1.6px;" + font, 68, 37, "&lt;!--varda:barcode TYPE=QRCODE DATA=[Url]--&gt;", shape=True)}\
    </g>
'''


def svg():
    defs = "".join(area(n, "address", 7, 31, 52, 16) + area(n, "photo", 62, 5, 24, 30) +
                   area(n, "qr", 68, 36, 15, 15) for n in range(1, COLUMNS * ROWS + 1))
    cards = "".join(card(r * COLUMNS + c + 1, c, r) for r in range(ROWS) for c in range(COLUMNS))
    return page("cards.svg", "Cards", defs, cards)


JA = [
    ("山田 太郎", "営業部 部長", "株式会社ヴァルダ", "東京都千代田区丸の内1-1-1"),
    ("佐藤 花子", "デザイン室 主任", "株式会社ヴァルダ", "大阪府大阪市北区梅田2-2-2"),
    ("鈴木 一郎", "開発部", "ヴァルダ印刷株式会社", "愛知県名古屋市中区栄3-3-3"),
    ("高橋 美咲", "広報", "株式会社ヴァルダ", "福岡県福岡市博多区博多駅前4-4"),
    ("田中 健", "代表取締役", "田中デザイン事務所", "北海道札幌市中央区北一条西5"),
    ("伊藤 さくら", "編集長", "月刊ヴァルダ", "京都府京都市下京区四条通6-6"),
    ("渡辺 翔", "エンジニア", "ヴァルダ印刷株式会社", "宮城県仙台市青葉区中央7-7"),
    ("中村 優子", "営業部", "株式会社ヴァルダ", "広島県広島市中区紙屋町8-8"),
    ("小林 大輔", "制作部 課長", "小林製版所", "神奈川県横浜市西区みなとみらい9"),
    ("加藤 恵", "総務部", "株式会社ヴァルダ", "兵庫県神戸市中央区三宮町10-1"),
    ("吉田 拓海", "アートディレクター", "吉田スタジオ", "沖縄県那覇市久茂地11-2"),
    ("山本 彩", "", "株式会社ヴァルダ", "新潟県新潟市中央区万代12-3"),
]
EN = [
    ("Alice Martin", "Sales Director", "Varda Ltd.", "1 Harbour Street, Bristol"),
    ("Bruno Costa", "Designer", "Varda Ltd.", "22 Rua Augusta, Lisbon"),
    ("Chen Wei", "Engineer", "Varda Print Co.", "3 Queen's Road, Hong Kong"),
    ("Dana O'Neil", "Press Officer", "Varda Ltd.", "40 Grafton Street, Dublin"),
    ("Emil Novak", "Managing Director", "Novak Design", "5 Karlova, Prague"),
    ("Fatima Zahra", "Editor", "Varda Monthly", "60 Rue de Rivoli, Paris"),
    ("George Hill", "Engineer", "Varda Print Co.", "7 King Street, Manchester"),
    ("Hana Sato", "Sales", "Varda Ltd.", "8 Market Square, Leeds"),
    ("Ivan Petrov", "Production Manager", "Petrov Repro", "9 Nevsky Prospect, St Petersburg"),
    ("Julia Berg", "Administration", "Varda Ltd.", "10 Drottninggatan, Stockholm"),
    ("Kofi Mensah", "Art Director", "Mensah Studio", "11 Oxford Street, Accra"),
    ("Lena Vogel", "", "Varda Ltd.", "12 Unter den Linden, Berlin"),
]


def csv(rows, name, encoding):
    lines = ["Name,Title,Company,Address,varda:image,Url"]
    for i, (n, t, c, a) in enumerate(rows, 1):
        photo = f"photos/photo{(i - 1) % 4 + 1}.png"
        lines.append(f'{n},{t},{c},"{a}",{photo},https://example.com/m/{i:04d}')
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode(encoding))


def photos():
    """A head-and-shoulders silhouette on a gradient, drawn by rsvg-convert."""
    colours = [("#8fb3d9", "#27466e"), ("#d9a78f", "#6e3a27"), ("#9fd98f", "#2f6e27"),
               ("#c9a0dc", "#4f2a6e")]
    for i, (a, b) in enumerate(colours, 1):
        picture = f'''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="120">
<defs><linearGradient id="g" x2="0" y2="1"><stop offset="0" stop-color="{a}"/>
<stop offset="1" stop-color="{b}"/></linearGradient></defs>
<rect width="96" height="120" fill="url(#g)"/>
<g fill="#ffffff" fill-opacity="0.6"><circle cx="48" cy="45" r="22"/>
<ellipse cx="48" cy="122" rx="38" ry="40"/></g></svg>'''
        out = os.path.join(HERE, "photos", f"photo{i}.png")
        subprocess.run(["rsvg-convert", "-o", out], input=picture.encode(), check=True)


if __name__ == "__main__":
    with open(os.path.join(HERE, "cards.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    csv(JA, "members.csv", "cp932")
    csv(EN, "members-en.csv", "cp932")
    photos()

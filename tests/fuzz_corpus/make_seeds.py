#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets, one folder a target, from the
examples, the test fixtures and a composed document (its SVG and the
snapshot hex of its "QVTag" values). Run from the source tree after a build:

    python3 tests/fuzz_corpus/make_seeds.py build

The folders are kept in the repository; bench/fuzz.sh starts from them."""
import hashlib
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "tests" / "fuzz_corpus"


def put(target, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    folder = OUT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def files(*patterns):
    for p in patterns:
        yield from sorted(ROOT.glob(p))


def composed(build):
    """A composed card (SVG text), or None without a build."""
    varda = pathlib.Path(build) / "bin" / "varda"
    if not varda.exists():
        return None
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "c.svg"
        subprocess.run([str(varda), "compose", str(ROOT / "examples/templates/card.svg"),
                        "--data", str(ROOT / "examples/cards/members-en.csv"), "--record", "1",
                        "--at", "100,100", "-o", str(out)], check=True)
        return out.read_text(encoding="utf-8")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    csvs = list(files("examples/*/*.csv", "tests/compose/fixtures/*.csv"))
    svgs = list(files("examples/*/*.svg", "tests/compose/fixtures/*.svg",
                      "tests/document/fixtures/*.svg"))
    doc = composed(build)

    for f in csvs:
        put("fuzz_csv_reader", f.read_bytes())
        put("engine_csv_list_fuzz", f.read_bytes())
    put("fuzz_csv_reader", b'"He said ""hi""",x\r\n"one\ntwo",x\r\nabcd"e"\n')
    put("engine_csv_list_fuzz", b'Code,Name\r\nA1,"x,y"\r\n\r\nA2,z\r\n')

    for s in svgs:
        put("svg_reader_fuzz", s.read_bytes())
    if doc:
        put("svg_reader_fuzz", doc)

    # The tags of the templates' text frames, one frame a seed.
    tags = set()
    for s in svgs:
        tags.update(re.findall(r"&lt;!--.*?--&gt;", s.read_text(encoding="utf-8", errors="replace")))
    frames = [t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"') for t in sorted(tags)]
    frames += ["Dear <!--Name-->, <!--Title--> / <!--Company-->",
               "<!--varda:barcode TYPE=QRCODE ECCLEVEL=M VERSION=AUTO ENCODEMODE=AUTO "
               "SHOWHRTEXT=TRUE CELLSIZE=0.5 DATA=[Url]-->",
               "<!--varda:barcode TYPE=JAN_LONG TOJI=RIGHT ELEMENTSIZE=1 DATA=[Zip] "
               "SHOWHRTEXT=TRUE CHECKDIGIT=TRUE TRUNCHEIGHT=5-->",
               "<!--varda:image=photos/logo.png--><!--qvxmp:image-->"]
    for t in frames:
        put("engine_tag_text_fuzz", t)
        for option in (0, 1, 7, 255):
            put("fuzz_text_units", bytes([option]) + t.encode("utf-8"))

    # Snapshot hex of the composed frames, as the text itself (first byte odd),
    # and a few patch lists over the valid snapshot (first byte even).
    if doc:
        for hexvalue in sorted(set(re.findall(r"QVTag string ([0-9A-Fa-f]{16,})", doc)))[:12]:
            put("engine_decode_fuzz", b"\x01" + hexvalue.encode())
    put("engine_decode_fuzz", b"\x00" + bytes([4, 0, 0xFF, 12, 0, 2]))
    put("engine_decode_fuzz", b"\x00" + bytes([40, 0, 0x7F, 3]))

    prefs = ['language = ENGLISH\r\ntextOnly = 0\r\noverflowProcess = "1"\r\n'
             'directionOfLayout = "2"\r\nstartingPositionFromCSVFile = "0"\r\n',
             "language = JAPANESE\r\n", 'tagFile = "/tmp/tags.csv"\r\ncolumn = 3\r\n']
    for p in prefs:
        put("fuzz_prefs_reader", p)

    scripts = ["[GENERAL]\r\nLANGUAGE=ENGLISH\r\nINSTALLSET1=Minimal,SI,-2,0\r\n"
               "INSTALLMODE0=Mode zero\r\nOPTION3=Option three, 1500\r\n"
               'INSTALLDIR="Apps:My, App"\r\nSEARCHKEY=ART5,APPL\r\nCOVERPAGE=TRUE\r\n',
               "[GENERAL]\nLANGUAGE=JAPANESE\nINSTALLSET1=a,CI\n[INSTALL-SCRIPT]\n"
               "MKDIR a\nMKDIR b 2\nCOPY a b\n"]
    for s in scripts:
        put("installer_script_fuzz", s)

    # Barcode data: the first byte picks the symbology.
    for i, data in enumerate(["4901234567894", "ABC-123", "https://example.com/m/1",
                              "(01)04912345123459(10)ABC", "12345", "山田太郎"]):
        for pick in (i, i + 7, i + 20):
            put("codes_data_fuzz", bytes([pick]) + data.encode("utf-8"))

    # Layout: kind, orientation, anchor, path points, size, scale, tracking,
    # font, kinsoku, justification, indent, then UTF-16 text.
    for kind, points, size, text in [(0, 0, 12.0, "Hello world"),
                                     (1, 4, 9.5, "山田太郎、株式会社。長い行を折り返す"),
                                     (2, 3, 20.0, "on a path")]:
        head = struct.pack("<BBff", kind, kind % 2, 10.0, 20.0) + bytes([points])
        for k in range(points):
            head += struct.pack("<ff", [0, 200, 200, 0][k % 4], [0, 0, 100, 100][k % 4])
        head += struct.pack("<ff", size, 100.0) + bytes([0, 0, kind % 2, kind % 2, kind])
        head += struct.pack("<f", 0.0)
        put("fuzz_text_layout", head + text.encode("utf-16-le"))


if __name__ == "__main__":
    main()

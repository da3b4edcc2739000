// Codes composed on the host, drawn by the companion plug-ins, rendered as
// the PDF and PNG writers draw them and read back by zxing-cpp: each must
// hold exactly the record's value.
#include "code_reader.h"
#include "compose_host.h"
#include "cp932.h"
#include "merge_engine/image_tag.h"

namespace compose_test {
namespace {

// As Inkscape 1.x saves a template: a layer, tags in point text.
constexpr const char* kTemplate =
    R"svg(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<svg width="600" height="400" viewBox="0 0 600 400" version="1.1" id="svg1"
   xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
   xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
   xmlns="http://www.w3.org/2000/svg" xmlns:svg="http://www.w3.org/2000/svg">
  <sodipodi:namedview id="namedview1" inkscape:document-units="pt"/>
  <g inkscape:label="Layer 1" inkscape:groupmode="layer" id="layer1">
    <text xml:space="preserve" style="font-size:4px;font-family:'DejaVu Sans'" x="60" y="110" id="qr"><tspan sodipodi:role="line" id="t1" x="60" y="110">&lt;!--varda:barcode TYPE=QRCODE DATA=[Text] CELLSIZE=1--&gt;</tspan></text>
    <text xml:space="preserve" style="font-size:4px;font-family:'DejaVu Sans'" x="330" y="110" id="c128"><tspan sodipodi:role="line" id="t2" x="330" y="110">&lt;!--varda:barcode TYPE=CODE128 DATA=[Ascii]--&gt;</tspan></text>
    <text xml:space="preserve" style="font-size:4px;font-family:'DejaVu Sans'" x="330" y="300" id="jan"><tspan sodipodi:role="line" id="t3" x="330" y="300">&lt;!--varda:barcode TYPE=JAN_LONG DATA=[Jan]--&gt;</tspan></text>
  </g>
</svg>
)svg";

class CodesScan : public ComposeHostTest {
 protected:
  // The data file as the plug-in reads it: Shift-JIS (CP932), CRLF.
  void WriteData(const std::string& utf8) {
    std::ofstream(dir_ / "people.csv", std::ios::binary) << Cp932FromUtf8(utf8);
  }
  std::vector<code_reader::ReadCode> Read() {
    return code_reader::ReadDocument(*session_->current());
  }
};

const code_reader::ReadCode* Find(const std::vector<code_reader::ReadCode>& codes,
                                  const std::string& format) {
  for (const code_reader::ReadCode& c : codes)
    if (c.format == format) return &c;
  return nullptr;
}

TEST_F(CodesScan, EveryComposedCodeReadsBackAsItsValue) {
#ifndef VARDA_HAVE_CODES
  GTEST_SKIP() << "the companion code plug-ins are not built (VARDA_CODES=OFF)";
#endif
  struct Case {
    const char* what;
    std::string text;   // the QR code's value
    std::string ascii;  // the CODE128 value, "" for no code
    std::string jan;    // the JAN_LONG value, "" for no code
    std::string janRead;
    bool shiftJis;  // every character in JIS X 0208 / X 0201: Shift-JIS, no ECI
  };
  const Case cases[] = {
      {"ASCII", "https://example.com/m?id=42&x=1", "VARDA-128 x/9", "490123456789", "4901234567894",
       true},
      // Values whose last character ends, in UTF-8, with a byte 0x80-0x9F.
      {"kanji, last byte 0x8E", "田中 太郎", "", "", "", true},
      {"kanji, last byte 0x90", "佐藤 花子", "", "4901234567894", "4901234567894", true},
      {"kanji, last byte 0x94", "鈴木 大輔", "", "", "", true},
      {"kanji, last byte 0x9F", "高橋 真", "", "", "", true},
      {"hiragana, last byte 0x89", "さくら", "", "", "", true},
      {"kanji, last byte 0xB2", "山口 美咲", "", "", "", true},
      {"mixed", "No.12 田中 太郎 ﾃｽﾄ ABC-9", "A1 b2", "", "", true},
      // CP932 extensions outside JIS X 0208: UTF-8 under an ECI.
      {"outside JIS X 0208", "①髙橋 﨑", "", "", "", false},
  };
  std::string csv = "Text,Ascii,Jan\r\n";
  for (const Case& c : cases) csv += c.text + "," + c.ascii + "," + c.jan + "\r\n";
  WriteData(csv);
  std::ofstream(dir_ / "scan.svg", std::ios::binary) << kTemplate;
  Boot("scan.svg");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Compose(static_cast<ASInt32>(i));
    const std::vector<code_reader::ReadCode> read = Read();
    const size_t expected = 1 + !c.ascii.empty() + !c.jan.empty();
    EXPECT_EQ(read.size(), expected) << "i:" << i << " " << c.what << "\n"
                                     << code_reader::Describe(read);
    const code_reader::ReadCode* qr = Find(read, "QRCode");
    ASSERT_NE(qr, nullptr) << "i:" << i << " " << c.what << "\n" << code_reader::Describe(read);
    EXPECT_EQ(qr->text, c.text) << "i:" << i << " " << c.what;
    // Japanese as Shift-JIS (zint sets kanji in Kanji mode), the rest as UTF-8 named by its ECI.
    EXPECT_EQ(qr->eci, !c.shiftJis) << "i:" << i << " " << c.what;
    EXPECT_EQ(qr->bytes, c.shiftJis ? Cp932FromUtf8(c.text) : c.text) << "i:" << i << " " << c.what;
    const code_reader::ReadCode* code128 = Find(read, "Code128");
    EXPECT_EQ(code128 ? code128->text : "", c.ascii) << "i:" << i << " " << c.what;
    const code_reader::ReadCode* ean = Find(read, "EAN-13");
    EXPECT_EQ(ean ? ean->text : "", c.janRead) << "i:" << i << " " << c.what;
  }
}

// A code composed on a black fill reads: it stands on its own white, quiet
// zone included. An empty value leaves no code, only the hidden placeholder
// that keeps the tag, and the next record's value draws it again.
TEST_F(CodesScan, CodesReadOnADarkFillAndAnEmptyValueLeavesNoCode) {
#ifndef VARDA_HAVE_CODES
  GTEST_SKIP() << "the companion code plug-ins are not built (VARDA_CODES=OFF)";
#endif
  constexpr const char* kDark =
      R"svg(<svg width="300" height="300" viewBox="0 0 300 300" xmlns="http://www.w3.org/2000/svg">
  <rect x="0" y="0" width="300" height="300" style="fill:#000000" id="dark"/>
  <text style="font-size:4px;font-family:'DejaVu Sans'" x="100" y="150" id="qr">&lt;!--varda:barcode TYPE=QRCODE DATA=[Text] CELLSIZE=1--&gt;</text>
</svg>
)svg";
  WriteData("Text,Note\r\nhttps://example.com/1,a\r\n,b\r\n鈴木 大輔,c\r\n");
  std::ofstream(dir_ / "dark.svg", std::ios::binary) << kDark;
  Boot("dark.svg");
  const struct {
    std::string read;  // "" for no code
  } cases[] = {{"https://example.com/1"}, {""}, {"鈴木 大輔"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Compose(static_cast<ASInt32>(i));
    const std::vector<code_reader::ReadCode> read = Read();
    if (cases[i].read.empty()) {
      EXPECT_TRUE(read.empty()) << "i:" << i << " " << code_reader::Describe(read);
      EXPECT_TRUE(OfType(kGroupArt).empty()) << "i:" << i;
      // The placeholder: hidden, with the tag for the next record.
      size_t placeholders = 0;
      for (AIArtHandle a : OfType(kPathArt)) {
        const std::optional<std::string> tag = Tag(a, "QVTag");
        if (!tag) continue;
        ++placeholders;
        EXPECT_TRUE(Hidden(a)) << "i:" << i;
        varda::stImageTag t;
        varda::DecodeTag(*tag, t);
        EXPECT_EQ(varda::ImageTagText(t).substr(0, 17), "<!--varda:barcode") << "i:" << i;
      }
      EXPECT_EQ(placeholders, 1u) << "i:" << i;
      continue;
    }
    ASSERT_EQ(read.size(), 1u) << "i:" << i << " " << code_reader::Describe(read);
    EXPECT_EQ(read[0].format, "QRCode") << "i:" << i;
    EXPECT_EQ(read[0].text, cases[i].read) << "i:" << i;
  }
}

}  // namespace
}  // namespace compose_test

#include "codes_core/code_drawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "code_reader.h"
#include "codes_core/code_data.h"
#include "codes_core/symbology.h"

namespace varda::codes {
namespace {

// The drawing's rectangles in black on the white of its bounds, at 8 pixels a
// point, read back by zxing-cpp.
std::vector<code_reader::ReadCode> Scan(const CodeDrawing& d) {
  constexpr double kScale = 8;
  const AIRealRect& b = d.bounds;
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil((b.right - b.left) * kScale)),
      static_cast<int>(std::ceil((b.top - b.bottom) * kScale)));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const AIRealRect& r : d.rects)
    cairo_rectangle(cr, (r.left - b.left) * kScale, (b.top - r.top) * kScale,
                    (r.right - r.left) * kScale, (r.top - r.bottom) * kScale);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<code_reader::ReadCode> read = code_reader::ReadSurface(surface);
  cairo_surface_destroy(surface);
  return read;
}

BarcodeRequest Barcode(const char* type, const char* data) {
  BarcodeRequest q;
  q.type = type;
  q.data = data;
  q.centreX = 100;
  q.centreY = 200;
  return q;
}

double Width(const AIRealRect& r) {
  return r.right - r.left;
}
double Height(const AIRealRect& r) {
  return r.top - r.bottom;
}

// Each drawn code is read back by zxing-cpp where it reads the symbology
// (not Industrial, IATA and Matrix 2 of 5, Code 11, POSTNET, DataBar Limited
// or a lone add-on). What a scanner shows includes the check digit or
// character that zint adds (CHECKDIGIT is on by default), and GS1 data
// without the parentheses.
TEST(DrawBarcode, EveryTypeDrawsFromTypicalDataAndReadsBack) {
  struct Case {
    const char* type;
    const char* data;
    const char* format;  // as zxing names it, nullptr when it cannot read it
    const char* read;
  };
  const Case cases[] = {
      {"JAN_LONG", "490123456789", "EAN-13", "4901234567894"},
      {"JAN_SHORT", "4901234", "EAN-8", "49012347"},
      {"JAN_ISBN", "9784101010014", "EAN-13", "9784101010014"},
      {"UPC_A", "01234567890", "UPC-A", "012345678905"},
      {"UPC_E", "0123456", "UPC-E", "01234565"},
      {"UPC_ADDON", "12345", nullptr, nullptr},
      {"JAN_LONG_OCR", "4901234567894", "EAN-13", "4901234567894"},
      {"JAN_SHORT_OCR", "49012347", "EAN-8", "49012347"},
      {"UPC_A_OCR", "012345678905", "UPC-A", "012345678905"},
      {"IDENTICON_INDUSTRIAL", "123456", nullptr, nullptr},
      {"IATA_WALLACE", "123456", nullptr, nullptr},
      {"COMPUTER_IDENTICS", "123456", nullptr, nullptr},
      {"MATRIX_2OF5", "123456", nullptr, nullptr},
      {"INTERLEAVED_2OF5", "123456", "ITF", "01234565"},
      {"UPC_ITF", "1234567890123", "ITF", "12345678901231"},
      {"ANSI_CODABAR", "A123456B", "Codabar", "123456-"},
      {"CODE39", "VARDA-1", "Code39", "VARDA-1%"},
      {"CODE11", "123-45", nullptr, nullptr},
      {"CODE93", "VARDA", "Code93", "VARDA"},
      {"CODE128", "Varda 128", "Code128", "Varda 128"},
      {"EAN128", "(01)04912345678904", "Code128", "0104912345678904"},
      {"POSTAL", "12345", nullptr, nullptr},
      {"RSS_14", "0491234567890", "DataBar", "04912345678904"},
      {"RSS_LIMITED", "0491234567890", nullptr, nullptr},
      {"RSS_EXPANDED", "(01)04912345678904(10)ABC", "DataBarExpanded", "(01)04912345678904(10)ABC"},
      {"RSS_14_TRUNCATED", "0491234567890", "DataBar", "04912345678904"},
      {"RSS_14_STACKED", "0491234567890", "DataBar", "04912345678904"},
      {"RSS_14_OMNIDIRCTIONAL", "0491234567890", "DataBar", "04912345678904"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CodeResult r = DrawBarcode(Barcode(cases[i].type, cases[i].data));
    ASSERT_TRUE(r.ok()) << "i:" << i << " " << cases[i].type << ": " << r.message;
    EXPECT_GT(r.drawing.rects.size(), 4u) << "i:" << i;
    // Centred on the requested point.
    const AIRealRect& b = r.drawing.bounds;
    EXPECT_NEAR((b.left + b.right) / 2, 100, 1e-3) << "i:" << i;
    EXPECT_NEAR((b.top + b.bottom) / 2, 200, 1e-3) << "i:" << i;
    for (const AIRealRect& bar : r.drawing.rects) {
      ASSERT_TRUE(bar.left >= b.left - 1e-3 && bar.right <= b.right + 1e-3 &&
                  bar.top <= b.top + 1e-3 && bar.bottom >= b.bottom - 1e-3)
          << "i:" << i;
    }
    if (cases[i].format == nullptr) continue;
    const std::vector<code_reader::ReadCode> read = Scan(r.drawing);
    const bool found = std::any_of(read.begin(), read.end(), [&](const code_reader::ReadCode& c) {
      return c.format == cases[i].format && c.text == cases[i].read;
    });
    EXPECT_TRUE(found) << "i:" << i << " " << cases[i].type << ": " << code_reader::Describe(read);
  }
}

TEST(DrawBarcode, RefusalsHaveFixedTexts) {
  struct Case {
    const char* type;
    const char* data;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"NEC_2OF5", "123456", kCodeNoEncoder, "no encoder for this barcode type"},
      {"", "123", kCodeUnknownType, "unknown barcode type"},
      {"QRCODE", "123", kCodeUnknownType, "unknown barcode type"},
      {"CODE128", "", kCodeNoData, "no data to encode"},
      {"CODE128", "AB\x8A", kCodeBadData, "the data is neither UTF-8 nor Shift-JIS"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CodeResult r = DrawBarcode(Barcode(cases[i].type, cases[i].data));
    EXPECT_FALSE(r.ok()) << "i:" << i;
    EXPECT_EQ(r.status, cases[i].status) << "i:" << i;
    EXPECT_EQ(r.message, cases[i].message) << "i:" << i;
    EXPECT_TRUE(r.drawing.rects.empty()) << "i:" << i;
  }
  // zint's own refusal: a wrong EAN check digit.
  const CodeResult bad = DrawBarcode(Barcode("JAN_LONG", "4901234567890"));
  EXPECT_EQ(bad.status, 7);  // ZINT_ERROR_INVALID_CHECK
  EXPECT_FALSE(bad.ok());
}

TEST(DrawBarcode, SizeTruncationAndText) {
  BarcodeRequest q = Barcode("JAN_LONG", "490123456789");
  const CodeResult base = DrawBarcode(q);
  ASSERT_TRUE(base.ok());
  // EAN-13 at 100 %: 95 modules of 0.33 mm between the guard bars.
  const AIRealRect& first = base.drawing.rects.front();
  EXPECT_NEAR(Width(first), 0.33 * kPointsPerMillimetre, 1e-3);
  ASSERT_EQ(base.drawing.texts.size(), 3u);  // 4 | 901234 | 567894
  EXPECT_EQ(base.drawing.texts[1].text, "901234");

  q.elementSize = 2.0;
  const CodeResult twice = DrawBarcode(q);
  EXPECT_NEAR(Width(twice.drawing.bounds), 2 * Width(base.drawing.bounds), 1e-2);

  q.elementSize = 1.0;
  q.truncHeight = 5.0;  // millimetres of bar
  const CodeResult cut = DrawBarcode(q);
  ASSERT_TRUE(cut.ok()) << cut.message;
  // The data bars (not the longer guard bars) are 5 mm high.
  double shortest = 1e9;
  for (const AIRealRect& r : cut.drawing.rects) shortest = std::min(shortest, Height(r));
  EXPECT_NEAR(shortest, 5.0 * kPointsPerMillimetre, 0.05);

  q.truncHeight = 0;
  q.showText = false;
  EXPECT_TRUE(DrawBarcode(q).drawing.texts.empty());
}

// zint lets the bars of very short EAN/UPC symbols with add-ons reach outside
// its box; the drawing's bounds hold them and stay centred.
TEST(DrawBarcode, ShortSymbolsKeepTheirBarsInsideTheBounds) {
  const char* data[] = {"+4", "01234567890+12", "4901234+12345"};
  for (size_t i = 0; i < std::size(data); ++i) {
    BarcodeRequest q = Barcode("UPC_A_OCR", data[i]);
    q.type = i == 2 ? "JAN_SHORT" : "UPC_A";
    q.truncHeight = 1.0;
    q.showText = false;
    const CodeResult r = DrawBarcode(q);
    ASSERT_TRUE(r.ok()) << "i:" << i << " " << r.message;
    const AIRealRect& b = r.drawing.bounds;
    EXPECT_NEAR((b.top + b.bottom) / 2, 200, 1e-3) << "i:" << i;
    for (const AIRealRect& bar : r.drawing.rects) {
      ASSERT_TRUE(bar.top <= b.top + 1e-3 && bar.bottom >= b.bottom - 1e-3) << "i:" << i;
    }
  }
}

TEST(DrawBarcode, CheckDigitOptionReachesZint) {
  BarcodeRequest q = Barcode("CODE39", "VARDA");
  const size_t with = DrawBarcode(q).drawing.rects.size();
  q.checkDigit = false;
  const size_t without = DrawBarcode(q).drawing.rects.size();
  EXPECT_GT(with, without);  // one more character: five more bars
}

QRCodeRequest QR(std::string data) {
  QRCodeRequest q;
  q.data = std::move(data);
  q.centreX = 50;
  q.centreY = 50;
  q.cellSize = 2.834646;  // 1 mm
  q.showText = false;
  return q;
}

TEST(DrawQRCode, KanjiAndCircledDigitsEncodeInBothEncodings) {
  struct Case {
    const char* what;
    std::string data;
    std::string read;  // UTF-8
  };
  const Case cases[] = {
      {"kanji, UTF-8", "漢字", "漢字"},
      {"kanji, CP932", "\x8A\xBF\x8E\x9A", "漢字"},
      {"circled digit, UTF-8", "①", "①"},
      {"circled digit, CP932", "\x87\x40", "①"},
      {"mixed, CP932", "No.\x87\x40 \x8A\xBF\x8E\x9A 123", "No.① 漢字 123"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CodeResult r = DrawQRCode(QR(cases[i].data));
    ASSERT_TRUE(r.ok()) << "i:" << i << " " << cases[i].what << ": " << r.message;
    // A whole QR symbol (17 + 4 x version modules, 8 of quiet zone) at 1 mm a module.
    const double modules = Width(r.drawing.bounds) / 2.834646;
    EXPECT_NEAR(modules, std::round(modules), 1e-3) << "i:" << i;
    EXPECT_EQ((static_cast<int>(std::round(modules)) - 25) % 4, 0) << "i:" << i;
    const std::vector<code_reader::ReadCode> read = Scan(r.drawing);
    ASSERT_EQ(read.size(), 1u) << "i:" << i << " " << code_reader::Describe(read);
    EXPECT_EQ(read[0].text, cases[i].read) << "i:" << i << " " << cases[i].what;
  }
}

// Kanji mode takes 13 bits a character: 30 kanji fit version 3 at level L
// (440 bits), where byte mode would need version 4 for their 60 Shift-JIS
// bytes, or 5 for their 90 UTF-8 bytes.
TEST(DrawQRCode, KanjiAreSetInKanjiMode) {
  std::string kanji, platform;
  for (int i = 0; i < 6; ++i) {
    kanji += "田中太郎山";
    platform += "\x93\x63\x92\x86\x91\xBE\x98\x59\x8E\x52";
  }
  for (const std::string& data : {kanji, platform}) {
    QRCodeRequest q = QR(data);
    q.eccLevel = 0;
    const CodeResult r = DrawQRCode(q);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_NEAR(Width(r.drawing.bounds) / 2.834646, 29 + 8, 1e-3);
    const std::vector<code_reader::ReadCode> read = Scan(r.drawing);
    ASSERT_EQ(read.size(), 1u) << code_reader::Describe(read);
    EXPECT_EQ(read[0].text, kanji);
  }
}

TEST(DrawQRCode, PlatformEncodedDataMakesTheSameSymbolAsUtf8) {
  const CodeResult a = DrawQRCode(QR("\xE6\xBC\xA2\xE5\xAD\x97 No.1"));
  const CodeResult b = DrawQRCode(QR("\x8A\xBF\x8E\x9A No.1"));
  ASSERT_TRUE(a.ok() && b.ok());
  ASSERT_EQ(a.drawing.rects.size(), b.drawing.rects.size());
  for (size_t i = 0; i < a.drawing.rects.size(); ++i) {
    EXPECT_EQ(a.drawing.rects[i].left, b.drawing.rects[i].left) << "i:" << i;
    EXPECT_EQ(a.drawing.rects[i].top, b.drawing.rects[i].top) << "i:" << i;
  }
  // A byte that is neither: no symbol of the rest.
  const CodeResult c = DrawQRCode(QR("\x8A\xBF\xFF No.1"));
  EXPECT_EQ(c.status, kCodeBadData);
  EXPECT_TRUE(c.drawing.rects.empty());
}

TEST(DrawQRCode, VersionEccCellSizeAndText) {
  QRCodeRequest q = QR("VARDA");
  q.version = 5;  // 37 modules, and a quiet zone of 4 on each side
  q.cellSize = 2.0;
  CodeResult r = DrawQRCode(q);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_NEAR(Width(r.drawing.bounds), 45 * 2.0, 1e-3);
  EXPECT_NEAR(Height(r.drawing.bounds), 45 * 2.0, 1e-3);
  EXPECT_NEAR((r.drawing.bounds.left + r.drawing.bounds.right) / 2, 50, 1e-3);

  // Version 1 holds 17 digits at H but not 42 (its capacity at L is 41).
  q = QR(std::string(41, '7'));
  q.version = 1;
  q.eccLevel = 0;
  EXPECT_TRUE(DrawQRCode(q).ok());
  q.eccLevel = 3;
  EXPECT_FALSE(DrawQRCode(q).ok());

  q = QR("text");
  q.showText = true;
  q.item = "qr-1";
  r = DrawQRCode(q);
  ASSERT_EQ(r.drawing.texts.size(), 1u);
  EXPECT_EQ(r.drawing.texts[0].text, "text");
  EXPECT_EQ(r.drawing.name, "qr-1");
  EXPECT_LT(r.drawing.texts[0].baseline.v, 50 - 21 * 2.834646 / 2);
}

// Sizes, heights and versions no print can hold are refused with the value
// named, before zint or the text of the symbol sees them.
TEST(DrawCodes, ParametersOutOfRangeAreRefused) {
  const struct {
    double elementSize, truncHeight, centreX;
    const char* message;
  } barcodes[] = {
      {99999999999.0, 0, 100, "ELEMENTSIZE 1e+11"},
      {INFINITY, 0, 100, "ELEMENTSIZE inf"},
      {NAN, 0, 100, "ELEMENTSIZE nan"},
      {1, 1e6, 100, "TRUNCHEIGHT 1e+06"},
      {1, 0, NAN, "centre out of range"},
      {1, 0, 1e30, "centre out of range"},
  };
  for (size_t i = 0; i < std::size(barcodes); ++i) {
    BarcodeRequest q = Barcode("JAN_LONG", "490123456789");
    q.elementSize = barcodes[i].elementSize;
    q.truncHeight = barcodes[i].truncHeight;
    q.centreX = barcodes[i].centreX;
    const CodeResult r = DrawBarcode(q);
    EXPECT_EQ(r.status, kCodeBadParameter) << "i:" << i;
    EXPECT_NE(r.message.find(barcodes[i].message), std::string::npos) << "i:" << i << r.message;
  }
  const struct {
    int version;
    double cellSize;
    const char* message;
  } qrcodes[] = {
      {32767, 2, "VERSION 32767 is not 0 (AUTO) or 1 to 40"},
      {41, 2, "VERSION 41"},
      {-1, 2, "VERSION -1"},
      {0, 1e11, "CELLSIZE"},
      {0, NAN, "CELLSIZE"},
  };
  for (size_t i = 0; i < std::size(qrcodes); ++i) {
    QRCodeRequest q = QR("VARDA");
    q.version = qrcodes[i].version;
    q.cellSize = qrcodes[i].cellSize;
    const CodeResult r = DrawQRCode(q);
    EXPECT_EQ(r.status, kCodeBadParameter) << "i:" << i;
    EXPECT_NE(r.message.find(qrcodes[i].message), std::string::npos) << "i:" << i << r.message;
  }
  // The ends of the ranges still draw.
  QRCodeRequest q = QR("VARDA");
  q.version = 40;
  q.cellSize = kMaxModuleMillimetres * kPointsPerMillimetre;
  EXPECT_TRUE(DrawQRCode(q).ok());
}

TEST(CodeData, Utf8KeptOtherwiseCP932) {
  struct Case {
    std::string in;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"ABC 123", "ABC 123"},
      {"\xE6\xBC\xA2", "\xE6\xBC\xA2"},
      {"\x8A\xBF\x8E\x9A", "\xE6\xBC\xA2\xE5\xAD\x97"},
      {"\x87\x40", "\xE2\x91\xA0"},
      {"\xB1", "\xEF\xBD\xB1"},                  // half-width katakana
      {"\xC1\xBF", "\xEF\xBE\x81\xEF\xBD\xBF"},  // overlong UTF-8 is not UTF-8
      // Neither UTF-8 nor CP932: refused, not drawn from what is left.
      {"A\x8A", std::nullopt},     // a cut-off lead byte
      {"\xC0\x80", std::nullopt},  // overlong UTF-8, and 0x80 is no CP932 byte
      {"\x8A\xBF\xFF\x8E\x9A", std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(CodeDataToUtf8(cases[i].in), cases[i].want) << "i:" << i;
  }
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
}

}  // namespace
}  // namespace varda::codes

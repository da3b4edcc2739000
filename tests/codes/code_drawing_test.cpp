#include "codes_core/code_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "codes_core/code_data.h"
#include "codes_core/symbology.h"

namespace varda::codes {
namespace {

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

TEST(DrawBarcode, EveryTypeDrawsFromTypicalData) {
  struct Case {
    const char* type;
    const char* data;
  };
  const Case cases[] = {
      {"JAN_LONG", "490123456789"},
      {"JAN_SHORT", "4901234"},
      {"JAN_ISBN", "9784101010014"},
      {"UPC_A", "01234567890"},
      {"UPC_E", "0123456"},
      {"UPC_ADDON", "12345"},
      {"JAN_LONG_OCR", "4901234567894"},
      {"JAN_SHORT_OCR", "49012347"},
      {"UPC_A_OCR", "012345678905"},
      {"IDENTICON_INDUSTRIAL", "123456"},
      {"IATA_WALLACE", "123456"},
      {"COMPUTER_IDENTICS", "123456"},
      {"MATRIX_2OF5", "123456"},
      {"INTERLEAVED_2OF5", "123456"},
      {"UPC_ITF", "1234567890123"},
      {"ANSI_CODABAR", "A123456B"},
      {"CODE39", "VARDA-1"},
      {"CODE11", "123-45"},
      {"CODE93", "VARDA"},
      {"CODE128", "Varda 128"},
      {"EAN128", "(01)04912345678904"},
      {"POSTAL", "12345"},
      {"RSS_14", "0491234567890"},
      {"RSS_LIMITED", "0491234567890"},
      {"RSS_EXPANDED", "(01)04912345678904(10)ABC"},
      {"RSS_14_TRUNCATED", "0491234567890"},
      {"RSS_14_STACKED", "0491234567890"},
      {"RSS_14_OMNIDIRCTIONAL", "0491234567890"},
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
  };
  const Case cases[] = {
      {"kanji, UTF-8", "\xE6\xBC\xA2\xE5\xAD\x97"},  // 漢字
      {"kanji, CP932", "\x8A\xBF\x8E\x9A"},
      {"circled digit, UTF-8", "\xE2\x91\xA0"},  // ①
      {"circled digit, CP932", "\x87\x40"},
      {"mixed, CP932", "No.\x87\x40 \x8A\xBF\x8E\x9A 123"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CodeResult r = DrawQRCode(QR(cases[i].data));
    ASSERT_TRUE(r.ok()) << "i:" << i << " " << cases[i].what << ": " << r.message;
    // A whole QR symbol (17 + 4 x version modules) at 1 mm a module.
    const double modules = Width(r.drawing.bounds) / 2.834646;
    EXPECT_NEAR(modules, std::round(modules), 1e-3) << "i:" << i;
    EXPECT_EQ((static_cast<int>(std::round(modules)) - 17) % 4, 0) << "i:" << i;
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
}

TEST(DrawQRCode, VersionEccCellSizeAndText) {
  QRCodeRequest q = QR("VARDA");
  q.version = 5;  // 37 modules
  q.cellSize = 2.0;
  CodeResult r = DrawQRCode(q);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_NEAR(Width(r.drawing.bounds), 37 * 2.0, 1e-3);
  EXPECT_NEAR(Height(r.drawing.bounds), 37 * 2.0, 1e-3);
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
    std::string want;
  };
  const Case cases[] = {
      {"ABC 123", "ABC 123"},
      {"\xE6\xBC\xA2", "\xE6\xBC\xA2"},
      {"\x8A\xBF\x8E\x9A", "\xE6\xBC\xA2\xE5\xAD\x97"},
      {"\x87\x40", "\xE2\x91\xA0"},
      {"\xB1", "\xEF\xBD\xB1"},      // half-width katakana
      {"A\x8A", "A"},                // a cut-off lead byte is left out
      {"\xC0\x80", "\xEF\xBE\x80"},  // overlong UTF-8 is not UTF-8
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

/*
 * Checks how the parameters of a barcode tag become typed style values, and how a style then
 * becomes the parameter block and action name for the code plug-in. ReadBarcodeTagStyle takes the
 * parameter text and a lookup: some tests pass a lookup over ready-made values, so that only the
 * conversion is tested, and others pass the shared lookup over real tag text. The TYPE value
 * decides whether the QR code half or the barcode half of the style is filled. The tests share no
 * state, so their order does not matter.
 */
#include "merge_engine/barcode_style.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <map>
#include <string>

namespace varda {
namespace {

// Stands in for the key-value search: the tests here are about what the
// values become, so the parameters are given already split.
TagKeyLookup Values(std::map<std::string, std::string> values) {
  // The map is captured by value because the lookup outlives the argument it was made from. The
  // parameter text is ignored, which is why callers pass "". A missing key gives an empty string,
  // the same as a key with an empty value.
  return [values](std::string_view, const char* key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
}

// With no TYPE the style is a barcode of type 0. showText and checkDigit start at 1, so a tag has
// to switch them off, and truncated stays 0 even though truncHeight already holds 5.
TEST(BarcodeTagStyle, DefaultsWhenKeysAreMissing) {
  const BarcodeTagStyle s = ReadBarcodeTagStyle("", Values({}));
  EXPECT_FALSE(s.isQRCode);
  EXPECT_EQ(s.barcode.type, 0);
  EXPECT_EQ(s.barcode.toji, 0);
  EXPECT_FLOAT_EQ(s.barcode.elementSize, 1.0f);
  EXPECT_FLOAT_EQ(s.barcode.truncHeight, 5.0f);
  EXPECT_EQ(s.barcode.truncated, 0);
  EXPECT_EQ(s.barcode.showText, 1);
  EXPECT_EQ(s.barcode.checkDigit, 1);
  const BarcodeTagStyle q = ReadBarcodeTagStyle("", Values({{"TYPE", "QRCODE"}}));
  EXPECT_TRUE(q.isQRCode);
  EXPECT_EQ(q.qrcode.eccLevel, 1);
  EXPECT_EQ(q.qrcode.version, 0);
  EXPECT_EQ(q.qrcode.encodeMode, 0);
  EXPECT_FLOAT_EQ(q.qrcode.cellSize, 0.5f);
  EXPECT_EQ(q.qrcode.showText, 1);
}

TEST(BarcodeTagStyle, BarcodeValues) {
  struct Case {
    const char* key;
    const char* value;
    int16_t toji, showText, checkDigit;
  };
  // RIGHT gives 0 as an exact word, but Right misses that word and gets 2. SHOWHRTEXT keeps
  // numbers as they are: "2" stays 2, while "yes", neither a known word nor a number, gives 0.
  const Case cases[] = {
      {"TOJI", "RIGHT", 0, 1, 1},       {"TOJI", "LEFT", 1, 1, 1},
      {"TOJI", "left", 0, 1, 1},  // not the exact word: the value table's LEFT is 0
      {"TOJI", "Right", 2, 1, 1},       {"SHOWHRTEXT", "FALSE", 0, 0, 1},
      {"SHOWHRTEXT", "yes", 0, 0, 1},   {"SHOWHRTEXT", "2", 0, 2, 1},
      {"CHECKDIGIT", "false", 0, 1, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BarcodeTagStyle s =
        ReadBarcodeTagStyle("", Values({{"TYPE", "CODE128"}, {cases[i].key, cases[i].value}}));
    EXPECT_EQ(s.barcode.type, 21) << "i:" << i;
    EXPECT_EQ(s.barcode.toji, cases[i].toji) << "i:" << i;
    EXPECT_EQ(s.barcode.showText, cases[i].showText) << "i:" << i;
    EXPECT_EQ(s.barcode.checkDigit, cases[i].checkDigit) << "i:" << i;
  }
  // Lower-case qrcode is neither the QR code word nor a known barcode type, so the style falls
  // back to type 0. Giving TRUNCHEIGHT is what sets truncated to 1. The 90 characters of ITEM are
  // cut to 79 and still end in a NUL, as reading them back as a C string shows.
  const BarcodeTagStyle t = ReadBarcodeTagStyle("", Values({{"TYPE", "qrcode"},
                                                            {"ELEMENTSIZE", "1.5"},
                                                            {"TRUNCHEIGHT", "7"},
                                                            {"ITEM", std::string(90, 'i')},
                                                            {"DATA", "[Code]"}}));
  EXPECT_FALSE(t.isQRCode);  // values compare exactly
  EXPECT_EQ(t.barcode.type, 0);
  EXPECT_FLOAT_EQ(t.barcode.elementSize, 1.5f);
  EXPECT_FLOAT_EQ(t.barcode.truncHeight, 7.0f);
  EXPECT_EQ(t.barcode.truncated, 1);
  EXPECT_EQ(std::string(t.barcode.item).size(), 79u);
  EXPECT_EQ(t.data, "[Code]");
}

TEST(BarcodeTagStyle, QRCodeValues) {
  struct Case {
    const char* ecc;
    const char* version;
    const char* mode;
    int16_t wantEcc, wantVersion, wantMode;
  };
  // Each setting takes a word, a letter or a number: ECCLEVEL gives 2 for both "Q" and "2". The
  // last row shows the price of inexact case: MIDDLE is level 1, but middle misses the exact word
  // and gets 4.
  const Case cases[] = {
      {"L", "AUTO", "AUTO", 0, 0, 0},
      {"MIDDLE", "5", "*", 1, 5, 0},
      {"Q", "12", "NUMERIC", 2, 12, 1},
      {"HIGH", "auto", "A", 3, 0, 2},
      {"H", "40", "BINARY", 3, 40, 3},
      {"2", "1", "K", 2, 1, 4},
      {"TRUE", "7", "MIXED", 1, 7, 5},
      {"middle", "3", "middle", 4, 3, 4},  // value table: MIDDLE 4
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BarcodeTagStyle s = ReadBarcodeTagStyle("", Values({{"TYPE", "QRCODE"},
                                                              {"ECCLEVEL", cases[i].ecc},
                                                              {"VERSION", cases[i].version},
                                                              {"ENCODEMODE", cases[i].mode},
                                                              {"CELLSIZE", "1"}}));
    EXPECT_EQ(s.qrcode.eccLevel, cases[i].wantEcc) << "i:" << i;
    EXPECT_EQ(s.qrcode.version, cases[i].wantVersion) << "i:" << i;
    EXPECT_EQ(s.qrcode.encodeMode, cases[i].wantMode) << "i:" << i;
    EXPECT_FLOAT_EQ(s.qrcode.cellSize, 1.0f) << "i:" << i;
  }
}

// The parameters as the tag palette writes them, read with the shared lookup.
TEST(BarcodeTagStyle, WrittenTagsReadBack) {
  // From here the real splitting is tested too: the leading space, the quoted ITEM with its
  // escaped quotes, and keys in either case.
  const TagKeyLookup find = SharedTagKeyLookup();
  const BarcodeTagStyle b = ReadBarcodeTagStyle(
      " TYPE=JAN_LONG TOJI=LEFT ELEMENTSIZE=1.2 DATA=[Code] ITEM=\"say \\\"hi\\\"\" "
      "SHOWHRTEXT=FALSE CHECKDIGIT=TRUE TRUNCHEIGHT=4",
      find);
  EXPECT_EQ(b.barcode.type, 1);
  EXPECT_EQ(b.barcode.toji, 1);
  EXPECT_FLOAT_EQ(b.barcode.elementSize, 1.2f);
  EXPECT_EQ(b.data, "[Code]");
  EXPECT_STREQ(b.barcode.item, "say \"hi\"");
  EXPECT_EQ(b.barcode.showText, 0);
  EXPECT_EQ(b.barcode.checkDigit, 1);
  EXPECT_EQ(b.barcode.truncated, 1);
  EXPECT_FLOAT_EQ(b.barcode.truncHeight, 4.0f);

  const BarcodeTagStyle q = ReadBarcodeTagStyle(
      " type=QRCODE ECCLEVEL=H VERSION=AUTO ENCODEMODE=KANJI SHOWHRTEXT=TRUE CELLSIZE=0.8 "
      "DATA=[Url]",
      find);
  EXPECT_TRUE(q.isQRCode);  // keys ignore case
  EXPECT_EQ(q.qrcode.eccLevel, 3);
  EXPECT_EQ(q.qrcode.version, 0);
  EXPECT_EQ(q.qrcode.encodeMode, 4);
  EXPECT_FLOAT_EQ(q.qrcode.cellSize, 0.8f);
  EXPECT_EQ(q.data, "[Url]");
  EXPECT_FALSE(ReadBarcodeTagStyle(" TYPE=qrcode", find).isQRCode);  // values do not
}

TEST(BarcodeTagStyle, BlockAndActionForTheStyle) {
  const TagKeyLookup find = SharedTagKeyLookup();
  const BarcodeTagStyle unknown = ReadBarcodeTagStyle(" TYPE=code128 DATA=1", find);
  const codes::ParamBlock b = ParameterBlockFor(unknown, "1", {0, 10, 10, 0});
  ASSERT_NE(codes::FindParam(b, codes::kKeyType), nullptr);
  EXPECT_EQ(codes::FindParam(b, codes::kKeyType)->string, "");  // type 0 sends no name
  EXPECT_STREQ(ActionNameFor(unknown), "AILNB-Pro_BarCode");
  const BarcodeTagStyle ean = ReadBarcodeTagStyle(" TYPE=JAN_SHORT", find);
  // The block is a temporary that lives until the end of the comparison, so the pointer from
  // FindParam is used within the same expression.
  EXPECT_EQ(codes::FindParam(ParameterBlockFor(ean, "", {}), codes::kKeyType)->string, "JAN_SHORT");
  const BarcodeTagStyle qr = ReadBarcodeTagStyle(" TYPE=QRCODE CELLSIZE=1", find);
  const codes::ParamBlock q = ParameterBlockFor(qr, "x", {0, 10, 10, 0});
  // The size is converted from millimetres to points: 1 * 72 / 25.4 = 2.834646.
  EXPECT_NEAR(codes::FindParam(q, codes::kKeySize)->real, 2.834646, 1e-6);
  EXPECT_STREQ(ActionNameFor(qr), "AIDotMatrix_QRCode");
}

// The number at the start is read, with sign and exponent, and what follows it is ignored; text
// without a number gives 0.
TEST(BarcodeTagStyle, TagDecimal) {
  EXPECT_DOUBLE_EQ(TagDecimal("0.5"), 0.5);
  EXPECT_DOUBLE_EQ(TagDecimal("2.5mm"), 2.5);
  EXPECT_DOUBLE_EQ(TagDecimal("+3"), 3);
  EXPECT_DOUBLE_EQ(TagDecimal("-1e1"), -10);
  EXPECT_DOUBLE_EQ(TagDecimal("abc"), 0);
  EXPECT_DOUBLE_EQ(TagDecimal(""), 0);
}

// Numbers beyond the fields' types keep to the nearest end of the range
// (which the code plug-in refuses), never wrap round to another value.
TEST(BarcodeTagStyle, NumbersOutOfRangeKeepToTheEnds) {
  // Cut down to 16 bits, 65537 would become 1, a valid looking version, so it has to end at
  // INT16_MAX instead. "nan" gives 0. 99999999999 fits a float and is kept, while 1e39 is above
  // FLT_MAX (about 3.4e38) and is held there.
  const struct {
    std::map<std::string, std::string> values;
    int version;
    float cellSize, elementSize;
    int checkDigit;
  } cases[] = {
      {{{"TYPE", "QRCODE"}, {"VERSION", "522222222"}}, INT16_MAX, 0.5f, 1, 1},
      {{{"TYPE", "QRCODE"}, {"VERSION", "-522222222"}}, INT16_MIN, 0.5f, 1, 1},
      {{{"TYPE", "QRCODE"}, {"VERSION", "65537"}}, INT16_MAX, 0.5f, 1, 1},
      {{{"TYPE", "QRCODE"}, {"VERSION", "nan"}, {"CELLSIZE", "1e300"}}, 0, FLT_MAX, 1, 1},
      {{{"TYPE", "QRCODE"}, {"CELLSIZE", "-inf"}}, 0, -FLT_MAX, 1, 1},
      {{{"TYPE", "JAN_LONG"}, {"ELEMENTSIZE", "99999999999"}}, 0, 0.5f, 99999999999.0f, 1},
      {{{"TYPE", "JAN_LONG"}, {"ELEMENTSIZE", "1e39"}, {"CHECKDIGIT", "70000"}},
       0,
       0.5f,
       FLT_MAX,
       INT16_MAX},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BarcodeTagStyle s = ReadBarcodeTagStyle("", Values(cases[i].values));
    // Only the half that belongs to the row's TYPE is compared; the other columns of the row are
    // fillers.
    if (s.isQRCode) {
      EXPECT_EQ(s.qrcode.version, cases[i].version) << "i:" << i;
      EXPECT_FLOAT_EQ(s.qrcode.cellSize, cases[i].cellSize) << "i:" << i;
    } else {
      EXPECT_FLOAT_EQ(s.barcode.elementSize, cases[i].elementSize) << "i:" << i;
      EXPECT_EQ(s.barcode.checkDigit, cases[i].checkDigit) << "i:" << i;
    }
  }
}

}  // namespace
}  // namespace varda

/*
 * Checks how a barcode or QR style record, its data and a target rectangle become an ordered block
 * of keyed, typed values, and how such a block is read back into a request. The block builders fix
 * the position of each key, so the tests first compare the key order and then look at values by
 * index. The readers go by key and kind instead, and fall back to defaults. Both builders also cut
 * the data to the same byte limit, which the last test follows through CutCodeData and then
 * through each block.
 */
#include "code_actions/code_params.h"

#include <gtest/gtest.h>

#include <string>

namespace varda::codes {
namespace {

TEST(CodeParams, KeysAreFourCharacterCodes) {
  // The first character sits in the highest byte: 'x' is 0x78, so the constant reads left to right
  // in hex.
  EXPECT_EQ(kKeyCentreX, 0x78636C70u);      // 'xclp'
  EXPECT_EQ(kKeyTruncHeight, 0x74726E63u);  // 'trnc'
  EXPECT_EQ(kKeyEncodeMode, 0x656E6D64u);   // 'enmd'
}

TEST(CodeParams, BarcodeBlockInOrderWithValues) {
  tNP_BarcodeStyle s;
  s.type = 21;
  s.toji = 1;
  s.elementSize = 1.5f;
  SetItem(s.item, "Item text");
  s.showText = 0x0100;  // only the low byte counts
  s.checkDigit = 1;
  const ParamBlock b = BarcodeParameterBlock(s, "CODE128", "ABC", {10, 50, 30, 20});
  const uint32_t order[] = {kKeyCentreX,     kKeyCentreY, kKeyType, kKeyToji,     kKeySize,
                            kKeyTruncHeight, kKeyData,    kKeyItem, kKeyShowText, kKeyCheckDigit};
  // The size must match before the loop, since order[i] and the fixed indexes below would
  // otherwise run past the end.
  ASSERT_EQ(b.size(), std::size(order));
  for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].key, order[i]) << "i:" << i;
  // The rectangle is left, top, right, bottom, and the block carries its centre: (10 + 30) / 2 =
  // 20 and (50 + 20) / 2 = 35.
  EXPECT_DOUBLE_EQ(b[0].real, 20.0);
  EXPECT_DOUBLE_EQ(b[1].real, 35.0);
  EXPECT_EQ(b[2].string, "CODE128");
  EXPECT_EQ(b[3].integer, 1);
  EXPECT_DOUBLE_EQ(b[4].real, 1.5);
  // Without TRUNCHEIGHT the height sent is 0, whatever the style holds.
  EXPECT_EQ(b[5].kind, ParamKind::Real);
  EXPECT_DOUBLE_EQ(b[5].real, 0.0);
  EXPECT_EQ(b[7].string, "Item text");
  EXPECT_FALSE(b[8].boolean);
  EXPECT_TRUE(b[9].boolean);

  s.truncated = 1;
  s.truncHeight = 7.5f;
  EXPECT_DOUBLE_EQ(BarcodeParameterBlock(s, "CODE128", "ABC", {0, 0, 0, 0})[5].real, 7.5);
}

TEST(CodeParams, QRBlockInOrderWithValues) {
  tNP_QRcodeStyle s;
  s.eccLevel = 3;
  s.version = 7;
  s.encodeMode = 4;
  s.cellSize = 1.0f;
  const ParamBlock b = QRCodeParameterBlock(s, "data", {0, 100, 100, 0});
  const uint32_t order[] = {kKeyCentreX,    kKeyCentreY, kKeyEccLevel,   kKeyVersion,
                            kKeyEncodeMode, kKeyDivide,  kKeyCorrection, kKeyCrun,
                            kKeyShowText,   kKeySize,    kKeyData,       kKeyItem};
  ASSERT_EQ(b.size(), std::size(order));
  for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].key, order[i]) << "i:" << i;
  // The QR cell size is scaled on its way into the block, while the barcode's elementSize of 1.5
  // goes out unchanged.
  EXPECT_NEAR(b[9].real, 2.834646, 1e-6);  // CELLSIZE=1 asks for 2.834646 points
  EXPECT_EQ(b[5].integer, 0);
  EXPECT_EQ(b[6].kind, ParamKind::Real);
  // Reading the block back must restore the style's values, with centreX (0 + 100) / 2 = 50.
  const QRCodeRequest q = ReadQRCodeBlock(b);
  EXPECT_EQ(q.eccLevel, 3);
  EXPECT_EQ(q.version, 7);
  EXPECT_EQ(q.encodeMode, 4);
  EXPECT_DOUBLE_EQ(q.centreX, 50);
  EXPECT_EQ(q.data, "data");
}

TEST(CodeParams, ReadingKeepsDefaultsForMissingOrWrongKinds) {
  ParamBlock b;
  ParamEntry e;
  e.key = kKeyToji;
  e.kind = ParamKind::String;  // not an integer: ignored
  e.string = "1";
  b.push_back(e);
  const BarcodeRequest r = ReadBarcodeBlock(b);
  EXPECT_EQ(r.toji, 0);
  EXPECT_DOUBLE_EQ(r.elementSize, 1.0);
  EXPECT_TRUE(r.showText);
  EXPECT_TRUE(r.type.empty());
}

TEST(CodeParams, ItemAndDataLimits) {
  tNP_BarcodeStyle s;
  SetItem(s.item, std::string(100, 'i'));
  // The stored text stays terminated after the cut, so its length can be taken from the array
  // itself.
  EXPECT_EQ(std::string(s.item).size(), 79u);
  const ParamBlock b = BarcodeParameterBlock(s, "", std::string(600, 'd'), {0, 0, 0, 0});
  EXPECT_EQ(b[6].string.size(), 511u);
  EXPECT_EQ(b[7].string.size(), 79u);
}

// The data is cut to 511 bytes on a character boundary: of UTF-8 when the
// whole value is UTF-8, else of CP932, read from the start because a trail
// byte may look like a lead byte (0x9F in 0x889F) or a UTF-8 continuation.
TEST(CodeParams, DataIsCutOnACharacterBoundary) {
  // With 508 bytes in front, a 3-byte character ends exactly at 511 and is kept; one more 'a'
  // pushes it across the limit and it is dropped whole.
  const std::string a(508, 'a');
  std::string kana;  // 200 characters, 600 bytes of UTF-8
  // 170 characters fill 510 bytes and the next would end at 513, so the cut lands at 510.
  for (int i = 0; i < 200; ++i) kana += "\xE3\x81\x82";
  std::string kanji;  // 'a' and 256 CP932 characters of two bytes, 513 bytes
  for (int i = 0; i < 256; ++i) kanji += "\x88\x9F";
  // The single 'a' shifts the pairs: 1 + 255 * 2 = 511, so only the last pair goes.
  kanji = "a" + kanji;
  const struct {
    const char* name;
    std::string data;
    std::string want;
  } cases[] = {
      {"ASCII, 511 bytes", std::string(511, 'x'), std::string(511, 'x')},
      {"ASCII, 512 bytes", std::string(512, 'x'), std::string(511, 'x')},
      {"ASCII, 600 bytes", std::string(600, 'x'), std::string(511, 'x')},
      {"UTF-8, 200 characters of 3 bytes", kana, kana.substr(0, 510)},
      {"UTF-8, 3 bytes ending at 511", a + "\xE3\x81\x82" + "b", a + "\xE3\x81\x82"},
      {"UTF-8, 3 bytes across 511", a + "a\xE3\x81\x82", a + "a"},
      {"UTF-8, 4 bytes across 511", a + "\xF0\x9F\x98\x80", a},
      {"UTF-8, 2 bytes across 511", a + "aa\xC3\xA9", a + "aa"},
      {"UTF-8, 2 bytes ending at 511", kana.substr(0, 507) + "\xC3\xA9\xC3\xA9\xC3\xA9",
       kana.substr(0, 507) + "\xC3\xA9\xC3\xA9"},
      {"CP932, 2 bytes across 511", a + "aa\x82\xA0", a + "aa"},
      {"CP932, lead-byte trails", kanji, kanji.substr(0, 511)},
      {"CP932, one byte katakana", std::string(600, '\xB1'), std::string(511, '\xB1')},
      {"CP932, 2 bytes ending at 511", a + "a\x82\xA0" + "b", a + "a\x82\xA0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutCodeData(c.data), c.want) << c.name;
    // Both blocks carry the cut data.
    EXPECT_EQ(QRCodeParameterBlock({}, c.data, {0, 0, 0, 0})[10].string, c.want) << c.name;
    // Index 6 is the data's place in the barcode order, as 10 is in the QR order.
    EXPECT_EQ(BarcodeParameterBlock({}, "", c.data, {0, 0, 0, 0})[6].string, c.want) << c.name;
  }
}

}  // namespace
}  // namespace varda::codes

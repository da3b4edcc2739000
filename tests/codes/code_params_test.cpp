#include "code_actions/code_params.h"

#include <gtest/gtest.h>

#include <string>

namespace varda::codes {
namespace {

TEST(CodeParams, KeysAreFourCharacterCodes) {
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
  ASSERT_EQ(b.size(), std::size(order));
  for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].key, order[i]) << "i:" << i;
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
  EXPECT_NEAR(b[9].real, 2.834646, 1e-6);  // CELLSIZE=1 asks for 2.834646 points
  EXPECT_EQ(b[5].integer, 0);
  EXPECT_EQ(b[6].kind, ParamKind::Real);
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
  EXPECT_EQ(std::string(s.item).size(), 79u);
  const ParamBlock b = BarcodeParameterBlock(s, "", std::string(600, 'd'), {0, 0, 0, 0});
  EXPECT_EQ(b[6].string.size(), 511u);
  EXPECT_EQ(b[7].string.size(), 79u);
}

}  // namespace
}  // namespace varda::codes

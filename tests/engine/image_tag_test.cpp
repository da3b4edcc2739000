#include "merge_engine/image_tag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "merge_engine/hex_codec.h"

namespace varda {
namespace {

constexpr AIRealRect kBounds = {1.5f, 100.0f, 200.25f, -3.0f};

TEST(ImageTag, BytesAreTextThenLittleEndianFloats) {
  const stImageTag tag = MakeImageTag("<!--varda:image-->", kBounds);
  const auto b = ImageTagToBytes(tag);
  ASSERT_EQ(b.size(), 292u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 18), "<!--varda:image-->");
  for (size_t i = 18; i < 276; ++i) ASSERT_EQ(b[i], 0) << "i:" << i;
  // 1.5 = 0x3FC00000, 100 = 0x42C80000, 200.25 = 0x43484000, -3 = 0xC0400000.
  const uint8_t floats[16] = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0xC8, 0x42,
                              0x00, 0x40, 0x48, 0x43, 0x00, 0x00, 0x40, 0xC0};
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(b[276 + i], floats[i]) << "i:" << i;

  const std::string hex = EncodeTag(tag);
  ASSERT_EQ(hex.size(), 584u);
  EXPECT_EQ(hex.substr(0, 8), "3C212D2D");  // "<!--"
  EXPECT_EQ(hex.substr(552), "0000C03F0000C84200404843000040C0");
}

TEST(ImageTag, DecodeGivesBackEncode) {
  const stImageTag tag = MakeImageTag("<!--varda:barcode TYPE=QRCODE DATA=[Code]-->", kBounds);
  stImageTag back;
  DecodeTag(EncodeTag(tag).c_str(), back);
  EXPECT_EQ(ImageTagText(back), ImageTagText(tag));
  EXPECT_EQ(std::memcmp(&back.bounds, &tag.bounds, sizeof tag.bounds), 0);
}

TEST(ImageTag, TextIsCutTo275Bytes) {
  const std::string longText(400, 'x');
  const stImageTag tag = MakeImageTag(longText, kBounds);
  EXPECT_EQ(ImageTagText(tag), std::string(275, 'x'));
}

// Decoding never leaves the record and fills what the text reaches.
TEST(ImageTag, DecodeIsBoundedByRecordAndText) {
  const stImageTag start = MakeImageTag("ABC", kBounds);
  struct Case {
    std::string text;
    std::string wantText;  // text field after decoding
    bool boundsKept;
  };
  const std::string full = EncodeTag(MakeImageTag("xyz", {9, 8, 7, 6}));
  const Case cases[] = {
      {"", "ABC", true},                  // nothing to read
      {"5A", "ZBC", true},                // one byte
      {"5A5", "ZBC", true},               // odd length: the lone digit is ignored
      {"5a", "zBC", true},                // lower case decodes wrongly, as stored tags did
      {full, "xyz", false},               // a whole record
      {full + "FFFFFFFF", "xyz", false},  // longer text: the rest is not read
      {std::string(584, '4'), std::string(275, 'D'), false},  // no NUL in the text field
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    stImageTag tag = start;
    DecodeTag(cases[i].text.c_str(), tag);
    EXPECT_EQ(ImageTagText(tag), cases[i].wantText) << "i:" << i;
    EXPECT_EQ(std::memcmp(&tag.bounds, &start.bounds, sizeof kBounds) == 0, cases[i].boundsKept)
        << "i:" << i;
  }
  stImageTag tag = start;
  DecodeTag(static_cast<const char*>(nullptr), tag);
  EXPECT_EQ(ImageTagText(tag), "ABC");
}

TEST(HexCodec, DigitsOtherThanHexDecodeByTheStoredRule) {
  // '0'-'9' are their value; every other character its code minus 55.
  struct Case {
    const char* text;
    uint8_t want;
  };
  const Case cases[] = {{"00", 0x00}, {"9F", 0x9F}, {"FF", 0xFF},
                        {"G0", 0x00}, {"ZZ", 0x53}, {"!!", 0x8A}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto bytes = DecodeHex(cases[i].text);
    ASSERT_EQ(bytes.size(), 1u) << "i:" << i;
    EXPECT_EQ(bytes[0], cases[i].want) << "i:" << i;
  }
}

}  // namespace
}  // namespace varda

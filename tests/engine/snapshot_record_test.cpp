/*
 * Pins down the binary layout of a text snapshot: a 40-byte header followed by 6664 bytes for each
 * run, carried as hexadecimal text. TwoRunRecord() supplies the record that most tests write,
 * compare with hand-written bytes, read back or damage. Reading checks the length against the run
 * count and then values inside the runs, and it reports a status instead of a partial result. The
 * closing tests cover the justification codes and the fixed-point conversion that the record
 * fields rely on.
 */
#include "merge_engine/snapshot_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge_engine/hex_codec.h"

namespace varda {
namespace {

AIFixed Fx(double v) {
  return FixedFromReal(v);
}

// A frame "Total: 100" whose "100" is bold: two runs with every field set.
CSTextRecord TwoRunRecord() {
  CSTextRecord rec;
  CSHeader& h = rec.header;
  h.blendMode = 3;
  h.opacity = Fx(0.5);
  h.isolated = 1;
  h.knockout = -1;
  h.alphaIsShape = 1;
  h.frameType = 1;
  h.orientation = 1;

  CSRun r;
  r.paint.fillOn = 1;
  r.paint.fill.kind = static_cast<int16_t>(CSColorKind::Cmyk);
  // Custom colour number 2 with a tint of 100/200, or 0.5. The layout test expects it low byte
  // first, as 6402.
  r.paint.fill.custom = 0x0264;
  r.paint.fill.cmyk[0] = Fx(0.25);
  r.paint.fill.cmyk[1] = Fx(0.5);
  r.paint.fill.cmyk[2] = Fx(0.75);
  r.paint.fill.cmyk[3] = Fx(1.0);
  r.paint.fillOverprint = 1;
  r.paint.stroke.kind = static_cast<int16_t>(CSColorKind::Rgb);
  r.paint.stroke.rgb[0] = Fx(1.0);
  r.paint.stroke.rgb[2] = Fx(0.5);
  r.paint.strokeWidth = Fx(2.5);
  r.paint.dashCount = 2;
  r.paint.dashOffset = Fx(1.0);
  r.paint.dash[0] = Fx(3.0);
  r.paint.dash[1] = Fx(1.5);
  r.paint.lineCap = 1;
  r.paint.lineJoin = 2;
  r.paint.miterLimit = Fx(4.0);
  CSParagraph& p = r.paragraph;
  p.minWordSpacing = Fx(80);
  p.desiredWordSpacing = Fx(100);
  p.maxWordSpacing = Fx(133);
  p.minLetterSpacing = Fx(-5);
  p.maxLetterSpacing = Fx(10);
  p.firstLineIndent = Fx(12);
  p.startIndent = Fx(6);
  p.endIndent = Fx(3);
  p.justification = JustificationToCode(TextJustification::Center);
  p.hangingPunctuation = 1;
  p.kinsokuOn = 1;
  p.autoHyphenate = 1;
  p.hyphenBefore = 2;
  p.hyphenAfter = 3;
  p.hyphenLimit = 4;
  p.kurikaeshiMojiShori = 1;
  p.kinsokuSet = 1;
  p.bunriKinshi = 1;
  p.burasagariVariant = 1;
  p.autoLeadingPercent = Fx(1.2);
  r.font.name = "KozGoPro-Medium";
  r.font.info[0] = 1;
  r.font.info[1] = 14;
  r.font.info[2] = -2;
  r.character.fontSize = Fx(12);
  r.character.baselineShift = Fx(-1.5);
  r.character.leading = Fx(14.4);
  r.character.tracking = Fx(50);
  r.character.horizontalScale = Fx(90);
  r.character.verticalScale = Fx(100);
  r.character.autoLeading = 1;
  r.text = "Total: ";
  rec.runs.push_back(r);
  // r keeps its other attributes from the first run, so the two runs differ in font name and text
  // alone.
  r.font.name = "KozGoPro-Bold";
  r.text = "100";
  rec.runs.push_back(r);
  return rec;
}

struct Expect {
  // Counted from the base passed to check(), so the run rows are relative to the start of a run,
  // not of the record.
  size_t offset;
  const char* hex;  // the bytes found there, written by hand from the layout table
};

// Offsets and values of the layout table, checked byte by byte.
TEST(SnapshotRecord, HeaderAndRunOffsetsByteByByte) {
  const std::vector<uint8_t> b = WriteSnapshot(TwoRunRecord());
  ASSERT_EQ(b.size(), 40u + 2u * 6664u);
  // Numbers are little-endian. The row at 4 is the total size: 40 + 2 * 6664 = 13368 = 0x3438,
  // written 38340000. Opacity 0.5 is 0x8000 in 16.16 fixed point, written 00800000, and knockout
  // -1 fills both of its bytes with FF.
  const Expect header[] = {
      {0, "04000000"},
      {4, "38340000"},
      {8, "03000000"},
      {12, "00800000"},
      {16, "0100"},
      {18, "FFFF"},
      {20, "0100"},
      {22, "0000"},
      {24, "0100"},
      {26, "0100"},
      {28, "0000000000000000"},
      {36, "0000"},
      {38, "0200"},
  };
  // Negative fixed values are two's complement: -1.5 at offset 576 is 0xFFFE8000, written
  // 0080FEFF. Fractions lose their tail: 14.4 * 65536 = 943718.4 is stored as 0x000E6666. The font
  // name at 288 starts with a length byte, 0F for 15 characters, and is followed by a NUL. Rows
  // such as 264 and 632 expect values that TwoRunRecord() never assigns.
  const Expect run[] = {
      {0, "0100"},
      {2, "0000"},
      {4,
       "01006402"
       "00400000"
       "00800000"
       "00C00000"
       "00000100"},
      {72, "0100"},
      {74, "0000"},
      {76,
       "05000000"
       "00000100"
       "00000000"
       "00800000"},
      {144, "0000"},
      {148, "00800200"},
      {152, "0200"},
      {156, "00000100"},
      {160,
       "00000300"
       "00800100"
       "00000000"},
      {184, "0100"},
      {186, "0200"},
      {188, "00000400"},
      {192, "000000000000000000000000"},
      {204, "00000000"},
      {208, "00005000"},
      {212, "00006400"},
      {216, "00008500"},
      {220, "0000FBFF"},
      {224, "00000000"},
      {228, "00000A00"},
      {232, "00000C00"},
      {236, "00000600"},
      {240, "00000300"},
      {244, "0200"},
      {246, "0100"},
      {248, "0100"},
      {250, "0000"},
      {252, "0100"},
      {256, "0200"},
      {258, "0300"},
      {260, "0400"},
      {264, "00001900"},
      {268, "0100"},
      {270, "0100"},
      {272, "0100"},
      {274, "0100"},
      {276, "0100"},
      {280, "0100"},
      {284, "33330100"},
      {288,
       "0F"
       "4B6F7A476F50726F2D4D656469756D"
       "00"},
      {544, "01000E00FEFF"},
      {572, "00000C00"},
      {576, "0080FEFF"},
      {580, "66660E00"},
      {584, "00003200"},
      {588, "00000000"},
      {592, "00005A00"},
      {596, "00006400"},
      {632, "01000000"},
      {5640, "546F74616C3A2000"},
  };
  // Compares hexadecimal strings so that a failure shows the bytes themselves. The rows need
  // uppercase digits, because the comparison is exact. A mismatch lets the remaining rows run,
  // whereas a row that reaches past the buffer ends this call before the span is formed; the test
  // itself goes on after that.
  auto check = [&](size_t base, const Expect* rows, size_t n, const char* what) {
    for (size_t i = 0; i < n; ++i) {
      const std::string want = rows[i].hex;
      const size_t len = want.size() / 2;
      ASSERT_LE(base + rows[i].offset + len, b.size());
      const std::string got =
          EncodeHex(std::span<const uint8_t>(b.data() + base + rows[i].offset, len));
      EXPECT_EQ(got, want) << what << " i:" << i << " offset " << rows[i].offset;
    }
  };
  check(0, header, std::size(header), "header");
  check(40, run, std::size(run), "run 0");
  // The second run starts 6664 bytes later; its font name and text differ.
  const Expect run1[] = {{288,
                          "0D"
                          "4B6F7A476F50726F2D426F6C64"
                          "00"},
                         {5640, "31303000"}};
  check(40 + 6664, run1, std::size(run1), "run 1");
  // Reserved stretches are zero.
  const std::pair<size_t, size_t> reserved[] = {{600, 632}, {633, 5640}, {550, 572}};
  // The ranges are half open, so 5640, where the text begins, is not checked. 550 is the first
  // byte after the three font info values, which take six bytes from 544.
  for (const auto& [from, to] : reserved) {
    for (size_t o = from; o < to; ++o) ASSERT_EQ(b[40 + o], 0) << "offset " << o;
  }
  // Two digits per byte double both sizes: 40 becomes 80 and 6664 becomes 13328.
  EXPECT_EQ(EncodeSnapshot(TwoRunRecord()).size(), 80u + 2u * 13328u);
}

TEST(SnapshotRecord, ReadGivesBackWhatWasWritten) {
  const CSTextRecord rec = TwoRunRecord();
  CSTextRecord back;
  ASSERT_EQ(DecodeSnapshot(EncodeSnapshot(rec), back), SnapshotStatus::Ok);
  ASSERT_EQ(back.runs.size(), 2u);
  EXPECT_EQ(back.runs[0].text, "Total: ");
  EXPECT_EQ(back.runs[1].font.name, "KozGoPro-Bold");
  EXPECT_EQ(back.header.knockout, -1);
  // TwoRunRecord() leaves totalSize alone, so this number was computed while writing.
  EXPECT_EQ(back.header.totalSize, 13368);
  // Writing the record again and comparing bytes covers every stored field without a comparison
  // operator for the structs.
  EXPECT_EQ(WriteSnapshot(back), WriteSnapshot(rec));
}

TEST(SnapshotRecord, OverlongTextAndNameAreCut) {
  CSTextRecord rec;
  rec.runs.resize(1);
  // The text field has 1024 bytes, from 5640 to 6664, and one of them must stay for the NUL, which
  // leaves 1023. The name field has 256 bytes, from 288 to 544, of which the first is the length,
  // which leaves 255.
  rec.runs[0].text = std::string(1500, 'x');
  rec.runs[0].font.name = std::string(300, 'F');
  CSTextRecord back;
  ASSERT_EQ(ReadSnapshot(WriteSnapshot(rec), back), SnapshotStatus::Ok);
  EXPECT_EQ(back.runs[0].text.size(), 1023u);
  EXPECT_EQ(back.runs[0].font.name.size(), 255u);
}

// Damaged records are refused, and the output is left as it was.
TEST(SnapshotRecord, CorruptRecordsAreRefused) {
  const std::vector<uint8_t> good = WriteSnapshot(TwoRunRecord());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    SnapshotStatus want;
  };
  // Patches a fresh copy of the good record, so the cases don't build on each other. The patch
  // must fit inside the record, since the offset is not checked.
  auto with = [&](size_t offset, std::vector<uint8_t> patch) {
    std::vector<uint8_t> b = good;
    for (size_t i = 0; i < patch.size(); ++i) b[offset + i] = patch[i];
    return b;
  };
  std::vector<uint8_t> truncated = good;
  truncated.resize(good.size() - 1);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> noNul = good;
  // Overwrites the whole text field of the first run, including its last byte, so that no NUL is
  // left in it.
  for (size_t i = 0; i < 1024; ++i) noNul[40 + 5640 + i] = 'a';
  // Offset 38 is the run count, and 40 + n is byte n of the first run. 6704 is 40 + 6664, the
  // start of the second run, so that row shows that later runs are checked too. The length has to
  // match the run count exactly: one byte less or more is refused as BadRunCount, just like a
  // wrong or negative count.
  const Case cases[] = {
      {"empty", {}, SnapshotStatus::TooShort},
      {"39 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 39), SnapshotStatus::TooShort},
      {"type 3", with(0, {3}), SnapshotStatus::NotText},
      {"run count 3", with(38, {3, 0}), SnapshotStatus::BadRunCount},
      {"run count -1", with(38, {0xFF, 0xFF}), SnapshotStatus::BadRunCount},
      {"run count 32767", with(38, {0xFF, 0x7F}), SnapshotStatus::BadRunCount},
      {"truncated", truncated, SnapshotStatus::BadRunCount},
      {"one byte more", longer, SnapshotStatus::BadRunCount},
      {"fill kind 3", with(40 + 4, {3, 0}), SnapshotStatus::BadColorKind},
      {"stroke kind -1", with(40 + 76, {0xFF, 0xFF}), SnapshotStatus::BadColorKind},
      {"dash count 7", with(40 + 152, {7, 0}), SnapshotStatus::BadDashCount},
      {"dash count -2", with(6704 + 152, {0xFE, 0xFF}), SnapshotStatus::BadDashCount},
      {"text without NUL", noNul, SnapshotStatus::UnterminatedText},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    CSTextRecord out;
    // Five empty runs serve as a marker. If a refused record had touched the output, the count
    // would no longer be 5.
    out.runs.resize(5);
    EXPECT_EQ(ReadSnapshot(cases[i].bytes, out), cases[i].want)
        << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(out.runs.size(), 5u) << "i:" << i;
  }
  // A header alone with a run count of 0 is a valid, empty record.
  std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 40);
  // The count's high byte is already 0. The total size field still says 13368 here, so a record is
  // accepted by its run count and real length, not by that field.
  headerOnly[38] = 0;
  CSTextRecord none;
  EXPECT_EQ(ReadSnapshot(headerOnly, none), SnapshotStatus::Ok);
  EXPECT_TRUE(none.runs.empty());
}

TEST(SnapshotRecord, HexadecimalTextOddOrDamaged) {
  const std::string hex = EncodeSnapshot(TwoRunRecord());
  CSTextRecord out;
  EXPECT_EQ(DecodeSnapshot(hex + "0", out), SnapshotStatus::Ok);  // a lone digit is ignored
  // Without its last digit the text ends in half a byte. That half is ignored, which leaves 13367
  // bytes where two runs need 13368.
  EXPECT_EQ(DecodeSnapshot(hex.substr(0, hex.size() - 1), out), SnapshotStatus::BadRunCount);
  EXPECT_EQ(DecodeSnapshot("04000000", out), SnapshotStatus::TooShort);
  EXPECT_EQ(DecodeSnapshot("", out), SnapshotStatus::TooShort);
}

// The mapping loses information: three of the full justifications share code 5 and come back as
// FullLastLineFull. Codes outside the table fall back to Left.
TEST(SnapshotRecord, JustificationCodes) {
  struct Case {
    TextJustification j;
    int16_t code;
    TextJustification restored;
  };
  const Case cases[] = {
      {TextJustification::Left, 1, TextJustification::Left},
      {TextJustification::Right, 3, TextJustification::Right},
      {TextJustification::Center, 2, TextJustification::Center},
      {TextJustification::FullLastLineLeft, 4, TextJustification::FullLastLineLeft},
      {TextJustification::FullLastLineRight, 5, TextJustification::FullLastLineFull},
      {TextJustification::FullLastLineCenter, 5, TextJustification::FullLastLineFull},
      {TextJustification::FullLastLineFull, 5, TextJustification::FullLastLineFull},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(JustificationToCode(cases[i].j), cases[i].code) << "i:" << i;
    EXPECT_EQ(JustificationFromCode(cases[i].code), cases[i].restored) << "i:" << i;
  }
  EXPECT_EQ(JustificationFromCode(0), TextJustification::Left);
  EXPECT_EQ(JustificationFromCode(9), TextJustification::Left);
}

TEST(SnapshotRecord, FixedConversion) {
  EXPECT_EQ(FixedFromReal(1.0), 65536);
  EXPECT_EQ(FixedFromReal(-0.5), -32768);
  // Values beyond the 16.16 range stop at the limits instead of wrapping around.
  EXPECT_EQ(FixedFromReal(1e12), INT32_MAX);
  EXPECT_EQ(FixedFromReal(-1e12), INT32_MIN);
  EXPECT_DOUBLE_EQ(RealFromFixed(98304), 1.5);
}

}  // namespace
}  // namespace varda

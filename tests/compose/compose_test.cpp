// Composition of records into template art on the host with the real modules.
#include <cstdio>
#include <span>

#include "compose_host.h"
#include "merge_engine/hex_codec.h"
#include "merge_engine/image_tag.h"
#include "merge_engine/snapshot_record.h"
#include "merge_engine/snapshot_tags.h"

namespace compose_test {
namespace {

constexpr const char* kGreeting = "Dear <!--Name-->, your code is <!--Code-->.";
constexpr const char* kStyled = "Hi <!--Name--> there";

class Composition : public ComposeHostTest {};

TEST_F(Composition, FieldTagsTakeEachRecordInTurn) {
  Boot("card.svg");
  const struct {
    ASInt32 record;
    const char* greeting;
    const char* note;
    const char* id;
  } cases[] = {{0, "Dear Ann, your code is 42.", "A&B", "0"},
               {1, "Dear Bob, your code is 7.", "", "1"},
               {2, "Dear Cy, your code is 99.", "x", "2"},
               {0, "Dear Ann, your code is 42.", "A&B", "0"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Compose(cases[i].record);
    AIArtHandle greeting = FrameStarting("Dear ");
    ASSERT_NE(greeting, nullptr) << "i:" << i;
    EXPECT_EQ(Text(greeting), cases[i].greeting) << "i:" << i;
    EXPECT_EQ(Tag(greeting, "QVTagData"), kGreeting) << "i:" << i;
    EXPECT_EQ(Tag(greeting, "QVTagID"), cases[i].id) << "i:" << i;
    EXPECT_TRUE(Tag(greeting, "QVTag").has_value()) << "i:" << i;
    AIArtHandle note = FrameStarting("<!--Note-->");
    ASSERT_NE(note, nullptr) << "i:" << i;
    EXPECT_EQ(Text(note), cases[i].note) << "i:" << i;
    // A frame holding "<!--qvxmp:image-->" is never touched.
    AIArtHandle kept = FrameStarting("<!--qvxmp:image-->");
    ASSERT_NE(kept, nullptr) << "i:" << i;
    EXPECT_EQ(Text(kept), "<!--qvxmp:image--> <!--Name-->") << "i:" << i;
    EXPECT_FALSE(Tag(kept, "QVTag").has_value()) << "i:" << i;
  }
}

TEST_F(Composition, AStyledWordKeepsItsRunThroughComposeAndRevert) {
  Boot("card.svg");
  AIArtHandle styled = FrameStarting(kStyled);
  ASSERT_NE(styled, nullptr);
  const std::string regular = FontAt(styled, 0);
  const std::string bold = FontAt(styled, 3);
  ASSERT_NE(regular, bold);

  Compose(0);
  EXPECT_EQ(Text(styled), "Hi Ann there");
  EXPECT_EQ(FontAt(styled, 3), bold);  // the value takes the tag's style
  EXPECT_EQ(FontAt(styled, 7), regular);
  const std::optional<std::string> hex = Tag(styled, "QVTag");
  ASSERT_TRUE(hex.has_value());
  varda::CSTextRecord record;
  ASSERT_EQ(varda::DecodeSnapshot(*hex, record), varda::SnapshotStatus::Ok);
  ASSERT_EQ(record.runs.size(), 3u);
  EXPECT_EQ(record.runs[0].text, "Hi ");
  EXPECT_EQ(record.runs[1].text, "<!--Name-->");
  EXPECT_EQ(record.runs[2].text, " there");
  EXPECT_EQ(record.runs[1].font.name, bold);
  EXPECT_EQ(record.runs[0].font.name, regular);

  // Composed again, the frame goes back to its template first: the snapshot
  // taken anew holds the template's runs, not the composed text. (The bare
  // revert, which drops "QVTag", is checked in tests/engine/art_tags_test.cpp.)
  Compose(1);
  EXPECT_EQ(Text(styled), "Hi Bob there");
  EXPECT_EQ(FontAt(styled, 0), regular);
  EXPECT_EQ(FontAt(styled, 3), bold);
  EXPECT_EQ(FontAt(styled, 8), regular);
  EXPECT_EQ(Tag(styled, "QVTagData"), kStyled);
  EXPECT_EQ(Tag(styled, "QVTagID"), "1");
  const std::optional<std::string> again = Tag(styled, "QVTag");
  ASSERT_TRUE(again.has_value());
  varda::CSTextRecord retaken;
  ASSERT_EQ(varda::DecodeSnapshot(*again, retaken), varda::SnapshotStatus::Ok);
  ASSERT_EQ(retaken.runs.size(), 3u);
  EXPECT_EQ(retaken.runs[0].text, "Hi ");
  EXPECT_EQ(retaken.runs[1].text, "<!--Name-->");
  EXPECT_EQ(retaken.runs[2].text, " there");
  EXPECT_EQ(retaken.runs[1].font.name, bold);
  EXPECT_EQ(retaken.runs[2].font.name, regular);
}

TEST_F(Composition, ACorruptSnapshotLeavesTheFrameAsItIs) {
  Boot("card.svg");
  Compose(0);
  AIArtHandle greeting = FrameStarting("Dear ");
  ASSERT_NE(greeting, nullptr);
  // A header claiming two runs over a text holding none.
  std::string hex(80, '0');
  hex[1] = '4';
  hex[76] = '0';
  hex[77] = '2';
  TagSuite()->SetTag(greeting, "QVTag", kTagString, hex.c_str());
  // Composing again reverts first: the revert fails, and nothing is composed.
  Compose(1);
  EXPECT_EQ(Text(greeting), "Dear Ann, your code is 42.");
  EXPECT_EQ(Tag(greeting, "QVTag"), hex);
}

TEST_F(Composition, ASavedCompositionOpensAndComposesAgain) {
  Boot("card.svg");
  Compose(0);
  std::string error;
  ASSERT_TRUE(session_->save((dir_ / "composed.svg").string(), &error)) << error;
  session_.reset();

  Boot("composed.svg");
  AIArtHandle greeting = FrameStarting("Dear ");
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(Text(greeting), "Dear Ann, your code is 42.");
  EXPECT_EQ(Tag(greeting, "QVTagData"), kGreeting);
  AIArtHandle styled = FrameStarting("Hi ");
  ASSERT_NE(styled, nullptr);
  const std::string bold = FontAt(styled, 3);
  Compose(2);
  EXPECT_EQ(Text(greeting), "Dear Cy, your code is 99.");
  EXPECT_EQ(Tag(greeting, "QVTagID"), "2");
  EXPECT_EQ(Text(styled), "Hi Cy there");
  EXPECT_EQ(FontAt(styled, 3), bold);
}

// Template text Shift-JIS has no form for (é, «, €, ☎) survives composition
// and revert, record after record and through a save: the snapshot keeps
// its byte format, the text in Unicode stands beside it.
TEST_F(Composition, TemplateTextOutsideShiftJisSurvivesRevert) {
  Boot("accents.svg");
  auto unicode = [&](AIArtHandle frame) {
    TextRangeRef range = nullptr;
    S<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion)
        ->GetATETextRange(frame, &range);
    std::vector<ASUnicode> text(256);
    ASInt32 count = 0;
    Range()->GetContents_AsUnicode(range, text.data(), static_cast<ASInt32>(text.size()), &count);
    Range()->Release(range);
    return std::u16string(text.begin(), text.begin() + count);
  };
  const struct {
    ASInt32 record;
    const char16_t* text;
  } cases[] = {{0, u"Café «Ann» € 5 ☎"}, {1, u"Café «Bob» € 5 ☎"}, {2, u"Café «Cy» € 5 ☎"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Compose(cases[i].record);
    AIArtHandle cafe = FrameStarting("Caf");
    ASSERT_NE(cafe, nullptr) << "i:" << i;
    EXPECT_EQ(unicode(cafe), cases[i].text) << "i:" << i;
    EXPECT_EQ(FontAt(cafe, 6), "DejaVuSans-Bold") << "i:" << i;
    EXPECT_EQ(Tag(cafe, varda::kQVTagUnicode), "Café «<!--Name-->» € 5 ☎") << "i:" << i;
    // A template the platform encoding holds needs no Unicode copy.
    AIArtHandle plain = FrameStarting("Code ");
    ASSERT_NE(plain, nullptr) << "i:" << i;
    EXPECT_FALSE(Tag(plain, varda::kQVTagUnicode).has_value()) << "i:" << i;
  }
  std::string error;
  ASSERT_TRUE(session_->save((dir_ / "composed.svg").string(), &error)) << error;
  Boot("composed.svg");
  Compose(1);
  AIArtHandle cafe = FrameStarting("Caf");
  ASSERT_NE(cafe, nullptr);
  EXPECT_EQ(unicode(cafe), u"Café «Bob» € 5 ☎");
}

// The snapshot of a captured frame, read in its stored hexadecimal text at the
// offsets of the record's layout (little-endian; Fixed is value x 65536).
TEST_F(Composition, TheCapturedSnapshotHasTheRecordsLayout) {
  Boot("card.svg");
  Compose(0);
  AIArtHandle styled = FrameStarting(kStyled);
  ASSERT_NE(styled, nullptr);
  const std::string hex = Tag(styled, "QVTag").value_or("");
  ASSERT_EQ(hex.size(), 80u + 3u * 13328u);  // header and three runs
  auto at = [&](size_t offset, size_t bytes) { return hex.substr(offset * 2, bytes * 2); };
  const std::string regular = FontAt(styled, 0);
  char length[3];
  std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(regular.size()));
  const struct {
    size_t offset, bytes;
    std::string want;
  } rows[] = {
      {0, 4, "04000000"},                                  // record type 4
      {12, 4, "00000100"},                                 // opacity 1.0
      {24, 2, "0000"},                                     // point text
      {26, 2, "0000"},                                     // horizontal
      {36, 2, "0000"},                                     // no path blocks kept for point text
      {38, 2, "0300"},                                     // three runs
      {40 + 0, 2, "0100"},                                 // run 0: fill on
      {40 + 4, 2, "0000"},                                 // its fill colour is gray
      {40 + 244, 2, "0100"},                               // left justified: code 1
      {40 + 264, 4, "00001900"},                           // always 25.0
      {40 + 288, 1, length},                               // font name length
      {40 + 572, 4, "00000900"},                           // font size 9 points (12 px)
      {40 + 592, 4, "00006400"},                           // horizontal scale 100
      {40 + 596, 4, "00006400"},                           // vertical scale 100
      {40 + 5640, 4, "48692000"},                          // "Hi " and its NUL
      {40 + 6664 + 5640, 12, "3C212D2D4E616D652D2D3E00"},  // "<!--Name-->"
  };
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(at(rows[i].offset, rows[i].bytes), rows[i].want)
        << "i:" << i << " offset " << rows[i].offset;
  EXPECT_EQ(at(40 + 289, regular.size()),
            varda::EncodeHex(std::span<const uint8_t>(
                reinterpret_cast<const uint8_t*>(regular.data()), regular.size())));
}

// Runs end where a feature changes, wherever that is in the frame (a
// character between two others, a surrogate pair), and a long text in one
// style is cut at the byte limit.
TEST_F(Composition, TheSnapshotHasOneRunForEachStyledStretch) {
  Boot("runs.svg");
  Compose(0);
  const struct {
    const char* start;
    std::vector<std::string> runs;
  } cases[] = {
      {"Ann a", {"<!--Name--> a", "b", "cc", "dd", "e", "?", "?fgh", "i"}},
      {"42x", {"<!--Code-->" + std::string(1012, 'x'), std::string(488, 'x')}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    AIArtHandle frame = FrameStarting(cases[i].start);
    ASSERT_NE(frame, nullptr) << "i:" << i;
    varda::CSTextRecord record;
    ASSERT_EQ(varda::DecodeSnapshot(Tag(frame, "QVTag").value_or(""), record),
              varda::SnapshotStatus::Ok)
        << "i:" << i;
    std::vector<std::string> texts;
    for (const auto& run : record.runs) texts.push_back(run.text);
    EXPECT_EQ(texts, cases[i].runs) << "i:" << i;
  }
}

}  // namespace
}  // namespace compose_test

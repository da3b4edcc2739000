// Composition of records into template art on the host with the real modules.
#include "compose_host.h"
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

  ASSERT_EQ(Run("revert"), kNoErr);
  EXPECT_EQ(Text(styled), kStyled);
  EXPECT_EQ(FontAt(styled, 0), regular);
  EXPECT_EQ(FontAt(styled, 3), bold);
  EXPECT_EQ(FontAt(styled, 14), regular);
  EXPECT_FALSE(Tag(styled, "QVTag").has_value());
  EXPECT_EQ(Tag(styled, "QVTagData"), kStyled);  // kept, as is "QVTagID"

  // Composed again after the revert, it works as a fresh template.
  Compose(1);
  EXPECT_EQ(Text(styled), "Hi Bob there");
  EXPECT_EQ(FontAt(styled, 3), bold);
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
  ASSERT_EQ(Run("revert"), kNoErr);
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

}  // namespace
}  // namespace compose_test

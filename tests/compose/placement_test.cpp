// Image tags composed on the host: placed, fitted, hidden placeholders for
// empty values and missing files, composed again for the next record.
#include <cmath>

#include "compose_host.h"
#include "merge_engine/image_tag.h"

namespace compose_test {
namespace {

class Images : public ComposeHostTest {
 protected:
  // Art of the type whose "QVTag" holds an image tag starting with prefix.
  std::vector<AIArtHandle> Tagged(ASInt16 type, const std::string& prefix) {
    std::vector<AIArtHandle> out;
    for (AIArtHandle a : OfType(type)) {
      const std::optional<std::string> hex = Tag(a, "QVTag");
      if (!hex) continue;
      varda::stImageTag tag;
      varda::DecodeTag(*hex, tag);
      if (std::string(varda::ImageTagText(tag)).rfind(prefix, 0) == 0) out.push_back(a);
    }
    return out;
  }
  varda::stImageTag ImageTagOf(AIArtHandle art) {
    varda::stImageTag tag;
    varda::DecodeTag(Tag(art, "QVTag").value_or(""), tag);
    return tag;
  }
};

constexpr const char* kColumnTag = "<!--varda:image-->";
constexpr const char* kFixedTag = "<!--varda:image=wide.png-->";

TEST_F(Images, AColumnImageIsPlacedFittedAndReplacedRecordByRecord) {
  Boot("images.svg");
  AIArtHandle frame = FrameStarting(kColumnTag);
  ASSERT_NE(frame, nullptr);
  const AIRealRect frameBounds = Bounds(frame);

  Compose(0);  // wide.png
  std::vector<AIArtHandle> placed = Tagged(kPlacedArt, kColumnTag);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(FrameStarting(kColumnTag), nullptr);  // the frame is gone
  const AIRealRect b = Bounds(placed[0]);
  const varda::stImageTag tag = ImageTagOf(placed[0]);
  EXPECT_FLOAT_EQ(tag.bounds.left, frameBounds.left);
  EXPECT_FLOAT_EQ(tag.bounds.top, frameBounds.top);
  const double w = b.right - b.left, h = b.top - b.bottom;
  const double tw = tag.bounds.right - tag.bounds.left, th = tag.bounds.top - tag.bounds.bottom;
  EXPECT_NEAR(w / h, 2.0, 1e-3);                     // proportions kept
  EXPECT_NEAR(std::min(tw / w, th / h), 1.0, 1e-3);  // as large as fits
  EXPECT_NEAR((b.left + b.right) / 2, (tag.bounds.left + tag.bounds.right) / 2, 1e-3);
  EXPECT_NEAR((b.top + b.bottom) / 2, (tag.bounds.top + tag.bounds.bottom) / 2, 1e-3);
  EXPECT_EQ(Tag(placed[0], "QVTagID"), "0");

  const struct {
    ASInt32 record;
    ASInt16 type;  // what stands for the tag afterwards
    bool hidden;
  } cases[] = {
      {1, kPathArt, true},     // empty value: a hidden placeholder
      {0, kPlacedArt, false},  // composed again from the placeholder
      {2, kPathArt, true},     // missing file: a placeholder
      {2, kPathArt, true},     // and tried again
      {0, kPlacedArt, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Compose(cases[i].record);
    std::vector<AIArtHandle> now = Tagged(cases[i].type, kColumnTag);
    ASSERT_EQ(now.size(), 1u) << "i:" << i;
    EXPECT_EQ(Hidden(now[0]), cases[i].hidden) << "i:" << i;
    EXPECT_EQ(Tag(now[0], "QVTagID"), std::to_string(cases[i].record)) << "i:" << i;
    EXPECT_EQ(Tagged(cases[i].type == kPathArt ? kPlacedArt : kPathArt, kColumnTag).size(), 0u)
        << "i:" << i;
    const varda::stImageTag t = ImageTagOf(now[0]);
    EXPECT_FLOAT_EQ(t.bounds.left, frameBounds.left) << "i:" << i;
    EXPECT_FLOAT_EQ(t.bounds.bottom, frameBounds.bottom) << "i:" << i;
  }
}

TEST_F(Images, AFixedPathIsPlacedOnceAndThenLeftAlone) {
  Boot("images.svg");
  Compose(0);
  std::vector<AIArtHandle> placed = Tagged(kPlacedArt, kFixedTag);
  ASSERT_EQ(placed.size(), 1u);
  AIArtHandle image = placed[0];
  const AIRealRect before = Bounds(image);
  Compose(1);
  // Its tag is dropped: the same file serves every record.
  EXPECT_FALSE(Tag(image, "QVTag").has_value());
  EXPECT_TRUE(Art()->ValidArt(image));
  const AIRealRect after = Bounds(image);
  EXPECT_FLOAT_EQ(after.left, before.left);
  EXPECT_FLOAT_EQ(after.top, before.top);
}

TEST_F(Images, TextOnlyLeavesImageTagsAlone) {
  Boot("images.svg", "textOnly = 1\r\n");
  Compose(0);
  EXPECT_NE(FrameStarting(kColumnTag), nullptr);
  EXPECT_NE(FrameStarting(kFixedTag), nullptr);
  EXPECT_TRUE(OfType(kPlacedArt).empty());
  EXPECT_FALSE(Tag(FrameStarting(kColumnTag), "QVTag").has_value());
}

// A frame holding a field tag and an image tag becomes the image (the image
// tag is looked at first), and the walk of its group goes on after it.
TEST_F(Images, AReplacedChildDoesNotBreakTheWalkOfItsGroup) {
  Boot("group.svg");
  Compose(0);
  EXPECT_EQ(Tagged(kPlacedArt, "<!--Name--> <!--varda:image-->").size(), 1u);
  EXPECT_EQ(Frames().size(), 2u);
  AIArtHandle lines = FrameStarting("<!--Lines-->");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(Text(lines), "one\rtwo");  // the entity for CR gives a line break
  EXPECT_NE(FrameStarting("Ann"), nullptr);
}

}  // namespace
}  // namespace compose_test

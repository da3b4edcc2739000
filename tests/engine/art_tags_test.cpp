#include "merge_engine/art_tags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace varda {
namespace {

// String tags of art kept in a map, as the host keeps them per art object.
class FakeArtTags : public ArtTags {
 public:
  ASErr GetStringTag(AIArtHandle art, const char* name, std::string& value) override {
    const auto it = tags.find({art, name});
    if (it == tags.end()) return kNotFound;
    value = it->second;
    return kNoErr;
  }
  ASErr SetStringTag(AIArtHandle art, const char* name, std::string_view value) override {
    if (failSet) return kSPOutOfMemoryError;
    tags[{art, name}] = std::string(value);
    return kNoErr;
  }
  ASErr RemoveTag(AIArtHandle art, const char* name) override {
    return tags.erase({art, name}) ? kNoErr : kNotFound;
  }
  static constexpr ASErr kNotFound = VARDA_FOURCC('N', 'O', 'T', 'G');
  std::map<std::pair<AIArtHandle, std::string>, std::string> tags;
  bool failSet = false;
};

AIArtHandle Art(uintptr_t n) {
  return reinterpret_cast<AIArtHandle>(n);
}

TEST(ArtTags, TemplateIsAReadableQVTag) {
  FakeArtTags tags;
  EXPECT_FALSE(HasQVTag(tags, Art(1)));
  tags.tags[{Art(1), "QVTagData"}] = "x";
  EXPECT_FALSE(HasQVTag(tags, Art(1)));
  tags.tags[{Art(1), "QVTag"}] = "";
  EXPECT_TRUE(HasQVTag(tags, Art(1)));
  EXPECT_FALSE(HasQVTag(tags, Art(2)));
}

TEST(ArtTags, TagIDIsDecimal) {
  FakeArtTags tags;
  const int32_t ids[] = {0, 42, -1, 2147483647};
  const char* want[] = {"0", "42", "-1", "2147483647"};
  for (size_t i = 0; i < std::size(ids); ++i) {
    ASSERT_EQ(SetTagID(tags, Art(7), ids[i]), kNoErr) << "i:" << i;
    EXPECT_EQ((tags.tags[{Art(7), "QVTagID"}]), want[i]) << "i:" << i;
  }
  tags.failSet = true;
  EXPECT_EQ(SetTagID(tags, Art(7), 1), kSPOutOfMemoryError);
}

TEST(ArtTags, ImageTagTravelsAsHexadecimal) {
  FakeArtTags tags;
  const stImageTag tag = MakeImageTag("<!--varda:image-->", {0, 10, 20, 0});
  ASSERT_EQ(StoreImageTag(tags, Art(3), tag), kNoErr);
  EXPECT_EQ((tags.tags[{Art(3), "QVTag"}]), EncodeTag(tag));
  stImageTag back;
  ASSERT_TRUE(ReadImageTag(tags, Art(3), back));
  EXPECT_EQ(ImageTagText(back), "<!--varda:image-->");
  EXPECT_EQ(back.bounds.top, 10);

  // An empty tag text stores nothing.
  ASSERT_EQ(StoreImageTag(tags, Art(4), MakeImageTag("", {0, 1, 1, 0})), kNoErr);
  EXPECT_FALSE(HasQVTag(tags, Art(4)));
  EXPECT_FALSE(ReadImageTag(tags, Art(4), back));
}

}  // namespace
}  // namespace varda

#include "merge_engine/art_tags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "merge_engine/snapshot_tags.h"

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

TEST(SnapshotTags, RevertRestoresOnceAndDropsTheTag) {
  FakeArtTags tags;
  CSTextRecord rec;
  rec.runs.resize(1);
  rec.runs[0].text = "Dear <!--Name-->";
  ASSERT_EQ(StoreSnapshot(tags, Art(5), rec), kNoErr);
  tags.tags[{Art(5), "QVTagData"}] = "Dear <!--Name-->";
  tags.tags[{Art(5), "QVTagID"}] = "3";
  int restored = 0;
  std::string text;
  const SetCSTextProc restore = [&](const CSTextRecord& r) {
    ++restored;
    text = r.runs.at(0).text;
    return kNoErr;
  };
  EXPECT_EQ(RevertTextFrame(tags, Art(5), restore), kNoErr);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(text, "Dear <!--Name-->");
  EXPECT_FALSE(HasQVTag(tags, Art(5)));
  EXPECT_EQ(tags.tags.size(), 2u);  // "QVTagData" and "QVTagID" stay

  // No snapshot: the host's error, nothing restored.
  EXPECT_EQ(RevertTextFrame(tags, Art(5), restore), FakeArtTags::kNotFound);
  EXPECT_EQ(restored, 1);

  // A damaged snapshot leaves the frame and its tag as they are.
  std::string hex = EncodeSnapshot(rec);
  hex[77] = '2';  // run count 2, bytes for 1
  tags.tags[{Art(6), "QVTag"}] = hex;
  EXPECT_EQ(RevertTextFrame(tags, Art(6), restore), kCorruptSnapshotErr);
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(HasQVTag(tags, Art(6)));
}

}  // namespace
}  // namespace varda

namespace varda {
namespace {

// Characters without a Shift-JIS form come back from the Unicode text kept
// beside the snapshot: each run as many characters as its platform text.
TEST(SnapshotTags, RunTextsComeFromTheUnicodeTextWhenItMatches) {
  // Stand-in for the host's conversion: ASCII as it is, kana (U+3042) as its
  // two Shift-JIS bytes, anything else "?".
  auto toPlatform = [](std::u16string_view t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] < 0x80)
        out += static_cast<char>(t[i]);
      else if (t[i] == u'\u3042')
        out += "\x82\xA0";
      else if (t[i] >= 0xD800 && t[i] <= 0xDBFF && i + 1 < t.size() && ++i)
        out += '?';
      else
        out += '?';
    }
    return out;
  };
  auto record = [](std::vector<std::string> texts) {
    CSTextRecord r;
    for (auto& t : texts) r.runs.push_back(CSRun{{}, {}, {}, {}, t});
    return r;
  };
  struct Case {
    std::vector<std::string> runs;
    std::u16string unicode;
    std::optional<std::vector<std::u16string>> want;
  } const cases[] = {
      {{"Caf? ", "<!--Name-->"}, u"Café <!--Name-->", {{u"Café ", u"<!--Name-->"}}},
      {{"? 5 \x82\xA0 ?"}, u"€ 5 あ ☎", {{u"€ 5 あ ☎"}}},
      {{"a?b"}, u"a\U0001F600b", {{u"a\U0001F600b"}}},
      // Trailing line ends are not kept in the last run.
      {{"T?"}, u"Té\r", {{u"Té"}}},
      // Another text (a snapshot taken since): not used.
      {{"Caf? "}, u"Cafe ", std::nullopt},
      {{"Caf? ", "x"}, u"Café ", std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(RunTextsFromUnicode(record(cases[i].runs), cases[i].unicode, toPlatform),
              cases[i].want)
        << "i:" << i;
}

}  // namespace
}  // namespace varda

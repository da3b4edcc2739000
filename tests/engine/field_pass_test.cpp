/*
 * Runs ReplaceFieldTags over an in-memory frame and compares the resulting text, the changed flag
 * and the calls to beforeFirstChange with a table. FakeFrame holds UTF-16 and takes edits by unit
 * position, while its platform form is CP932, so the cases exercise the gap between byte counts
 * and unit positions. Record builds a context that answers from a map and reports the first change
 * through pointers the test owns. Two more tests cover a context without callbacks and passes that
 * end in Stop.
 */
#include "merge_engine/field_pass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cp932.h"

namespace varda {
namespace {

// A frame's story as UTF-16; the platform form is CP932, characters without
// one left out, as the host's Unicode strings do.
class FakeFrame : public FrameTextEditor {
 public:
  explicit FakeFrame(const std::string& utf8) : text(FromUtf8(utf8)) {}
  static std::u16string FromUtf8(const std::string& utf8) {
    const std::string u = Iconv("UTF-16LE", "UTF-8", utf8);
    std::u16string out;
    // Two bytes make one little-endian unit, and a lone last byte is dropped. The uint8_t casts
    // keep bytes from 0x80 up from sign-extending into the other half of the unit.
    for (size_t i = 0; i + 1 < u.size(); i += 2) {
      out.push_back(static_cast<char16_t>(static_cast<uint8_t>(u[i]) |
                                          (static_cast<uint8_t>(u[i + 1]) << 8)));
    }
    return out;
  }
  static std::string Bytes(std::u16string_view t) {
    std::string bytes;
    for (char16_t c : t) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    return bytes;
  }
  std::string Utf8() const { return Iconv("UTF-8", "UTF-16LE", Bytes(text)); }
  std::u16string ReadUTF16() override { return text; }
  std::string ToPlatform(std::u16string_view t) override {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      // A surrogate pair must be converted as one character, because neither half has a meaning
      // alone. U+1F600 is D83D DE00: n becomes 2 and i moves past both units. A high surrogate at
      // the very end goes alone.
      const size_t n = (t[i] >= 0xD800 && t[i] < 0xDC00 && i + 1 < t.size()) ? 2 : 1;
      out += Iconv("CP932", "UTF-16LE", Bytes(t.substr(i, n)));
      i += n - 1;
    }
    return out;
  }
  ASErr InsertUTF16(int32_t position, const std::u16string& units) override {
    // The position counts UTF-16 units, and one equal to the length is valid and appends.
    if (position < 0 || static_cast<size_t>(position) > text.size()) return kSPBadParameterError;
    text.insert(static_cast<size_t>(position), units);
    return kNoErr;
  }
  ASErr RemoveRange(int32_t start, int32_t end) override {
    // The simulated failure comes before the erase, so the text stays as it was.
    if (failRemove) return kSPBadParameterError;
    // The end is exclusive, so start equal to end removes nothing. The first two tests also prove
    // end is not negative before it is cast to size_t.
    if (start < 0 || end < start || static_cast<size_t>(end) > text.size()) {
      return kSPBadParameterError;
    }
    text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    return kNoErr;
  }
  std::u16string text;
  bool failRemove = false;
};

// The value callback keeps its own copy of the map, but firstText and firstCalls are held as plain
// pointers and must outlive the context.
FieldPassContext Record(std::map<std::string, std::string> values, std::string* firstText,
                        int* firstCalls) {
  FieldPassContext c;
  c.value = [values](std::string_view column) -> std::optional<std::string> {
    const auto it = values.find(std::string(column));
    // An unknown column gives nullopt and a known empty one gives "". The tag is expected to
    // vanish in both cases, as the "[][]" row shows.
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
  c.beforeFirstChange = [firstText, firstCalls](const std::string& t) {
    *firstText = t;
    // Counting rather than setting a flag lets a test see that the hook ran once for a pass with
    // several tags.
    ++*firstCalls;
    return kNoErr;
  };
  return c;
}

TEST(FieldPass, TagsReplacedByValues) {
  // Keys are CP932 bytes, values are UTF-8 with entities still encoded. The last key is 248 + 2 =
  // 250 bytes, while the same name takes 251 bytes in the UTF-8 template, so a length taken from
  // the UTF-8 form would differ.
  const std::map<std::string, std::string> record = {
      {"Name", "Ann"},
      {"Code", "42"},
      {"Amp", "A&amp;B"},
      {"Cr", "a&#xD;b"},
      {"Kanji", "\xE6\xBC\xA2\xE5\xAD\x97"},
      {"Emoji", "\xF0\x9F\x98\x80"},
      {"Empty", ""},
      {Cp932FromUtf8("名前"), "Ann"},  // a title in Shift-JIS
      {std::string(250 - 2, 'k') + "\x88\xEA", "fits"},
  };
  struct Case {
    std::string templ;
    std::string want;
  };
  // One byte longer than the longest key above. The record has no such column, so the tag is
  // expected to go without a value.
  const std::string longName(251, 'n');
  const Case cases[] = {
      {"Dear <!--Name-->, your code is <!--Code-->.", "Dear Ann, your code is 42."},
      {"<!--Amp--><!--Code-->", "A&B42"},  // the tag after a decoded value goes whole
      {"<!--Cr-->", "a\rb"},
      {"\xE4\xBC\x9A\xE5\x93\xA1: <!--Kanji--> <!--Name-->",
       "\xE4\xBC\x9A\xE5\x93\xA1: "
       "\xE6\xBC\xA2\xE5\xAD\x97 Ann"},
      {"<!--Emoji-->!<!--Name-->", "\xF0\x9F\x98\x80!Ann"},  // two UTF-16 units inserted
      // Characters without a Shift-JIS form before a tag do not shift it.
      {"\xF0\x9F\x98\x80 \xC3\xA9t\xC3\xA9 <!--Name-->", "\xF0\x9F\x98\x80 \xC3\xA9t\xC3\xA9 Ann"},
      {"[<!--Missing-->][<!--Empty-->]", "[][]"},
      {"<!--Name=Bob-->", "Ann"},  // a key tag composes as its column
      {"a<!---->b", "ab"},         // nothing between the markers: removed
      {"a<!--" + longName + "-->b", "ab"},
      {"<!--\xE5\x90\x8D\xE5\x89\x8D-->", "Ann"},  // name compared in Shift-JIS
      // The bounds count Shift-JIS bytes: 248 + one kanji is 250 bytes.
      {"<!--" + std::string(248, 'k') + "\xE4\xB8\x80-->", "fits"},
      {"<!--" + std::string(249, 'k') + "\xE4\xB8\x80-->", ""},
      {"no tags", "no tags"},
      {"open <!--Name", "open <!--Name"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    FakeFrame frame(cases[i].templ);
    std::string first;
    int calls = 0;
    bool changed = false;
    EXPECT_EQ(ReplaceFieldTags(frame, Record(record, &first, &calls), changed), PassResult::Done)
        << "i:" << i;
    EXPECT_EQ(frame.Utf8(), cases[i].want) << "i:" << i;
    // A result that differs from the template stands for a replaced tag. This works only while no
    // row replaces a tag by itself; the unclosed tag counts as no tag, so no hook call is expected
    // for it.
    const bool hadTag = cases[i].want != cases[i].templ;
    EXPECT_EQ(changed, hadTag) << "i:" << i;
    EXPECT_EQ(calls, hadTag ? 1 : 0) << "i:" << i;
    if (hadTag) {
      // The hook must receive the text from before any edit, and in platform form, so an emoji in
      // the template is absent from the expected string.
      EXPECT_EQ(first, frame.ToPlatform(FakeFrame::FromUtf8(cases[i].templ))) << "i:" << i;
    }
  }
}

TEST(FieldPass, WithoutRecordTagsAreRemoved) {
  FakeFrame frame("Dear <!--Name-->.");
  bool changed = false;
  // Neither value nor beforeFirstChange is assigned here, so the pass has to work without both,
  // and tags become empty text.
  FieldPassContext none;
  EXPECT_EQ(ReplaceFieldTags(frame, none, changed), PassResult::Done);
  EXPECT_EQ(frame.Utf8(), "Dear .");
}

TEST(FieldPass, HostFailuresAndSelfRepeatingValuesEnd) {
  FakeFrame failing("x<!--Name-->");
  failing.failRemove = true;
  std::string first;
  int calls = 0;
  bool changed = false;
  EXPECT_EQ(ReplaceFieldTags(failing, Record({{"Name", "A"}}, &first, &calls), changed),
            PassResult::Stop);

  // A value holding its own tag would come back for ever.
  FakeFrame loop("<!--Name-->");
  // The flag is shared with the case above, so it is reset before the next pass.
  changed = false;
  // The entities decode to the tag itself, so each replacement leaves the text just as it was. The
  // pass must give up with Stop, and the tag is still there afterwards.
  EXPECT_EQ(
      ReplaceFieldTags(loop, Record({{"Name", "&lt;!--Name--&gt;"}}, &first, &calls), changed),
      PassResult::Stop);
  EXPECT_EQ(loop.Utf8(), "<!--Name-->");
}

}  // namespace
}  // namespace varda

/*
 * Builds a small CP932 record list and checks both directions: values read for composition, and
 * values written back from edited frames. RecordValue decodes entities, while GetData returns the
 * stored text, which is why the same cell can look different in the two tests. WriteBackToList
 * gives the index of the record it changed, or nullopt when it leaves the list alone.
 */
#include "merge_engine/record_values.h"

#include <gtest/gtest.h>

#include <string>

#include "cp932.h"

namespace varda {
namespace {

CSVListServices Services() {
  CSVListServices s;
  // Both conversions are real ones, because the list is read from CP932 bytes and its values are
  // compared as UTF-8.
  s.platformToUtf8 = [](std::string_view t) { return Utf8FromCp932(t); };
  s.utf8ToPlatform = [](std::string_view t) { return Cp932FromUtf8(t); };
  s.message = [](int, const char*) {};
  return s;
}

std::unique_ptr<CCSVList> List() {
  auto list = std::make_unique<CCSVList>(Services());
  const std::string csv = "Name,Code,Empty,Note\r\nAnn,42,,A&amp;B\r\n\x88\xEA,7,,x&#xD;y\r\n";
  list->CreateListFromCSV(csv.data(), csv.size());
  return list;
}

TEST(RecordValues, ValuesWithEntitiesDecoded) {
  const auto list = List();
  const AIQVEditCSVRecord* r0 = list->at(0);
  EXPECT_EQ(RecordValue(*list, r0, "Note"), "A&B");
  EXPECT_EQ(RecordValue(*list, list->at(1), "Note"), "x\ry");
  EXPECT_EQ(RecordValue(*list, list->at(1), "Name"), "\xE4\xB8\x80");
  // An existing column without text gives an empty string, which stays distinct from the nullopt
  // of an unknown column.
  EXPECT_EQ(RecordValue(*list, r0, "Empty"), "");
  EXPECT_FALSE(RecordValue(*list, r0, "Missing").has_value());
  EXPECT_FALSE(RecordValue(*list, nullptr, "Name").has_value());
  EXPECT_EQ(ResolveBarcodeData("[Code]", RecordValueLookup(*list, r0)), "42");
  EXPECT_EQ(ResolveBarcodeData("[Empty]", RecordValueLookup(*list, r0)), "");
  EXPECT_EQ(DataFolderOf("/data/cards/members.csv"), "/data/cards");
  // A file directly under the root keeps the slash as its folder, while a bare file name has no
  // folder at all.
  EXPECT_EQ(DataFolderOf("/members.csv"), "/");
  EXPECT_EQ(DataFolderOf("members.csv"), "");
}

TEST(RecordValues, WriteBackOfEditedFrames) {
  // The tag is 11 bytes, so 2036 more make 2047 and 2035 make 2046, one on each side of the limit.
  const std::string kCutTemplate = "<!--Name-->" + std::string(2036, 's');   // 2047 bytes
  const std::string kFullTemplate = "<!--Name-->" + std::string(2035, 's');  // 2046 bytes
  struct Case {
    const char* what;
    // This pointer does not own its text. The long templates are named strings declared before the
    // table, so their c_str() stays valid throughout the loop.
    const char* templ;
    std::string present;
    const char* id;
    std::optional<int32_t> written;
    // The cell to look at afterwards. It is set for cases without a write too, to show that the
    // value stayed as it was.
    int32_t row, column;
    const char* after;  // the value afterwards, UTF-8
  };
  // The value is cut out by the lengths of the template's text around the tag, not by comparing
  // that text. "Name: " is 6 bytes, so "Nm: Anna" loses "Nm: An" and leaves "na".
  const Case cases[] = {
      {"edited", "Name: <!--Name-->", "Name: Anna", "0", 0, 0, 0, "Anna"},
      {"prefix edited too", "Name: <!--Name-->", "Nm: Anna", "0", 0, 0, 0, "na"},
      {"platform text", "<!--Name-->", "\x8F\x5C", "1", 1, 1, 0, "\xE5\x8D\x81"},
      {"unchanged", "Name: <!--Name-->", "Name: Ann", "0", std::nullopt, 0, 0, "Ann"},
      {"unchanged kanji", "<!--Name-->", "\x88\xEA", "1", std::nullopt, 1, 0, "\xE4\xB8\x80"},
      // Composition showed "A&amp;B" as "A&B": the frame was not edited.
      {"entity value shown decoded", "<!--Note-->", "A&B", "0", std::nullopt, 0, 3, "A&amp;B"},
      {"entity value edited", "<!--Note-->", "A&C", "0", 0, 0, 3, "A&C"},
      {"two tags", "<!--Name--> <!--Code-->", "Ann 43", "0", std::nullopt, 0, 0, "Ann"},
      {"empty old value", "<!--Empty-->", "filled", "0", std::nullopt, 0, 2, nullptr},
      {"text deleted", "Name: <!--Name-->", "", "0", std::nullopt, 0, 0, "Ann"},
      {"key tag", "<!--Name=Ann-->", "Bob", "0", std::nullopt, 0, 0, "Ann"},
      {"no record index", "<!--Name-->", "Bob", "-1", std::nullopt, 0, 0, "Ann"},
      {"junk record index", "<!--Name-->", "Bob", "x", std::nullopt, 0, 0, "Ann"},
      {"record out of range", "<!--Name-->", "Bob", "5", std::nullopt, 0, 0, "Ann"},
      // A template of 2047 bytes or more may have been cut when it was kept:
      // its suffix length is unknown, so the frame is skipped.
      {"template possibly cut", kCutTemplate.c_str(), "Anna" + std::string(2036, 's'), "0",
       std::nullopt, 0, 0, "Ann"},
      {"template just below the limit", kFullTemplate.c_str(), "Anna" + std::string(2035, 's'), "0",
       0, 0, 0, "Anna"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A write changes the list and its dirty flag, so each case starts from a fresh one.
    auto list = List();
    const std::optional<int32_t> got =
        WriteBackToList(*list, cases[i].templ, cases[i].present, cases[i].id);
    EXPECT_EQ(got, cases[i].written) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(list->GetDirty(), cases[i].written.has_value()) << "i:" << i;
    const char* value = list->GetData(cases[i].row, cases[i].column);
    // GetData returns null for an empty cell, whereas RecordValue returns an empty string for it.
    if (cases[i].after == nullptr) {
      EXPECT_EQ(value, nullptr) << "i:" << i;
    } else {
      ASSERT_NE(value, nullptr) << "i:" << i;
      EXPECT_STREQ(value, cases[i].after) << "i:" << i;
    }
  }
}

}  // namespace
}  // namespace varda

/*
 * Checks that values put into a preference store reach a JSON file through save and come back with
 * their types when a second store loads the same path. A file that does not parse must give an
 * error text and leave the store without values.
 */
#include "host/preferences.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(PreferenceStore, SavesAtomicallyAndReadsBack) {
  fs::path dir = fs::path(testing::TempDir()) / "varda-prefs-test";
  fs::remove_all(dir);
  // The sub folder is gone after remove_all, so save has to create it before it can write.
  fs::path file = dir / "sub" / "host-preferences.json";
  {
    host::PreferenceStore s(file);
    s.put("AI-QUORIN_AIPLVARDAPalette", "Position", ASPoint{120, -4});
    s.put("VARDA", "language", int32_t{2});
    s.put("VARDA", "visible", true);
    s.put("VARDA", "name", std::string("検索結果"));
    ASSERT_EQ(s.save(), "");
  }
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  host::PreferenceStore r(file);
  ASSERT_EQ(r.load(), "");
  auto p = r.get("AI-QUORIN_AIPLVARDAPalette", "Position");
  // The type is asserted first because std::get throws when the variant holds another alternative.
  ASSERT_TRUE(p && std::holds_alternative<ASPoint>(*p));
  EXPECT_EQ(std::get<ASPoint>(*p).h, 120);
  EXPECT_EQ(std::get<ASPoint>(*p).v, -4);
  EXPECT_EQ(std::get<int32_t>(*r.get("VARDA", "language")), 2);
  EXPECT_EQ(std::get<bool>(*r.get("VARDA", "visible")), true);
  EXPECT_EQ(std::get<std::string>(*r.get("VARDA", "name")), "検索結果");
  EXPECT_FALSE(r.get("VARDA", "missing"));
}

TEST(PreferenceStore, ABrokenFileIsReportedAndReadAsEmpty) {
  fs::path file = fs::path(testing::TempDir()) / "varda-broken-prefs.json";
  std::ofstream(file) << "{ not json";
  host::PreferenceStore s(file);
  EXPECT_NE(s.load(), "");
  EXPECT_FALSE(s.get("VARDA", "language"));
}

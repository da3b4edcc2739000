/*
 * Checks the two tables of host suites that the plug-ins import: their sizes, the places of chosen
 * rows, that the rows of one table fill different globals, and that the host's registry has a
 * suite for each row. Name and version together identify a row, because one name can occur with
 * several versions.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/suites.h"
#include "host/registry.h"

namespace {
// Gives the row counted from 0, or -1 when it is absent. The caller adds 1, so -1 turns into the 0
// that marks absence in the case table: AI User Suite 1008 gives 13 for the merge table and 0 for
// the tag table.
int Find(const SuiteImportTable& t, const std::string& name, ASInt32 version) {
  for (size_t i = 0; i < t.count; ++i)
    if (name == t.rows[i].name && t.rows[i].version == version) return static_cast<int>(i);
  return -1;
}
}  // namespace

TEST(ImportTables, SizesAndLandmarkRows) {
  ASSERT_EQ(kMergeImports.count, 142u);
  ASSERT_EQ(kTagImports.count, 141u);
  struct Case {
    const char* name;
    ASInt32 version;
    int merge_row, tag_row;  // 1-based; 0: absent
  } cases[] = {
      {"SP Blocks Suite", 2, 1, 1},           {"AI User Suite", 1006, 12, 12},
      {"AI User Suite", 1008, 13, 0},         {"ATE ApplicationPaint Suite", 1, 24, 23},
      {"ATE WordsIterator Suite", 1, 97, 96}, {"ADM Basic Suite", 2, 134, 134},
      {"AI Filter Suite", 1002, 0, 127},      {"AI Timer Suite", 1003, 128, 128},
      {"ADM Radio Group Suite", 1, 142, 0},   {"AI Tag Suite", 1002, 141, 141},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Find(kMergeImports, cases[i].name, cases[i].version) + 1, cases[i].merge_row)
        << "i:" << i << " merge";
    EXPECT_EQ(Find(kTagImports, cases[i].name, cases[i].version) + 1, cases[i].tag_row)
        << "i:" << i << " tag";
  }
}

TEST(ImportTables, EveryRowHasItsOwnGlobal) {
  // Two rows of one name but two versions fill two globals: both are held at once.
  for (const SuiteImportTable* t : {&kMergeImports, &kTagImports}) {
    for (size_t i = 0; i < t->count; ++i) {
      ASSERT_NE(t->rows[i].store, nullptr) << "row " << i;
      // Starting at i + 1 compares each pair once; rows of different tables are not compared.
      for (size_t j = i + 1; j < t->count; ++j)
        EXPECT_NE(t->rows[i].store, t->rows[j].store) << "rows " << i << " and " << j;
    }
  }
}

TEST(ImportTables, TheHostOffersEveryRow) {
  host::SuiteRegistry r;
  r.addImportPlaceholders();
  for (const SuiteImportTable* t : {&kMergeImports, &kTagImports})
    for (size_t i = 0; i < t->count; ++i)
      EXPECT_TRUE(r.has(t->rows[i].name, t->rows[i].version))
          << t->rows[i].name << " " << t->rows[i].version;
}

/*
 * Exercises the suite registry: lookup by exact name and version, the count of acquisitions held,
 * and how real suites and import placeholders displace one another. A table is compared by address
 * alone, so the address of a static int is enough for one.
 */
#include "host/registry.h"

#include <gtest/gtest.h>

#include "host/known_suites.h"

TEST(SuiteRegistry, UnknownNameOrVersionIsSuiteNotFound) {
  host::SuiteRegistry r;
  static const int table = 0;
  r.add({"AI Menu Suite", 1007, &table});
  struct Case {
    const char* name;
    int32_t version;
    ASErr want;
  } cases[] = {{"AI Menu Suite", 1007, kNoErr},
               {"AI Menu Suite", 1006, kSPSuiteNotFoundError},
               {"AI Menu", 1007, kSPSuiteNotFoundError},
               {"", 0, kSPSuiteNotFoundError}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Starts non-null, so the check after the call shows that a failed acquire clears the pointer.
    const void* t = reinterpret_cast<const void*>(1);
    EXPECT_EQ(r.acquire(cases[i].name, cases[i].version, &t), cases[i].want) << "i:" << i;
    EXPECT_EQ(t, cases[i].want == kNoErr ? &table : nullptr) << "i:" << i;
  }
  EXPECT_EQ(r.held("AI Menu Suite", 1007), 1);
  EXPECT_EQ(r.release("AI Menu Suite", 1007), kNoErr);
  EXPECT_EQ(r.release("AI Menu Suite", 1007), kSPSuiteNotFoundError);  // not held any more
  // Misses count as calls too: one success and three failures make 4, and releases add nothing.
  EXPECT_EQ(r.acquireCalls(), 4);
}

TEST(SuiteRegistry, AddReplacesAPlaceholderAndPlaceholdersKeepRealSuites) {
  host::SuiteRegistry r;
  static const int real = 0, art = 0;
  r.add({"AI Menu Suite", 1007, &real});
  r.addImportPlaceholders();
  // The real menu suite takes up one entry of the import list, so the size does not grow beyond
  // that list.
  EXPECT_EQ(r.size(), host::importedSuites().size());
  EXPECT_EQ(r.table("AI Menu Suite", 1007), &real);
  EXPECT_FALSE(r.isPlaceholder("AI Menu Suite", 1007));
  ASSERT_TRUE(r.isPlaceholder("AI Art Suite", 1013));
  r.add({"AI Art Suite", 1013, &art});
  EXPECT_EQ(r.table("AI Art Suite", 1013), &art);
  EXPECT_FALSE(r.isPlaceholder("AI Art Suite", 1013));
  EXPECT_TRUE(r.remove("AI Art Suite", 1013));
  EXPECT_FALSE(r.has("AI Art Suite", 1013));
}

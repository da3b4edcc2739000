#include "codes_core/symbology.h"

#include <gtest/gtest.h>

#include "merge_engine/barcode_types.h"

namespace varda::codes {
namespace {

// The code plug-in must know every type name the merge can send.
TEST(Symbology, EveryTagTypeNameHasAnEntry) {
  ASSERT_EQ(SymbologyTable().size(), static_cast<size_t>(kBarcodeTypeCount));
  for (int n = 1; n <= kBarcodeTypeCount; ++n) {
    const SymbologyEntry* e = FindSymbology(BarcodeTypeName(n));
    ASSERT_NE(e, nullptr) << "i:" << n;
    EXPECT_GT(e->moduleMm, 0) << "i:" << n;
    EXPECT_EQ(e->zint == 0, BarcodeTypeName(n) == "NEC_2OF5") << "i:" << n;
  }
  EXPECT_EQ(FindSymbology(""), nullptr);
  EXPECT_EQ(FindSymbology("code128"), nullptr);
}

}  // namespace
}  // namespace varda::codes

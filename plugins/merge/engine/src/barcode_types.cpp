/*
 * Maps barcode type numbers, counted from 1, to their names and back by exact match; 0 and the
 * empty name stand for no type.
 */
#include "merge_engine/barcode_types.h"

#include "varda_units/barcode_names.h"

namespace varda {

static_assert(kBarcodeTypeCount == kBarcodeTypeNameCount);

std::string_view BarcodeTypeName(int n) {
  if (n < 1 || n > kBarcodeTypeCount) return "";
  return kBarcodeTypeNames[n - 1];
}

int16_t BarcodeTypeFromName(std::string_view name) {
  if (name.empty()) return 0;
  for (int16_t i = 1; i <= kBarcodeTypeCount; ++i) {
    if (kBarcodeTypeNames[i - 1] == name) return i;
  }
  return 0;
}

}  // namespace varda

#include "merge_engine/barcode_types.h"

namespace varda {

namespace {

// Index = type number. The spellings (RSS_14_OMNIDIRCTIONAL included) are
// those written in users' tags and sent to the barcode plug-in; keep them.
constexpr std::string_view kNames[kBarcodeTypeCount + 1] = {
    "",
    "JAN_LONG",
    "JAN_SHORT",
    "JAN_ISBN",
    "UPC_A",
    "UPC_E",
    "UPC_ADDON",
    "JAN_LONG_OCR",
    "JAN_SHORT_OCR",
    "UPC_A_OCR",
    "IDENTICON_INDUSTRIAL",
    "IATA_WALLACE",
    "COMPUTER_IDENTICS",
    "MATRIX_2OF5",
    "INTERLEAVED_2OF5",
    "NEC_2OF5",
    "UPC_ITF",
    "ANSI_CODABAR",
    "CODE39",
    "CODE11",
    "CODE93",
    "CODE128",
    "EAN128",
    "POSTAL",
    "RSS_14",
    "RSS_LIMITED",
    "RSS_EXPANDED",
    "RSS_14_TRUNCATED",
    "RSS_14_STACKED",
    "RSS_14_OMNIDIRCTIONAL",
};

}  // namespace

std::string_view BarcodeTypeName(int n) {
  if (n < 1 || n > kBarcodeTypeCount) return "";
  return kNames[n];
}

int16_t BarcodeTypeFromName(std::string_view name) {
  if (name.empty()) return 0;
  for (int16_t i = 1; i <= kBarcodeTypeCount; ++i) {
    if (kNames[i] == name) return i;
  }
  return 0;
}

}  // namespace varda

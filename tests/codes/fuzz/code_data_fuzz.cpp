// Arbitrary bytes as the 'data' of a code action (a column value or a DATA
// text): every symbology must either draw inside its bounds or refuse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codes_core/code_data.h"
#include "codes_core/code_drawing.h"
#include "codes_core/symbology.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes choose the symbology and options; the rest, at most 598 bytes, is the data.
  if (size < 2 || size > 600) return 0;
  const auto table = varda::codes::SymbologyTable();
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  (void)varda::codes::CodeDataToUtf8(bytes);
  varda::codes::CodeResult r;
  // The modulus has one value more than the table has entries: that extra value selects the QR
  // code, and the others are valid table indexes.
  if (data[0] % (table.size() + 1) == table.size()) {
    varda::codes::QRCodeRequest q;
    q.data = bytes;
    q.eccLevel = data[1] & 3;
    // The option bits overlap: 0x74 gives eccLevel 0, encodeMode 29 % 6 = 5 and version 7.
    q.encodeMode = (data[1] >> 2) % 6;
    q.version = (data[1] >> 4) ? (data[1] >> 4) : 0;
    r = varda::codes::DrawQRCode(q);
  } else {
    varda::codes::BarcodeRequest q;
    q.type = std::string(table[data[0] % (table.size() + 1)].name);
    q.data = bytes;
    q.checkDigit = data[1] & 1;
    q.showText = data[1] & 2;
    q.truncHeight = (data[1] >> 2) & 7;
    r = varda::codes::DrawBarcode(q);
  }
  if (!r.ok()) {
    // A refused code must leave no rectangles behind.
    if (!r.drawing.rects.empty()) __builtin_trap();
    return 0;
  }
  const AIRealRect& b = r.drawing.bounds;
  for (const AIRealRect& rect : r.drawing.rects) {
    // Top is the larger y, and one unit of overhang is tolerated on each side.
    if (rect.left < b.left - 1 || rect.right > b.right + 1 || rect.top > b.top + 1 ||
        rect.bottom < b.bottom - 1) {
      __builtin_trap();
    }
  }
  return 0;
}

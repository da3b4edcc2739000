// Barcode type names of the tag grammar and their numbers in the barcode style
// (1 to 29; 0 for no known type). Names compare exactly, case included.
#pragma once

#include <cstdint>
#include <string_view>

namespace varda {

constexpr int16_t kBarcodeTypeCount = 29;

// The name of type n (1 to 29); "" for 0 and anything outside.
std::string_view BarcodeTypeName(int n);

// 1 to 29 for a listed name, else 0.
int16_t BarcodeTypeFromName(std::string_view name);

// The TYPE value that asks for a QR code instead of a barcode.
constexpr std::string_view kQRCodeTypeName = "QRCODE";

}  // namespace varda

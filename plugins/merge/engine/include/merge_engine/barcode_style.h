// A barcode tag's parameters read into the style sent to the code plug-ins.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "code_actions/code_params.h"

namespace varda {

// The value of KEY in barcode-tag parameters, "" when absent. The plug-in
// binds CStrFindKeyValue (keys ignore ASCII case, quoted values, escapes,
// 511 bytes at most).
using TagKeyLookup = std::function<std::string(std::string_view params, const char* key)>;

// The lookup of the shared string utilities (CStrFindKeyValue).
TagKeyLookup SharedTagKeyLookup();

struct BarcodeTagStyle {
  bool isQRCode = false;            // TYPE=QRCODE, exactly
  std::string typeName;             // the TYPE value as written
  codes::tNP_BarcodeStyle barcode;  // filled when !isQRCode
  codes::tNP_QRcodeStyle qrcode;    // filled when isQRCode
  std::string data;                 // the DATA value as written, for ResolveBarcodeData
};

// Missing or empty values keep the defaults of the tag grammar.
BarcodeTagStyle ReadBarcodeTagStyle(std::string_view params, const TagKeyLookup& lookup);

// The action's parameter block for a tag's style: the QR code block, or the
// barcode block with the listed name of the style's type ("" for type 0).
// data is the resolved DATA (ResolveBarcodeData); bounds the art's bounds.
codes::ParamBlock ParameterBlockFor(const BarcodeTagStyle& style, std::string_view data,
                                    const AIRealRect& bounds);

// The action that draws it: "AIDotMatrix_QRCode" or "AILNB-Pro_BarCode".
const char* ActionNameFor(const BarcodeTagStyle& style);

// A decimal number as the tags write them ("%g"): its leading number, 0 when
// there is none.
double TagDecimal(std::string_view text);

}  // namespace varda

// A barcode or QR code as vector art: filled rectangles (bars, runs of
// modules) and the human-readable text, in points in artwork coordinates
// (y grows upwards), centred on the requested point. The plug-ins turn the
// rectangles into black paths on a white one of the bounds, and the texts
// into text frames.
#pragma once

#include <string>
#include <vector>

#include "code_actions/code_params.h"
#include "varda_sdk/types.h"

namespace varda::codes {

enum class TextAlign { Centre, Left, Right };

struct CodeText {
  std::string text;      // UTF-8
  AIRealPoint baseline;  // anchor on the baseline, placed by align
  float fontSize = 0;    // points
  float width = 0;       // the width the text should take, 0 when free
  TextAlign align = TextAlign::Centre;
};

struct CodeDrawing {
  std::vector<AIRealRect> rects;
  std::vector<CodeText> texts;  // empty when 'shrt' is off
  // Of the whole symbol with its quiet zones, text included: the white
  // background laid under the code.
  AIRealRect bounds = {0, 0, 0, 0};
  std::string name;  // the ITEM text, for naming the art
};

// Our own failures are numbered after zint's (which end at 14); a zint
// warning (below 5) still draws.
enum : int {
  kCodeOk = 0,
  kCodeUnknownType = 100,
  kCodeNoEncoder = 101,
  kCodeNoData = 102,
  kCodeBadParameter = 103,  // a size, height, version or position out of range
  kCodeBadData = 104,       // data that is neither UTF-8 nor Shift-JIS
};

// The largest sizes drawn: a module of 100 mm, bars 1 m high. Anything
// beyond is no print a page can hold; FreeType and cairo also fail on the
// font sizes such a symbol's text would need.
constexpr double kMaxModuleMillimetres = 100.0;
constexpr double kMaxBarHeightMillimetres = 1000.0;

struct CodeResult {
  int status = kCodeOk;  // kCode..., or zint's ZINT_ERROR_... / ZINT_WARN_...
  std::string message;   // fixed text, or zint's error text
  CodeDrawing drawing;
  bool ok() const { return status < 5; }
};

CodeResult DrawBarcode(const BarcodeRequest& request);
CodeResult DrawQRCode(const QRCodeRequest& request);

}  // namespace varda::codes

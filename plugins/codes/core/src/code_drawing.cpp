#include "codes_core/code_drawing.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "codes_core/code_data.h"
#include "codes_core/symbology.h"

namespace varda::codes {

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// zint's vector output puts one module at 2 units when scale is 1.
constexpr double kUnitsPerModule = 2.0;

CodeResult Failure(int status, std::string message) {
  CodeResult r;
  r.status = status;
  r.message = std::move(message);
  return r;
}

// Encodes and lays out the symbol, then maps zint's units (y down from the
// top-left corner) to points around the centre.
CodeResult Render(zint_symbol* s, const std::string& data, double modulePt, double cx, double cy) {
  // The symbology's own quiet zones widen zint's box; the plug-ins lay the
  // box under the code in white, so that a code on a dark area still reads.
  s->output_options |= BARCODE_QUIET_ZONES;
  const int encoded = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()),
                                      static_cast<int>(data.size()));
  if (encoded >= ZINT_ERROR) return Failure(encoded, s->errtxt);
  const int drawn = ZBarcode_Buffer_Vector(s, 0);
  if (drawn >= ZINT_ERROR || s->vector == nullptr) return Failure(drawn, s->errtxt);

  CodeResult r;
  r.status = std::max(encoded, drawn);
  r.message = s->errtxt;
  const double f = modulePt / kUnitsPerModule;
  // The extent is zint's box, widened by any bar outside it (zint lets
  // guard and add-on bars of very short EAN/UPC symbols reach below it), and
  // centred on the requested point.
  double minX = 0, minY = 0, maxX = s->vector->width, maxY = s->vector->height;
  for (const zint_vector_rect* v = s->vector->rectangles; v; v = v->next) {
    minX = std::min<double>(minX, v->x);
    minY = std::min<double>(minY, v->y);
    maxX = std::max<double>(maxX, v->x + v->width);
    maxY = std::max<double>(maxY, v->y + v->height);
  }
  const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  auto X = [&](double x) { return static_cast<AIReal>(cx + (x - midX) * f); };
  auto Y = [&](double y) { return static_cast<AIReal>(cy + (midY - y) * f); };
  for (const zint_vector_rect* v = s->vector->rectangles; v; v = v->next) {
    if (v->colour != -1 && v->colour != 7) continue;  // foreground or black only
    r.drawing.rects.push_back({X(v->x), Y(v->y), X(v->x + v->width), Y(v->y + v->height)});
  }
  for (const zint_vector_string* t = s->vector->strings; t; t = t->next) {
    CodeText ct;
    ct.text.assign(reinterpret_cast<const char*>(t->text));
    ct.baseline = {X(t->x), Y(t->y)};
    ct.fontSize = static_cast<float>(t->fsize * f);
    ct.width = static_cast<float>(t->width * f);
    ct.align = t->halign == 1   ? TextAlign::Left
               : t->halign == 2 ? TextAlign::Right
                                : TextAlign::Centre;
    r.drawing.texts.push_back(std::move(ct));
  }
  r.drawing.bounds = {X(minX), Y(minY), X(maxX), Y(maxY)};
  return r;
}

// A centre far outside any page, or not a number, draws nothing sensible.
bool BadCentre(double x, double y) {
  constexpr double kFar = 1e7;
  return !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kFar || std::fabs(y) > kFar;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

CodeResult DrawBarcode(const BarcodeRequest& q) {
  const SymbologyEntry* e = FindSymbology(q.type);
  if (e == nullptr) return Failure(kCodeUnknownType, "unknown barcode type");
  if (e->zint == 0) return Failure(kCodeNoEncoder, "no encoder for this barcode type");
  const std::optional<std::string> utf8 = CodeDataToUtf8(q.data);
  if (!utf8) return Failure(kCodeBadData, "the data is neither UTF-8 nor Shift-JIS");
  const std::string& data = *utf8;
  if (data.empty()) return Failure(kCodeNoData, "no data to encode");
  if (BadCentre(q.centreX, q.centreY)) return Failure(kCodeBadParameter, "centre out of range");
  if (!std::isfinite(q.elementSize) || q.elementSize * e->moduleMm > kMaxModuleMillimetres)
    return Failure(kCodeBadParameter, "ELEMENTSIZE " + Number(q.elementSize) +
                                          " makes a module over " + Number(kMaxModuleMillimetres) +
                                          " mm");
  if (!std::isfinite(q.truncHeight) || q.truncHeight > kMaxBarHeightMillimetres)
    return Failure(kCodeBadParameter, "TRUNCHEIGHT " + Number(q.truncHeight) + " is over " +
                                          Number(kMaxBarHeightMillimetres) + " mm");

  Symbol s(ZBarcode_Create());
  if (!s) return Failure(ZINT_ERROR_MEMORY, "out of memory");
  s->symbology = e->zint;
  // zint's EANX takes 8 digits for an EAN-13 with its leading zeros left out;
  // a JAN_SHORT of 8 digits is an EAN-8 with its check digit.
  if (q.type.rfind("JAN_SHORT", 0) == 0 && data.substr(0, data.find('+')).size() == 8)
    s->symbology = BARCODE_EANX_CHK;
  s->input_mode = UNICODE_MODE;
  // GS1 data is usually written with its application identifiers in
  // parentheses, as printed under the bars.
  if ((e->zint == BARCODE_GS1_128 || e->zint == BARCODE_DBAR_EXP) &&
      data.find('(') != std::string::npos && data.find('[') == std::string::npos) {
    s->input_mode |= GS1PARENS_MODE;
  }
  s->output_options |= COMPLIANT_HEIGHT;
  s->show_hrt = q.showText ? 1 : 0;
  switch (e->check) {
    case CheckDigitRule::OptionalAdd:
      s->option_2 = q.checkDigit ? 1 : 0;
      break;
    case CheckDigitRule::Code11:
      s->option_2 = q.checkDigit ? 0 : 2;
      break;
    case CheckDigitRule::Fixed:
      break;
  }
  const double size = q.elementSize > 0 ? q.elementSize : 1.0;
  const double modulePt = e->moduleMm * kPointsPerMillimetre * size;
  if (q.truncHeight > 0) {
    s->height = static_cast<float>(q.truncHeight * kPointsPerMillimetre / modulePt);
  } else if (e->heightX > 0) {
    s->height = e->heightX;
  }
  CodeResult r = Render(s.get(), data, modulePt, q.centreX, q.centreY);
  r.drawing.name = q.item;
  return r;
}

CodeResult DrawQRCode(const QRCodeRequest& q) {
  const std::optional<std::string> utf8 = CodeDataToUtf8(q.data);
  if (!utf8) return Failure(kCodeBadData, "the data is neither UTF-8 nor Shift-JIS");
  const std::string& data = *utf8;
  if (data.empty()) return Failure(kCodeNoData, "no data to encode");
  if (BadCentre(q.centreX, q.centreY)) return Failure(kCodeBadParameter, "centre out of range");
  // 0 is automatic; QR codes have versions 1 to 40.
  if (q.version < 0 || q.version > 40)
    return Failure(kCodeBadParameter,
                   "VERSION " + std::to_string(q.version) + " is not 0 (AUTO) or 1 to 40");
  if (!std::isfinite(q.cellSize) || q.cellSize > kMaxModuleMillimetres * kPointsPerMillimetre)
    return Failure(kCodeBadParameter, "CELLSIZE " + Number(q.cellSize / kPointsPerMillimetre) +
                                          " mm is over " + Number(kMaxModuleMillimetres) + " mm");
  Symbol s(ZBarcode_Create());
  if (!s) return Failure(ZINT_ERROR_MEMORY, "out of memory");
  s->symbology = BARCODE_QRCODE;
  // zint chooses numeric, alphanumeric, byte and Kanji segments itself (Kanji
  // as Shift-JIS); characters outside JIS X 0208 go to byte mode under an
  // ECI. Binary mode asks for the UTF-8 bytes in byte mode, never Kanji.
  s->input_mode = q.encodeMode == 3 ? DATA_MODE : UNICODE_MODE;
  s->option_1 = (q.eccLevel >= 0 && q.eccLevel <= 3) ? q.eccLevel + 1 : 2;
  s->option_2 = q.version;
  const double modulePt = q.cellSize > 0 ? q.cellSize : 0.5 * kPointsPerMillimetre;
  CodeResult r = Render(s.get(), data, modulePt, q.centreX, q.centreY);
  if (!r.ok()) return r;
  r.drawing.name = q.item;
  // zint prints no text under a QR code; the data line stands there.
  if (q.showText) {
    CodeText t;
    t.text = data;
    t.fontSize = static_cast<float>(std::max(6.0, 2 * modulePt));
    t.baseline = {static_cast<AIReal>(q.centreX), r.drawing.bounds.bottom - t.fontSize};
    t.align = TextAlign::Centre;
    r.drawing.bounds.bottom -= static_cast<AIReal>(t.fontSize * 1.25);
    r.drawing.texts.push_back(std::move(t));
  }
  return r;
}

}  // namespace varda::codes

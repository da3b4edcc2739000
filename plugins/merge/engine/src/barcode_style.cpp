/*
 * Turns the parameter text of a barcode tag into a style, and the style into the parameter block
 * and action name for the code plug-in. ReadBarcodeTagStyle asks the given lookup for one key
 * after another; TYPE decides whether the QR style or the bar code style is filled. isQRCode then
 * has to agree with the filled style, since ParameterBlockFor and ActionNameFor choose by it
 * alone.
 */
#include "merge_engine/barcode_style.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "merge_engine/barcode_types.h"
#include "merge_engine/qtml_value.h"
#include "varda_units/search_param.h"

namespace varda {

namespace {

struct Word {
  std::string_view text;
  int16_t value;
};

// Numbers from a tag go into 16-bit and float fields; a value out of their
// range keeps to the nearest end of it (which the code plug-in refuses)
// instead of wrapping round to some other valid value.
int16_t ToShort(double v) {
  // NaN would pass through std::clamp unchanged, and its conversion to an integer is undefined.
  // Other values stop at the ends: 70000 becomes 32767, where wrapping would give 4464.
  if (std::isnan(v)) return 0;
  return static_cast<int16_t>(std::clamp(v, double{INT16_MIN}, double{INT16_MAX}));
}

float ToFloat(double v) {
  if (std::isnan(v)) return 0;
  // Infinity is clamped as well and becomes the largest float.
  const double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -limit, limit));
}

// The exact words of a key, then the value table.
int16_t Choice(const std::string& v, std::initializer_list<Word> words) {
  for (const Word& w : words) {
    // The whole text must match, case included: "l" is not "L" and goes on to QtmlStrToInt.
    if (v == w.text) return w.value;
  }
  return ToShort(QtmlStrToInt(v));
}

}  // namespace

TagKeyLookup SharedTagKeyLookup() {
  return [](std::string_view params, const char* key) {
    // A string_view need not end in a NUL, which the C-style search relies on, so the parameters
    // are copied first.
    const std::string p(params);
    char out[kKeyValueMax + 1] = {};
    CStrFindKeyValue(p.c_str(), key, out, sizeof out);
    return std::string(out);
  };
}

codes::ParamBlock ParameterBlockFor(const BarcodeTagStyle& style, std::string_view data,
                                    const AIRealRect& bounds) {
  if (style.isQRCode) return codes::QRCodeParameterBlock(style.qrcode, data, bounds);
  return codes::BarcodeParameterBlock(style.barcode, BarcodeTypeName(style.barcode.type), data,
                                      bounds);
}

const char* ActionNameFor(const BarcodeTagStyle& style) {
  return style.isQRCode ? codes::kQRCodeActionName : codes::kBarcodeActionName;
}

double TagDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // std::from_chars takes a minus sign but no plus sign, so a leading plus is skipped here.
  if (i < text.size() && text[i] == '+') ++i;
  double v = 0;
  // Parsing ignores the locale and stops at the first byte that does not fit: "12.5mm" gives 12.5.
  // Text without a number, or a number outside the range of double, gives 0.
  const auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
  return r.ec == std::errc() ? v : 0.0;
}

BarcodeTagStyle ReadBarcodeTagStyle(std::string_view params, const TagKeyLookup& lookup) {
  BarcodeTagStyle s;
  // Without a lookup every key reads as empty, which gives a bar code style with type 0.
  auto get = [&](const char* key) { return lookup ? lookup(params, key) : std::string(); };
  s.typeName = get("TYPE");
  s.isQRCode = s.typeName == kQRCodeTypeName;
  s.data = get("DATA");
  const std::string item = get("ITEM");
  const std::string show = get("SHOWHRTEXT");
  // A missing SHOWHRTEXT means that the text is shown.
  const int16_t showText = show.empty() ? 1 : ToShort(QtmlStrToInt(show));

  if (s.isQRCode) {
    codes::tNP_QRcodeStyle& q = s.qrcode;
    codes::SetItem(q.item, item);
    q.showText = showText;
    if (const std::string v = get("ECCLEVEL"); !v.empty()) {
      q.eccLevel = Choice(v, {{"LOW", 0},
                              {"L", 0},
                              {"MIDDLE", 1},
                              {"M", 1},
                              {"QUARTER", 2},
                              {"Q", 2},
                              {"HIGH", 3},
                              {"H", 3}});
    }
    if (const std::string v = get("VERSION"); !v.empty()) {
      // The decimal part is dropped, so "7.9" gives version 7.
      q.version = v == "AUTO" ? 0 : ToShort(TagDecimal(v));
    }
    if (const std::string v = get("ENCODEMODE"); !v.empty()) {
      q.encodeMode = Choice(v, {{"AUTO", 0},
                                {"*", 0},
                                {"NUMERIC", 1},
                                {"N", 1},
                                {"ASCII", 2},
                                {"A", 2},
                                {"BYTE", 3},
                                {"BINARY", 3},
                                {"B", 3},
                                {"KANJI", 4},
                                {"K", 4},
                                {"MIXED", 5},
                                {"M", 5}});
    }
    if (const std::string v = get("CELLSIZE"); !v.empty()) {
      q.cellSize = ToFloat(TagDecimal(v));
    }
    return s;
  }

  codes::tNP_BarcodeStyle& b = s.barcode;
  // An unknown TYPE gives 0, for which BarcodeTypeName later returns an empty name.
  b.type = BarcodeTypeFromName(s.typeName);
  codes::SetItem(b.item, item);
  b.showText = showText;
  if (const std::string v = get("TOJI"); !v.empty()) {
    b.toji = Choice(v, {{"RIGHT", 0}, {"LEFT", 1}});
  }
  if (const std::string v = get("CHECKDIGIT"); !v.empty()) {
    b.checkDigit = ToShort(QtmlStrToInt(v));
  }
  if (const std::string v = get("ELEMENTSIZE"); !v.empty()) {
    b.elementSize = ToFloat(TagDecimal(v));
  }
  if (const std::string v = get("TRUNCHEIGHT"); !v.empty()) {
    b.truncHeight = ToFloat(TagDecimal(v));
    // The presence of the key switches truncation on, whatever number it holds.
    b.truncated = 1;
  }
  return s;
}

}  // namespace varda

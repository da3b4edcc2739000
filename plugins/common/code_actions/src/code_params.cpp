#include "code_actions/code_params.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace varda::codes {

namespace {

ParamEntry Real(uint32_t key, double v) {
  ParamEntry e;
  e.key = key;
  e.kind = ParamKind::Real;
  e.real = v;
  return e;
}
ParamEntry Int(uint32_t key, int32_t v) {
  ParamEntry e;
  e.key = key;
  e.kind = ParamKind::Integer;
  e.integer = v;
  return e;
}
ParamEntry Str(uint32_t key, std::string_view v) {
  ParamEntry e;
  e.key = key;
  e.kind = ParamKind::String;
  e.string = std::string(v);
  return e;
}
// The flag is the low byte of the style's 16-bit value, as the block's
// boolean is one byte.
ParamEntry Bool(uint32_t key, int16_t v) {
  ParamEntry e;
  e.key = key;
  e.kind = ParamKind::Boolean;
  e.boolean = (static_cast<uint16_t>(v) & 0xFF) != 0;
  return e;
}

std::string_view ItemText(const char (&item)[kItemSize]) {
  const void* nul = std::memchr(item, 0, kItemSize);
  return {item, nul ? static_cast<size_t>(static_cast<const char*>(nul) - item) : kItemSize - 1};
}

std::string_view CutData(std::string_view data) {
  return data.size() > kCodeDataMax ? data.substr(0, kCodeDataMax) : data;
}

template <typename T>
void Read(const ParamBlock& b, uint32_t key, T& out) {
  const ParamEntry* e = FindParam(b, key);
  if (!e) return;
  if constexpr (std::is_same_v<T, double>) {
    if (e->kind == ParamKind::Real) out = e->real;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    if (e->kind == ParamKind::Integer) out = e->integer;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (e->kind == ParamKind::Boolean) out = e->boolean;
  } else {
    if (e->kind == ParamKind::String) out = e->string;
  }
}

}  // namespace

void SetItem(char (&item)[kItemSize], std::string_view text) {
  std::memset(item, 0, kItemSize);
  std::memcpy(item, text.data(), std::min(text.size(), kItemSize - 1));
}

const ParamEntry* FindParam(const ParamBlock& block, uint32_t key) {
  for (const ParamEntry& e : block) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

ParamBlock BarcodeParameterBlock(const tNP_BarcodeStyle& s, std::string_view typeName,
                                 std::string_view data, const AIRealRect& b) {
  return {
      Real(kKeyCentreX, (static_cast<double>(b.left) + b.right) / 2),
      Real(kKeyCentreY, (static_cast<double>(b.top) + b.bottom) / 2),
      Str(kKeyType, typeName),
      Int(kKeyToji, s.toji),
      Real(kKeySize, s.elementSize),
      Real(kKeyTruncHeight, s.truncated == 1 ? s.truncHeight : 0.0),
      Str(kKeyData, CutData(data)),
      Str(kKeyItem, ItemText(s.item)),
      Bool(kKeyShowText, s.showText),
      Bool(kKeyCheckDigit, s.checkDigit),
  };
}

ParamBlock QRCodeParameterBlock(const tNP_QRcodeStyle& s, std::string_view data,
                                const AIRealRect& b) {
  return {
      Real(kKeyCentreX, (static_cast<double>(b.left) + b.right) / 2),
      Real(kKeyCentreY, (static_cast<double>(b.top) + b.bottom) / 2),
      Int(kKeyEccLevel, s.eccLevel),
      Int(kKeyVersion, s.version),
      Int(kKeyEncodeMode, s.encodeMode),
      Int(kKeyDivide, 0),
      Real(kKeyCorrection, 0),
      Int(kKeyCrun, 0),
      Bool(kKeyShowText, s.showText),
      Real(kKeySize, s.cellSize * kPointsPerMillimetre),
      Str(kKeyData, CutData(data)),
      Str(kKeyItem, ItemText(s.item)),
  };
}

BarcodeRequest ReadBarcodeBlock(const ParamBlock& b) {
  BarcodeRequest r;
  Read(b, kKeyCentreX, r.centreX);
  Read(b, kKeyCentreY, r.centreY);
  Read(b, kKeyType, r.type);
  Read(b, kKeyToji, r.toji);
  Read(b, kKeySize, r.elementSize);
  Read(b, kKeyTruncHeight, r.truncHeight);
  Read(b, kKeyData, r.data);
  Read(b, kKeyItem, r.item);
  Read(b, kKeyShowText, r.showText);
  Read(b, kKeyCheckDigit, r.checkDigit);
  return r;
}

QRCodeRequest ReadQRCodeBlock(const ParamBlock& b) {
  QRCodeRequest r;
  Read(b, kKeyCentreX, r.centreX);
  Read(b, kKeyCentreY, r.centreY);
  Read(b, kKeyEccLevel, r.eccLevel);
  Read(b, kKeyVersion, r.version);
  Read(b, kKeyEncodeMode, r.encodeMode);
  Read(b, kKeyShowText, r.showText);
  Read(b, kKeySize, r.cellSize);
  Read(b, kKeyData, r.data);
  Read(b, kKeyItem, r.item);
  return r;
}

}  // namespace varda::codes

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

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string_view CutCodeData(std::string_view data) {
  if (data.size() <= kCodeDataMax) return data;
  size_t n = kCodeDataMax;
  if (IsValidUtf8(data)) {
    // data[n] exists: back off to the lead byte of the sequence it is in.
    while (n > 0 && (static_cast<unsigned char>(data[n]) & 0xC0) == 0x80) --n;
    return data.substr(0, n);
  }
  // CP932 cannot be read backwards (a trail byte may look like a lead byte):
  // walk the characters from the start.
  size_t at = 0;
  while (at < kCodeDataMax) {
    const auto c = static_cast<unsigned char>(data[at]);
    const size_t length = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    if (at + length > kCodeDataMax) break;
    at += length;
  }
  return data.substr(0, at);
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
      Str(kKeyData, CutCodeData(data)),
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
      Str(kKeyData, CutCodeData(data)),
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

// The parameter blocks of the two code actions, "AILNB-Pro_BarCode" and
// "AIDotMatrix_QRCode": what the merge plug-in fills from a barcode tag and
// what the code plug-ins read back. Keys are four-character codes; the order
// of the entries is the order in which the merge fills the block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "varda_sdk/types.h"

namespace varda::codes {

inline constexpr const char* kBarcodeActionName = "AILNB-Pro_BarCode";
inline constexpr const char* kQRCodeActionName = "AIDotMatrix_QRCode";
// The dialog option the merge plays both actions with.
constexpr int32_t kActionDialogOption = 3;

constexpr uint32_t Key(const char (&k)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(k[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(k[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(k[2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(k[3]));
}

inline constexpr uint32_t kKeyCentreX = Key("xclp");
inline constexpr uint32_t kKeyCentreY = Key("yclp");
inline constexpr uint32_t kKeyType = Key("type");
inline constexpr uint32_t kKeyToji = Key("toji");
inline constexpr uint32_t kKeySize = Key("size");
inline constexpr uint32_t kKeyTruncHeight = Key("trnc");
inline constexpr uint32_t kKeyData = Key("data");
inline constexpr uint32_t kKeyItem = Key("item");
inline constexpr uint32_t kKeyShowText = Key("shrt");
inline constexpr uint32_t kKeyCheckDigit = Key("cdig");
inline constexpr uint32_t kKeyEccLevel = Key("eclv");
inline constexpr uint32_t kKeyVersion = Key("vers");
inline constexpr uint32_t kKeyEncodeMode = Key("enmd");
inline constexpr uint32_t kKeyDivide = Key("divi");
inline constexpr uint32_t kKeyCorrection = Key("corr");
inline constexpr uint32_t kKeyCrun = Key("crun");

constexpr double kPointsPerMillimetre = 2.834646;
constexpr size_t kItemSize = 80;      // NUL-terminated: at most 79 bytes
constexpr size_t kCodeDataMax = 511;  // the data travels beside the style

// Filled from a barcode tag; defaults are those of a tag that omits the key.
struct tNP_BarcodeStyle {
  int16_t type = 0;  // 1 to 29, 0 for no known type
  int16_t toji = 0;
  float elementSize = 1.0f;
  float truncHeight = 5.0f;
  char item[kItemSize] = {};
  int16_t showText = 1;
  int16_t checkDigit = 1;
  int32_t truncated = 0;  // 1 when the tag gave TRUNCHEIGHT
};

struct tNP_QRcodeStyle {
  int16_t eccLevel = 1;    // 0 L, 1 M, 2 Q, 3 H
  int16_t version = 0;     // 0 automatic
  int16_t encodeMode = 0;  // 0 auto, 1 numeric, 2 ASCII, 3 binary, 4 kanji, 5 mixed
  int16_t showText = 1;
  float cellSize = 0.5f;  // millimetres
  char item[kItemSize] = {};
};

// Copies at most 79 bytes of text into an item field.
void SetItem(char (&item)[kItemSize], std::string_view text);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The data cut to at most kCodeDataMax bytes on a character boundary: the
// code plug-in reads valid UTF-8 as UTF-8 and anything else as CP932, and half
// a character would change how the whole value is read. Valid UTF-8 is cut
// before a sequence, anything else before a CP932 double-byte character.
std::string_view CutCodeData(std::string_view data);

// One entry of an action parameter block.
enum class ParamKind { Integer, Real, String, Boolean };
struct ParamEntry {
  uint32_t key = 0;
  ParamKind kind = ParamKind::Integer;
  int32_t integer = 0;
  double real = 0;
  std::string string;
  bool boolean = false;
};
using ParamBlock = std::vector<ParamEntry>;

const ParamEntry* FindParam(const ParamBlock& block, uint32_t key);

// The blocks as the merge fills them. centre is that of the frame's bounds;
// typeName is the tag's type name for style.type ("" for 0).
ParamBlock BarcodeParameterBlock(const tNP_BarcodeStyle& style, std::string_view typeName,
                                 std::string_view data, const AIRealRect& bounds);
ParamBlock QRCodeParameterBlock(const tNP_QRcodeStyle& style, std::string_view data,
                                const AIRealRect& bounds);

// What a code plug-in reads from a block. Missing keys, or keys of another
// kind, give the values of a tag that omits them.
struct BarcodeRequest {
  double centreX = 0, centreY = 0;
  std::string type;
  int32_t toji = 0;
  double elementSize = 1.0;
  double truncHeight = 0;  // 0: the symbology's own bar height
  std::string data;
  std::string item;
  bool showText = true;
  bool checkDigit = true;
};
struct QRCodeRequest {
  double centreX = 0, centreY = 0;
  int32_t eccLevel = 1;
  int32_t version = 0;
  int32_t encodeMode = 0;
  bool showText = true;
  double cellSize = 0.5 * kPointsPerMillimetre;  // points
  std::string data;
  std::string item;
};
BarcodeRequest ReadBarcodeBlock(const ParamBlock& block);
QRCodeRequest ReadQRCodeBlock(const ParamBlock& block);

}  // namespace varda::codes

// The snapshot of a text frame kept in its "QVTag": a 40-byte header and one
// 6664-byte run per stretch of equally styled text, all little-endian. The
// layout travels in users' documents; every offset here is fixed.
//
// Capture fills these structs from the text engine, revert reads them back;
// the byte form is produced and checked only here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "varda_sdk/types.h"

namespace varda {

constexpr int32_t kTextRecordType = 4;
constexpr size_t kSnapshotHeaderSize = 40;
constexpr size_t kSnapshotRunSize = 6664;
constexpr size_t kSnapshotColorSize = 68;
constexpr size_t kRunTextSize = 1024;  // NUL-terminated: at most 1023 bytes
constexpr size_t kRunFontNameMax = 255;
constexpr size_t kRunFontExtraSize = 22;
constexpr int16_t kMaxDashes = 6;

// Fixed: value x 65536 in a signed 32-bit number.
AIFixed FixedFromReal(double v);  // rounded to nearest, saturated
double RealFromFixed(AIFixed f);

enum class CSColorKind : int16_t { Gray = 0, Cmyk = 1, Pattern = 2, Gradient = 4, Rgb = 5 };
bool IsKnownColorKind(int16_t kind);

struct CSPattern {
  int32_t ref = 0;  // the host's reference to the pattern
  AIFixed shiftDistance = 0, shiftAngle = 0;
  AIFixed scale[2] = {0, 0};
  AIFixed rotation = 0;
  int16_t reflect = 0;
  AIFixed reflectAngle = 0, shearAngle = 0, shearAxis = 0;
  AIFixed matrix[6] = {};
};

// 0x80000000 in a highlight coordinate means the gradient has none.
constexpr AIFixed kNoHighlight = static_cast<AIFixed>(0x80000000u);

struct CSGradient {
  int32_t ref = 0;  // the host's reference to the gradient
  AIFixed origin[2] = {0, 0};
  AIFixed angle = 0, length = 0;
  AIFixed matrix[6] = {};
  AIFixed hiliteAngle = 0, hiliteLength = 0;
  AIFixed hilite[2] = {kNoHighlight, kNoHighlight};
};

// 68 bytes: kind, custom-colour field, the kind's values. Only the fields of
// the kind are written; the others are ignored.
struct CSColor {
  int16_t kind = static_cast<int16_t>(CSColorKind::Gray);
  uint16_t custom = 0;  // high byte: number in the custom-colour table; low byte: tint x 200
  AIFixed gray = 0;
  AIFixed cmyk[4] = {0, 0, 0, 0};
  AIFixed rgb[3] = {0, 0, 0};
  CSPattern pattern;
  CSGradient gradient;
};

struct CSPaint {
  int16_t fillOn = 0, strokeOn = 0;
  CSColor fill;
  int16_t fillOverprint = 0;
  CSColor stroke;
  int16_t strokeOverprint = 0;
  AIFixed strokeWidth = 0;
  int16_t dashCount = 0;  // 0 to 6
  AIFixed dashOffset = 0;
  AIFixed dash[6] = {};
  int16_t lineCap = 0, lineJoin = 0;  // the host's values
  AIFixed miterLimit = 0;
};

struct CSParagraph {
  // Spacing values are stored x 100.
  AIFixed minWordSpacing = 0, desiredWordSpacing = 0, maxWordSpacing = 0;
  AIFixed minLetterSpacing = 0, desiredLetterSpacing = 0, maxLetterSpacing = 0;
  AIFixed firstLineIndent = 0, startIndent = 0, endIndent = 0;
  int16_t justification = 0;       // code of JustificationToCode
  int16_t hangingPunctuation = 0;  // burasagari standard or forced
  int16_t kinsokuOn = 0;
  int16_t autoHyphenate = 0;
  int16_t hyphenBefore = 0, hyphenAfter = 0, hyphenLimit = 0;
  AIFixed fixed25 = 25 * 65536;  // always 25.0, not restored
  int16_t kurikaeshiMojiShori = 0;
  int16_t alwaysOneA = 1;  // not restored
  int16_t kinsokuSet = 0;  // 0 "Soft", 1 "Hard"
  int16_t alwaysOneB = 1;  // not restored
  int16_t bunriKinshi = 0;
  int16_t burasagariVariant = 0;  // 0 standard, 1 forced
  AIFixed autoLeadingPercent = 0;
};

struct CSFont {
  std::string name;             // as the host's font suite names it, at most 255 bytes
  int16_t info[3] = {0, 0, 0};  // first three values of the host's font information
  std::array<uint8_t, kRunFontExtraSize> extra{};  // further values, never restored
};

struct CSCharacter {
  AIFixed fontSize = 0, baselineShift = 0, leading = 0, tracking = 0;
  AIFixed horizontalScale = 0, verticalScale = 0;  // x 100
  uint8_t autoLeading = 0;
};

struct CSRun {
  CSPaint paint;
  CSParagraph paragraph;
  CSFont font;
  CSCharacter character;
  std::string text;  // platform-encoded, at most 1023 bytes
};

struct CSHeader {
  int32_t type = kTextRecordType;
  int32_t totalSize = 0;  // as captured; the writer fills it when 0
  int32_t blendMode = 0;
  AIFixed opacity = 65536;
  uint16_t isolated = 0;
  int16_t knockout = 0;
  uint16_t alphaIsShape = 0;
  int16_t frameType = 0;    // point 0, area 1, on a path 2
  int16_t orientation = 0;  // horizontal 0, vertical 1
  int16_t pathBlockCount = 0;
};

struct CSTextRecord {
  CSHeader header;
  std::vector<CSRun> runs;
};

enum class SnapshotStatus {
  Ok = 0,
  TooShort,         // fewer than 40 bytes
  NotText,          // record type is not 4
  BadRunCount,      // negative, or the bytes do not hold exactly that many runs
  BadColorKind,     // a colour record of a kind the format does not have
  BadDashCount,     // outside 0 to 6
  UnterminatedText  // a run's text has no NUL within its 1024 bytes
};
const char* SnapshotStatusText(SnapshotStatus s);

// Header and runs: 40 + n x 6664 bytes. Reserved bytes are zero; texts and
// font names longer than the format holds are cut (the run text to 1023
// bytes, the name to 255).
std::vector<uint8_t> WriteSnapshot(const CSTextRecord& record);

// Reads a record written by WriteSnapshot or by earlier versions. Never reads
// outside bytes; out is changed only when the result is Ok.
SnapshotStatus ReadSnapshot(std::span<const uint8_t> bytes, CSTextRecord& out);

// The hexadecimal text stored in "QVTag" (80 + n x 13328 digits) and back.
std::string EncodeSnapshot(const CSTextRecord& record);
SnapshotStatus DecodeSnapshot(std::string_view hex, CSTextRecord& out);

// One run's attribute bytes (offsets 0 to 5639, text excluded): capture
// starts a new run whenever these differ in any byte.
std::vector<uint8_t> RunAttributeBytes(const CSRun& run);
bool SameRunAttributes(const CSRun& a, const CSRun& b);

// Justification of the text engine, and the codes the record stores for them.
enum class TextJustification {
  Left,
  Right,
  Center,
  FullLastLineLeft,
  FullLastLineRight,
  FullLastLineCenter,
  FullLastLineFull
};
int16_t JustificationToCode(TextJustification j);
// Codes outside 1 to 5 (0 included) restore as left.
TextJustification JustificationFromCode(int16_t code);

}  // namespace varda

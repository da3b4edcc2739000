/*
 * Turns a CSTextRecord into a flat byte snapshot and back, and into hex text for storage. A
 * snapshot is a 40-byte header followed by run blocks of equal size, each with attributes at fixed
 * offsets and then a NUL-terminated text field. Writing goes through PutRunAttributes and
 * PutColor, reading through GetRun and GetColor, and each pair must agree on its offsets. The
 * attribute bytes also decide whether two runs count as alike. A record is handed to the caller
 * only after all of its runs have been read without error.
 */
#include "merge_engine/snapshot_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "le_bytes.h"
#include "merge_engine/hex_codec.h"

namespace varda {

namespace {

// Offsets of the header.
enum : size_t {
  // Bytes 22 to 23 and 28 to 35 belong to no field here: WriteSnapshot leaves them zero and
  // ReadSnapshot ignores them.
  kHType = 0,
  kHTotalSize = 4,
  kHBlendMode = 8,
  kHOpacity = 12,
  kHIsolated = 16,
  kHKnockout = 18,
  kHAlphaIsShape = 20,
  kHFrameType = 24,
  kHOrientation = 26,
  kHPathBlocks = 36,
  // This field ends at byte 40, the header size that ReadSnapshot checks before it reads any
  // field.
  kHRunCount = 38,
};

// Offsets of a run.
enum : size_t {
  kRFillOn = 0,
  kRStrokeOn = 2,
  // A colour block takes 68 bytes: 2 for the kind, 2 for the custom field and up to 64 for values.
  // The fill thus covers 4 to 71, and its overprint flag follows at 72.
  kRFillColor = 4,
  kRFillOverprint = 72,
  kRStrokeColor = 76,
  kRStrokeOverprint = 144,
  kRStrokeWidth = 148,
  kRDashCount = 152,
  kRDashOffset = 156,
  // Six slots of 4 bytes, 160 to 183, are present whatever the dash count.
  kRDash = 160,
  kRLineCap = 184,
  kRLineJoin = 186,
  kRMiterLimit = 188,
  kRMinWordSpacing = 208,
  kRDesiredWordSpacing = 212,
  kRMaxWordSpacing = 216,
  kRMinLetterSpacing = 220,
  kRDesiredLetterSpacing = 224,
  kRMaxLetterSpacing = 228,
  kRFirstLineIndent = 232,
  kRStartIndent = 236,
  kREndIndent = 240,
  kRJustification = 244,
  kRHanging = 246,
  kRKinsokuOn = 248,
  kRAutoHyphenate = 252,
  kRHyphenBefore = 256,
  kRHyphenAfter = 258,
  kRHyphenLimit = 260,
  kRFixed25 = 264,
  kRKurikaeshi = 268,
  kRAlwaysOneA = 270,
  kRKinsokuSet = 272,
  kRAlwaysOneB = 274,
  kRBunriKinshi = 276,
  kRBurasagari = 280,
  kRAutoLeadingPercent = 284,
  // A length byte, then the name without a terminator in a field of 255 bytes, the most that one
  // byte can count.
  kRFontNameLength = 288,
  kRFontName = 289,
  kRFontInfo = 544,
  kRFontExtra = 550,
  kRFontSize = 572,
  kRBaselineShift = 576,
  kRLeading = 580,
  kRTracking = 584,
  kRHorizontalScale = 592,
  kRVerticalScale = 596,
  // Unlike the other flags of a run, this one is a single byte. No field is defined between it and
  // the text.
  kRAutoLeading = 632,
  kRText = 5640,
};
// These checks tie the offsets to the size constants, so a changed field size stops the build
// instead of letting one field run over the next.
static_assert(kRText + kRunTextSize == kSnapshotRunSize);
static_assert(kRFontName + kRunFontNameMax == kRFontInfo);
static_assert(kRFontExtra + kRunFontExtraSize == kRFontSize);

// Writes only the values that belong to the kind, starting at p + 4, so the kinds share the same
// space. The buffer must be zeroed beforehand, because bytes the kind does not use, and the gap
// after reflect, are not touched.
void PutColor(uint8_t* p, const CSColor& c) {
  le::PutI16(p + 0, c.kind);
  le::Put16(p + 2, c.custom);
  uint8_t* v = p + 4;
  switch (static_cast<CSColorKind>(c.kind)) {
    case CSColorKind::Gray:
      le::PutI32(v, c.gray);
      break;
    case CSColorKind::Cmyk:
      for (int i = 0; i < 4; ++i) le::PutI32(v + 4 * i, c.cmyk[i]);
      break;
    case CSColorKind::Rgb:
      for (int i = 0; i < 3; ++i) le::PutI32(v + 4 * i, c.rgb[i]);
      break;
    case CSColorKind::Pattern: {
      const CSPattern& t = c.pattern;
      le::PutI32(p + 4, t.ref);
      le::PutI32(p + 8, t.shiftDistance);
      le::PutI32(p + 12, t.shiftAngle);
      le::PutI32(p + 16, t.scale[0]);
      le::PutI32(p + 20, t.scale[1]);
      le::PutI32(p + 24, t.rotation);
      le::PutI16(p + 28, t.reflect);
      le::PutI32(p + 32, t.reflectAngle);
      le::PutI32(p + 36, t.shearAngle);
      le::PutI32(p + 40, t.shearAxis);
      // The last entry ends at byte 68, so a pattern fills the colour block exactly. A further
      // field here would run into the overprint flag.
      for (int i = 0; i < 6; ++i) le::PutI32(p + 44 + 4 * i, t.matrix[i]);
      break;
    }
    case CSColorKind::Gradient: {
      const CSGradient& g = c.gradient;
      le::PutI32(p + 4, g.ref);
      le::PutI32(p + 8, g.origin[0]);
      le::PutI32(p + 12, g.origin[1]);
      le::PutI32(p + 16, g.angle);
      le::PutI32(p + 20, g.length);
      for (int i = 0; i < 6; ++i) le::PutI32(p + 24 + 4 * i, g.matrix[i]);
      le::PutI32(p + 48, g.hiliteAngle);
      le::PutI32(p + 52, g.hiliteLength);
      le::PutI32(p + 56, g.hilite[0]);
      le::PutI32(p + 60, g.hilite[1]);
      break;
    }
  }
}

// Reads the layout of PutColor. The kind is checked before the switch, and on false c holds just
// the raw kind and custom field.
bool GetColor(const uint8_t* p, CSColor& c) {
  c = CSColor{};
  c.kind = le::GetI16(p + 0);
  c.custom = le::Get16(p + 2);
  if (!IsKnownColorKind(c.kind)) return false;
  const uint8_t* v = p + 4;
  switch (static_cast<CSColorKind>(c.kind)) {
    case CSColorKind::Gray:
      c.gray = le::GetI32(v);
      break;
    case CSColorKind::Cmyk:
      for (int i = 0; i < 4; ++i) c.cmyk[i] = le::GetI32(v + 4 * i);
      break;
    case CSColorKind::Rgb:
      for (int i = 0; i < 3; ++i) c.rgb[i] = le::GetI32(v + 4 * i);
      break;
    case CSColorKind::Pattern: {
      CSPattern& t = c.pattern;
      t.ref = le::GetI32(p + 4);
      t.shiftDistance = le::GetI32(p + 8);
      t.shiftAngle = le::GetI32(p + 12);
      t.scale[0] = le::GetI32(p + 16);
      t.scale[1] = le::GetI32(p + 20);
      t.rotation = le::GetI32(p + 24);
      t.reflect = le::GetI16(p + 28);
      t.reflectAngle = le::GetI32(p + 32);
      t.shearAngle = le::GetI32(p + 36);
      t.shearAxis = le::GetI32(p + 40);
      for (int i = 0; i < 6; ++i) t.matrix[i] = le::GetI32(p + 44 + 4 * i);
      break;
    }
    case CSColorKind::Gradient: {
      CSGradient& g = c.gradient;
      g.ref = le::GetI32(p + 4);
      g.origin[0] = le::GetI32(p + 8);
      g.origin[1] = le::GetI32(p + 12);
      g.angle = le::GetI32(p + 16);
      g.length = le::GetI32(p + 20);
      for (int i = 0; i < 6; ++i) g.matrix[i] = le::GetI32(p + 24 + 4 * i);
      g.hiliteAngle = le::GetI32(p + 48);
      g.hiliteLength = le::GetI32(p + 52);
      g.hilite[0] = le::GetI32(p + 56);
      g.hilite[1] = le::GetI32(p + 60);
      break;
    }
  }
  return true;
}

// Everything of a run but its text, at offsets 0 to 5639 of p.
void PutRunAttributes(uint8_t* p, const CSRun& r) {
  const CSPaint& a = r.paint;
  le::PutI16(p + kRFillOn, a.fillOn);
  le::PutI16(p + kRStrokeOn, a.strokeOn);
  PutColor(p + kRFillColor, a.fill);
  le::PutI16(p + kRFillOverprint, a.fillOverprint);
  PutColor(p + kRStrokeColor, a.stroke);
  le::PutI16(p + kRStrokeOverprint, a.strokeOverprint);
  le::PutI32(p + kRStrokeWidth, a.strokeWidth);
  le::PutI16(p + kRDashCount, a.dashCount);
  le::PutI32(p + kRDashOffset, a.dashOffset);
  // All slots are written, not just the first dashCount, so different leftovers in unused slots
  // make two runs compare as unequal.
  for (int i = 0; i < kMaxDashes; ++i) le::PutI32(p + kRDash + 4 * i, a.dash[i]);
  le::PutI16(p + kRLineCap, a.lineCap);
  le::PutI16(p + kRLineJoin, a.lineJoin);
  le::PutI32(p + kRMiterLimit, a.miterLimit);

  const CSParagraph& g = r.paragraph;
  le::PutI32(p + kRMinWordSpacing, g.minWordSpacing);
  le::PutI32(p + kRDesiredWordSpacing, g.desiredWordSpacing);
  le::PutI32(p + kRMaxWordSpacing, g.maxWordSpacing);
  le::PutI32(p + kRMinLetterSpacing, g.minLetterSpacing);
  le::PutI32(p + kRDesiredLetterSpacing, g.desiredLetterSpacing);
  le::PutI32(p + kRMaxLetterSpacing, g.maxLetterSpacing);
  le::PutI32(p + kRFirstLineIndent, g.firstLineIndent);
  le::PutI32(p + kRStartIndent, g.startIndent);
  le::PutI32(p + kREndIndent, g.endIndent);
  le::PutI16(p + kRJustification, g.justification);
  le::PutI16(p + kRHanging, g.hangingPunctuation);
  le::PutI16(p + kRKinsokuOn, g.kinsokuOn);
  le::PutI16(p + kRAutoHyphenate, g.autoHyphenate);
  le::PutI16(p + kRHyphenBefore, g.hyphenBefore);
  le::PutI16(p + kRHyphenAfter, g.hyphenAfter);
  le::PutI16(p + kRHyphenLimit, g.hyphenLimit);
  le::PutI32(p + kRFixed25, g.fixed25);
  le::PutI16(p + kRKurikaeshi, g.kurikaeshiMojiShori);
  le::PutI16(p + kRAlwaysOneA, g.alwaysOneA);
  le::PutI16(p + kRKinsokuSet, g.kinsokuSet);
  le::PutI16(p + kRAlwaysOneB, g.alwaysOneB);
  le::PutI16(p + kRBunriKinshi, g.bunriKinshi);
  le::PutI16(p + kRBurasagari, g.burasagariVariant);
  le::PutI32(p + kRAutoLeadingPercent, g.autoLeadingPercent);

  const CSFont& f = r.font;
  // The limit keeps the length within its byte and the copy clear of kRFontInfo: a name of 300
  // bytes is stored as its first 255.
  const size_t nameLength = std::min(f.name.size(), kRunFontNameMax);
  p[kRFontNameLength] = static_cast<uint8_t>(nameLength);
  std::memcpy(p + kRFontName, f.name.data(), nameLength);
  for (int i = 0; i < 3; ++i) le::PutI16(p + kRFontInfo + 2 * i, f.info[i]);
  std::memcpy(p + kRFontExtra, f.extra.data(), kRunFontExtraSize);

  const CSCharacter& c = r.character;
  le::PutI32(p + kRFontSize, c.fontSize);
  le::PutI32(p + kRBaselineShift, c.baselineShift);
  le::PutI32(p + kRLeading, c.leading);
  le::PutI32(p + kRTracking, c.tracking);
  le::PutI32(p + kRHorizontalScale, c.horizontalScale);
  le::PutI32(p + kRVerticalScale, c.verticalScale);
  p[kRAutoLeading] = c.autoLeading;
}

// Needs kSnapshotRunSize readable bytes at p. It stops at the first bad value and returns its
// status with r partly filled; ReadSnapshot then drops the whole record.
SnapshotStatus GetRun(const uint8_t* p, CSRun& r) {
  r = CSRun{};
  CSPaint& a = r.paint;
  a.fillOn = le::GetI16(p + kRFillOn);
  a.strokeOn = le::GetI16(p + kRStrokeOn);
  if (!GetColor(p + kRFillColor, a.fill) || !GetColor(p + kRStrokeColor, a.stroke)) {
    return SnapshotStatus::BadColorKind;
  }
  a.fillOverprint = le::GetI16(p + kRFillOverprint);
  a.strokeOverprint = le::GetI16(p + kRStrokeOverprint);
  a.strokeWidth = le::GetI32(p + kRStrokeWidth);
  a.dashCount = le::GetI16(p + kRDashCount);
  if (a.dashCount < 0 || a.dashCount > kMaxDashes) return SnapshotStatus::BadDashCount;
  a.dashOffset = le::GetI32(p + kRDashOffset);
  for (int i = 0; i < kMaxDashes; ++i) a.dash[i] = le::GetI32(p + kRDash + 4 * i);
  a.lineCap = le::GetI16(p + kRLineCap);
  a.lineJoin = le::GetI16(p + kRLineJoin);
  a.miterLimit = le::GetI32(p + kRMiterLimit);

  CSParagraph& g = r.paragraph;
  g.minWordSpacing = le::GetI32(p + kRMinWordSpacing);
  g.desiredWordSpacing = le::GetI32(p + kRDesiredWordSpacing);
  g.maxWordSpacing = le::GetI32(p + kRMaxWordSpacing);
  g.minLetterSpacing = le::GetI32(p + kRMinLetterSpacing);
  g.desiredLetterSpacing = le::GetI32(p + kRDesiredLetterSpacing);
  g.maxLetterSpacing = le::GetI32(p + kRMaxLetterSpacing);
  g.firstLineIndent = le::GetI32(p + kRFirstLineIndent);
  g.startIndent = le::GetI32(p + kRStartIndent);
  g.endIndent = le::GetI32(p + kREndIndent);
  g.justification = le::GetI16(p + kRJustification);
  g.hangingPunctuation = le::GetI16(p + kRHanging);
  g.kinsokuOn = le::GetI16(p + kRKinsokuOn);
  g.autoHyphenate = le::GetI16(p + kRAutoHyphenate);
  g.hyphenBefore = le::GetI16(p + kRHyphenBefore);
  g.hyphenAfter = le::GetI16(p + kRHyphenAfter);
  g.hyphenLimit = le::GetI16(p + kRHyphenLimit);
  g.fixed25 = le::GetI32(p + kRFixed25);
  g.kurikaeshiMojiShori = le::GetI16(p + kRKurikaeshi);
  g.alwaysOneA = le::GetI16(p + kRAlwaysOneA);
  g.kinsokuSet = le::GetI16(p + kRKinsokuSet);
  g.alwaysOneB = le::GetI16(p + kRAlwaysOneB);
  g.bunriKinshi = le::GetI16(p + kRBunriKinshi);
  g.burasagariVariant = le::GetI16(p + kRBurasagari);
  g.autoLeadingPercent = le::GetI32(p + kRAutoLeadingPercent);

  CSFont& f = r.font;
  // One byte cannot count past 255, the size of the name field, so this read stays inside it.
  f.name.assign(reinterpret_cast<const char*>(p + kRFontName), p[kRFontNameLength]);
  for (int i = 0; i < 3; ++i) f.info[i] = le::GetI16(p + kRFontInfo + 2 * i);
  std::memcpy(f.extra.data(), p + kRFontExtra, kRunFontExtraSize);

  CSCharacter& c = r.character;
  c.fontSize = le::GetI32(p + kRFontSize);
  c.baselineShift = le::GetI32(p + kRBaselineShift);
  c.leading = le::GetI32(p + kRLeading);
  c.tracking = le::GetI32(p + kRTracking);
  c.horizontalScale = le::GetI32(p + kRHorizontalScale);
  c.verticalScale = le::GetI32(p + kRVerticalScale);
  c.autoLeading = p[kRAutoLeading];

  // The search covers the text field alone, so a field without a NUL is refused and not read on
  // into the next run.
  const void* nul = std::memchr(p + kRText, 0, kRunTextSize);
  if (nul == nullptr) return SnapshotStatus::UnterminatedText;
  r.text.assign(reinterpret_cast<const char*>(p + kRText),
                static_cast<const uint8_t*>(nul) - (p + kRText));
  return SnapshotStatus::Ok;
}

}  // namespace

AIFixed FixedFromReal(double v) {
  const double scaled = std::round(v * 65536.0);
  // The negated test catches NaN as well, whose cast to an integer would be undefined.
  if (!(scaled > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (scaled >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<AIFixed>(scaled);
}

double RealFromFixed(AIFixed f) {
  return static_cast<double>(f) / 65536.0;
}

// Kind 3 is refused, as is anything outside 0 to 5. A kind added to PutColor and GetColor must be
// added here too, or GetColor rejects it.
bool IsKnownColorKind(int16_t kind) {
  return kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 5;
}

const char* SnapshotStatusText(SnapshotStatus s) {
  switch (s) {
    case SnapshotStatus::Ok:
      return "ok";
    case SnapshotStatus::TooShort:
      return "snapshot shorter than its 40-byte header";
    case SnapshotStatus::NotText:
      return "snapshot is not a text record (type 4)";
    case SnapshotStatus::BadRunCount:
      return "snapshot run count does not match its size";
    case SnapshotStatus::BadColorKind:
      return "snapshot colour of an unknown kind";
    case SnapshotStatus::BadDashCount:
      return "snapshot dash count outside 0 to 6";
    case SnapshotStatus::UnterminatedText:
      return "snapshot run text without its terminating NUL";
  }
  // Reached only by a value that is none of the enumerators. With no default case, a compiler can
  // warn about a status that lacks a text.
  return "unknown snapshot status";
}

// The block ends where the text field begins, so the text takes no part. Zero filling gives the
// unwritten bytes a fixed value, without which equal runs could differ when compared.
std::vector<uint8_t> RunAttributeBytes(const CSRun& run) {
  std::vector<uint8_t> b(kRText, 0);
  PutRunAttributes(b.data(), run);
  return b;
}

// Compares what would be stored, not the structs: a stray rgb value in a gray colour makes no
// difference, while one step of 1/65536 in the font size does.
bool SameRunAttributes(const CSRun& a, const CSRun& b) {
  return RunAttributeBytes(a) == RunAttributeBytes(b);
}

std::vector<uint8_t> WriteSnapshot(const CSTextRecord& record) {
  // The count field is a signed 16-bit number, so runs past 32767 are left out of both the count
  // and the buffer.
  const size_t n = std::min<size_t>(record.runs.size(), std::numeric_limits<int16_t>::max());
  std::vector<uint8_t> b(kSnapshotHeaderSize + n * kSnapshotRunSize, 0);
  const CSHeader& h = record.header;
  uint8_t* p = b.data();
  le::PutI32(p + kHType, h.type);
  // A totalSize of 0 asks for the real size, so two runs give 40 + 2 * kSnapshotRunSize. A nonzero
  // value, such as one kept from a record that was read, is written unchanged even if runs were
  // added or removed.
  le::PutI32(p + kHTotalSize, h.totalSize != 0 ? h.totalSize : static_cast<int32_t>(b.size()));
  le::PutI32(p + kHBlendMode, h.blendMode);
  le::PutI32(p + kHOpacity, h.opacity);
  le::Put16(p + kHIsolated, h.isolated);
  le::PutI16(p + kHKnockout, h.knockout);
  le::Put16(p + kHAlphaIsShape, h.alphaIsShape);
  le::PutI16(p + kHFrameType, h.frameType);
  le::PutI16(p + kHOrientation, h.orientation);
  le::PutI16(p + kHPathBlocks, h.pathBlockCount);
  le::PutI16(p + kHRunCount, static_cast<int16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    uint8_t* r = p + kSnapshotHeaderSize + i * kSnapshotRunSize;
    PutRunAttributes(r, record.runs[i]);
    const std::string& text = record.runs[i].text;
    // Copying at most kRunTextSize - 1 bytes leaves the last byte zero from the buffer's fill,
    // which gives the terminator that GetRun demands.
    std::memcpy(r + kRText, text.data(), std::min(text.size(), kRunTextSize - 1));
  }
  return b;
}

// Works on a local record and moves it to out at the end, so on failure the caller's record stays
// as it was.
SnapshotStatus ReadSnapshot(std::span<const uint8_t> bytes, CSTextRecord& out) {
  if (bytes.size() < kSnapshotHeaderSize) return SnapshotStatus::TooShort;
  const uint8_t* p = bytes.data();
  CSTextRecord rec;
  CSHeader& h = rec.header;
  h.type = le::GetI32(p + kHType);
  // Tested before the run count, so a record of another type is reported as NotText and not as a
  // size mismatch.
  if (h.type != kTextRecordType) return SnapshotStatus::NotText;
  h.totalSize = le::GetI32(p + kHTotalSize);
  h.blendMode = le::GetI32(p + kHBlendMode);
  h.opacity = le::GetI32(p + kHOpacity);
  h.isolated = le::Get16(p + kHIsolated);
  h.knockout = le::GetI16(p + kHKnockout);
  h.alphaIsShape = le::Get16(p + kHAlphaIsShape);
  h.frameType = le::GetI16(p + kHFrameType);
  h.orientation = le::GetI16(p + kHOrientation);
  h.pathBlockCount = le::GetI16(p + kHPathBlocks);
  const int16_t n = le::GetI16(p + kHRunCount);
  // The size must match exactly: zero runs means 40 bytes and no more. The negative test comes
  // first because the cast to size_t would turn -1 into a huge number. The stored totalSize plays
  // no part in this check.
  if (n < 0 || bytes.size() != kSnapshotHeaderSize + static_cast<size_t>(n) * kSnapshotRunSize) {
    return SnapshotStatus::BadRunCount;
  }
  rec.runs.resize(static_cast<size_t>(n));
  for (size_t i = 0; i < rec.runs.size(); ++i) {
    const SnapshotStatus s = GetRun(p + kSnapshotHeaderSize + i * kSnapshotRunSize, rec.runs[i]);
    if (s != SnapshotStatus::Ok) return s;
  }
  out = std::move(rec);
  return SnapshotStatus::Ok;
}

std::string EncodeSnapshot(const CSTextRecord& record) {
  return EncodeHex(WriteSnapshot(record));
}

SnapshotStatus DecodeSnapshot(std::string_view hex, CSTextRecord& out) {
  // Two hex digits make one byte, so fewer than 80 characters cannot hold a header and are refused
  // before decoding.
  if (hex.size() / 2 < kSnapshotHeaderSize) return SnapshotStatus::TooShort;
  const std::vector<uint8_t> bytes = DecodeHex(hex);
  return ReadSnapshot(bytes, out);
}

// The last three values share code 5, which JustificationFromCode reads as FullLastLineFull, so a
// right or centred last line does not survive a round trip.
int16_t JustificationToCode(TextJustification j) {
  switch (j) {
    case TextJustification::Left:
      return 1;
    case TextJustification::Center:
      return 2;
    case TextJustification::Right:
      return 3;
    case TextJustification::FullLastLineLeft:
      return 4;
    case TextJustification::FullLastLineRight:
    case TextJustification::FullLastLineCenter:
    case TextJustification::FullLastLineFull:
      return 5;
  }
  return 1;
}

TextJustification JustificationFromCode(int16_t code) {
  switch (code) {
    case 2:
      return TextJustification::Center;
    case 3:
      return TextJustification::Right;
    case 4:
      return TextJustification::FullLastLineLeft;
    case 5:
      return TextJustification::FullLastLineFull;
    default:
      // Code 1 ends up here, and so does any unknown code, since GetRun passes the field on
      // without a check.
      return TextJustification::Left;
  }
}

}  // namespace varda

// Character and paragraph features of the text engine. Every value is
// "assigned or not": a local feature set on a range holds only what was set
// there, and the effective feature of a character is the story's normal style
// overlaid by the local one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/color.h"

namespace host::text {

// Numbering as the plug-ins' suites carry it, so that a value can cross the
// boundary and be stored in a snapshot unchanged.
enum class Justification : int32_t {
  kLeft = 0,
  kRight = 1,
  kCenter = 2,
  kFullJustifyLastLineLeft = 3,
  kFullJustifyLastLineRight = 4,
  kFullJustifyLastLineCenter = 5,
  kFullJustify = 6
};

enum class BurasagariType : int32_t { kNone = 0, kStandard = 1, kForced = 2 };

enum class LineCap : int32_t { kButt = 0, kRound = 1, kSquare = 2 };

enum class LineJoin : int32_t { kMiter = 0, kRound = 1, kBevel = 2 };

struct CharFeatures {
  std::optional<std::string> font;  // PostScript name, as the font list gives it
  std::optional<float> fontSize;    // points
  std::optional<float> leading;     // points, used when autoLeading is false
  std::optional<bool> autoLeading;
  std::optional<int32_t> tracking;       // 1/1000 em, added after every character
  std::optional<int32_t> kerning;        // 1/1000 em, manual kerning after this character
  std::optional<float> baselineShift;    // points, upwards
  std::optional<float> horizontalScale;  // 1 = 100 %
  std::optional<float> verticalScale;    // 1 = 100 %
  std::optional<float> leftAki;          // em, extra space before the character
  std::optional<float> rightAki;         // em, extra space after the character
  std::optional<bool> fill;
  std::optional<host::Color> fillColor;
  std::optional<bool> fillOverprint;
  std::optional<bool> stroke;
  std::optional<host::Color> strokeColor;
  std::optional<bool> strokeOverprint;
  std::optional<float> strokeWidth;  // points
  std::optional<std::vector<float>> dashArray;
  std::optional<float> dashOffset;
  std::optional<LineCap> lineCap;
  std::optional<LineJoin> lineJoin;
  std::optional<float> miterLimit;

  // Replaces every feature that `over` assigns; keeps the others.
  void overlay(const CharFeatures& over);
  // Unassigns every feature whose value differs in `other`.
  void intersect(const CharFeatures& other);
  // True when no feature is assigned.
  bool empty() const;
  friend bool operator==(const CharFeatures&, const CharFeatures&) = default;
};

struct ParaFeatures {
  std::optional<Justification> justification;
  std::optional<float> firstLineIndent;  // points
  std::optional<float> startIndent;      // points
  std::optional<float> endIndent;        // points
  std::optional<float> wordSpacingMin;   // 1 = the space's own width
  std::optional<float> wordSpacingDesired;
  std::optional<float> wordSpacingMax;
  std::optional<float> letterSpacingMin;  // 0 = none, in fractions of a space
  std::optional<float> letterSpacingDesired;
  std::optional<float> letterSpacingMax;
  std::optional<bool> autoHyphenate;
  std::optional<int32_t> preHyphenSize;   // characters before a hyphen
  std::optional<int32_t> postHyphenSize;  // characters after a hyphen
  std::optional<int32_t> consecutiveHyphenLimit;
  std::optional<float> autoLeadingPercentage;  // 1.2 = 120 % of the font size
  std::optional<BurasagariType> burasagariType;
  // Name of the kinsoku set ("Soft", "Hard"); the empty name means no kinsoku.
  std::optional<std::string> kinsoku;
  std::optional<bool> kurikaeshiMojiShori;
  std::optional<bool> bunriKinshi;

  void overlay(const ParaFeatures& over);
  void intersect(const ParaFeatures& other);
  bool empty() const;
  friend bool operator==(const ParaFeatures&, const ParaFeatures&) = default;
};

// The normal styles: every feature assigned. Local features are laid over them.
CharFeatures defaultCharFeatures();
ParaFeatures defaultParaFeatures();

// The feature as the layout uses it: the local value, or the default.
template <class T>
T valueOr(const std::optional<T>& v, T fallback) {
  return v ? *v : fallback;
}

}  // namespace host::text

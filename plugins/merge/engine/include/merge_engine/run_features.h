// A run's attributes in the text engine's terms (reals, flags, names), the
// form that capture reads from the text engine and restore sets on it; and
// the two conversions to and from the snapshot record's run.
#pragma once

#include <string>
#include <vector>

#include "merge_engine/snapshot_color.h"
#include "merge_engine/snapshot_record.h"

namespace varda {

enum class Burasagari { None, Standard, Forced };

inline constexpr const char* kKinsokuSoft = "Soft";
inline constexpr const char* kKinsokuHard = "Hard";

struct ParagraphFeatures {
  float firstLineIndent = 0, startIndent = 0, endIndent = 0;
  bool autoHyphenate = false;
  int16_t hyphenBefore = 0, hyphenAfter = 0, hyphenLimit = 0;
  // Spacing as fractions: 1.0 is 100 %.
  float minWordSpacing = 0, desiredWordSpacing = 0, maxWordSpacing = 0;
  float minLetterSpacing = 0, desiredLetterSpacing = 0, maxLetterSpacing = 0;
  bool hangingPunctuation = false;
  TextJustification justification = TextJustification::Left;
  float autoLeadingPercent = 0;  // as the text engine gives it
  bool kurikaeshiMojiShori = false;
  bool bunriKinshi = false;
  Burasagari burasagari = Burasagari::None;
  std::string kinsokuSet;  // "" none, else the set's name ("Soft", "Hard")
};

struct PaintFeatures {
  bool fillOn = false;
  DBColor fill;
  bool fillOverprint = false;
  bool strokeOn = false;
  DBColor stroke;
  bool strokeOverprint = false;
  float strokeWidth = 0;
  int16_t lineCap = 0, lineJoin = 0;  // the host's values
  float miterLimit = 0;
  float dashOffset = 0;
  std::vector<float> dashes;  // at most 6 are kept
};

struct CharacterFeatures {
  float fontSize = 0, leading = 0, baselineShift = 0;
  bool autoLeading = false;
  int32_t tracking = 0;
  float horizontalScale = 1, verticalScale = 1;  // 1.0 is 100 %
};

struct RunFeatures {
  PaintFeatures paint;
  ParagraphFeatures paragraph;
  CSFont font;
  CharacterFeatures character;
};

// Capture: the record's run for these attributes (text left empty). Custom
// colours are numbered in table.
CSRun CaptureRun(const RunFeatures& features, CustomColorTable& table);

// Restore: what is set on the text engine for a run. Spacing and scales come
// back divided by 100, a scale below 0.01 in magnitude as 1.0; a pattern
// switches its fill or stroke off, a gradient becomes gray 0; burasagari and
// the kinsoku set follow their on flags; the font is left to FindCSFont.
RunFeatures RestoreRun(const CSRun& run, const CustomColorTable& table);

}  // namespace varda

// A story: the text of one or more linked frames, its character style runs
// and the features of each paragraph. Positions are UTF-16 code unit indexes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/text/features.h"

namespace host::text {

// A run of characters with the same local character features.
struct CharRun {
  int32_t length = 0;
  CharFeatures features;
  friend bool operator==(const CharRun&, const CharRun&) = default;
};

// Paragraphs end after a carriage return, a line feed or U+2029; the text
// after the last separator is one more paragraph (possibly empty).
bool isParagraphSeparator(char16_t c);

class Story {
 public:
  const std::u16string& text() const { return text_; }
  int32_t size() const { return static_cast<int32_t>(text_.size()); }
  // Grows by one on every change; layouts compare it to know they are stale.
  uint64_t revision() const { return revision_; }

  // Inserts at pos (clamped to the text). The inserted text takes the
  // features set at that insertion point when there are any, else the
  // features of the character before pos (after it at the start).
  // Throws std::length_error when the story would pass 2^31 - 1 units.
  void insert(int32_t pos, std::u16string_view s);
  void remove(int32_t start, int32_t end);
  void replace(int32_t start, int32_t end, std::u16string_view s);

  // Local character features. An empty range sets them at the insertion point
  // so that text inserted there next takes them.
  // Set: the range's local features become exactly `f`.
  void setCharFeatures(int32_t start, int32_t end, const CharFeatures& f);
  // Add: the assigned values of `f` replace those of the range.
  void addCharFeatures(int32_t start, int32_t end, const CharFeatures& f);
  // The local features of the character at pos (of the last character when
  // pos is the end).
  CharFeatures charFeaturesAt(int32_t pos) const;
  // The local features text inserted at pos would take.
  CharFeatures insertionFeatures(int32_t pos) const;
  // Whether features were set at this insertion point (and are still there).
  bool hasInsertionFeatures(int32_t pos) const { return pending_ && pending_->first == pos; }
  const std::vector<CharRun>& charRuns() const { return runs_; }
  // Replaces every run; lengths must add up to the text's size (readers of
  // stored documents use it). False, and nothing changes, when they do not.
  bool setCharRuns(std::vector<CharRun> runs);

  // Paragraph features: one per paragraph, on every paragraph the range
  // touches (the paragraph of the point when the range is empty).
  int32_t paragraphCount() const { return static_cast<int32_t>(paras_.size()); }
  int32_t paragraphAt(int32_t pos) const;
  // [start, end) of paragraph i, its separator included.
  std::pair<int32_t, int32_t> paragraphRange(int32_t i) const;
  const ParaFeatures& paraFeatures(int32_t paragraph) const { return paras_.at(paragraph); }
  void setParaFeatures(int32_t start, int32_t end, const ParaFeatures& f);
  void addParaFeatures(int32_t start, int32_t end, const ParaFeatures& f);
  const std::vector<ParaFeatures>& paragraphFeatures() const { return paras_; }
  // Replaces the features of every paragraph; false when the count differs.
  bool setParagraphFeatures(std::vector<ParaFeatures> paras);

  // Manual kerning between the character at pos and the next, 1/1000 em.
  int32_t kerning(int32_t pos) const;
  void setKerning(int32_t pos, int32_t value);

 private:
  std::u16string text_;
  std::vector<CharRun> runs_;
  std::vector<ParaFeatures> paras_{ParaFeatures{}};
  // Features set at an insertion point; dropped by any other change.
  std::optional<std::pair<int32_t, CharFeatures>> pending_;
  uint64_t revision_ = 0;

  int32_t clamp(int32_t pos) const;
  // Splits runs so that one begins at pos; returns its index.
  size_t splitAt(int32_t pos);
  void mergeRuns();
  template <class Fn>
  void editChars(int32_t start, int32_t end, Fn&& fn);
  template <class Fn>
  void editParas(int32_t start, int32_t end, Fn&& fn);
};

}  // namespace host::text

/*
 * Edits a story while keeping three things in step: the text, the character runs, whose lengths
 * add up to the text's size, and one set of paragraph features per separator plus one for the last
 * paragraph. Character edits clamp their positions, split runs at the borders, change what lies
 * between and merge equal neighbours again. Features set at an empty position wait in pending_
 * until text is inserted there or another character edit drops them. Changes raise revision_.
 */
#include "host/text/story.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace host::text {

bool isParagraphSeparator(char16_t c) {
  return c == u'\r' || c == u'\n' || c == u'\u2029';
}

namespace {

int32_t countSeparators(std::u16string_view s) {
  return static_cast<int32_t>(std::count_if(s.begin(), s.end(), isParagraphSeparator));
}

}  // namespace

int32_t Story::clamp(int32_t pos) const {
  return std::clamp(pos, 0, size());
}

// Returns the index of the run that starts at pos, cutting a run in two if needed. With runs of 4
// and 6, position 7 leaves 4, 3, 3 and returns 2. At the end of the text it returns the number of
// runs.
size_t Story::splitAt(int32_t pos) {
  int32_t at = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (pos == at) return i;
    if (pos < at + runs_[i].length) {
      CharRun tail{at + runs_[i].length - pos, runs_[i].features};
      runs_[i].length = pos - at;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return i + 1;
    }
    at += runs_[i].length;
  }
  return runs_.size();
}

// Drops empty runs and joins neighbours with equal features, undoing splits that turned out not to
// matter.
void Story::mergeRuns() {
  std::vector<CharRun> out;
  out.reserve(runs_.size());
  for (auto& r : runs_) {
    if (r.length <= 0) continue;
    if (!out.empty() && out.back().features == r.features) {
      out.back().length += r.length;
    } else {
      out.push_back(std::move(r));
    }
  }
  runs_ = std::move(out);
}

CharFeatures Story::charFeaturesAt(int32_t pos) const {
  if (runs_.empty()) return {};
  // A position at the end reads the last character's features. The run check above keeps the upper
  // bound from going negative.
  pos = std::clamp(pos, 0, size() - 1);
  int32_t at = 0;
  for (const auto& r : runs_) {
    if (pos < at + r.length) return r.features;
    at += r.length;
  }
  return runs_.back().features;
}

// Pending features win at their exact position. Otherwise new text continues the character before
// it, or at the start takes after the first character.
CharFeatures Story::insertionFeatures(int32_t pos) const {
  pos = clamp(pos);
  if (pending_ && pending_->first == pos) return pending_->second;
  if (text_.empty()) return {};
  return charFeaturesAt(pos > 0 ? pos - 1 : 0);
}

void Story::insert(int32_t pos, std::u16string_view s) {
  pos = clamp(pos);
  if (s.empty()) return;
  // Positions are 32-bit; a story never grows past them.
  if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - size()))
    throw std::length_error("story too long");
  // Read before anything changes, since the result depends on pending_ and on the old runs.
  CharFeatures f = insertionFeatures(pos);
  int32_t para = paragraphAt(pos);
  int32_t seps = countSeparators(s);
  // Each inserted separator adds a paragraph with a copy of the features of the one it splits. Two
  // separators put into the middle one of three paragraphs give five, the second to fourth alike.
  paras_.insert(paras_.begin() + para + 1, static_cast<size_t>(seps), paras_[para]);
  size_t i = splitAt(pos);
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i),
               CharRun{static_cast<int32_t>(s.size()), std::move(f)});
  text_.insert(static_cast<size_t>(pos), s.data(), s.size());
  mergeRuns();
  pending_.reset();
  ++revision_;
}

void Story::remove(int32_t start, int32_t end) {
  start = clamp(start);
  end = clamp(end);
  if (end <= start) return;
  int32_t para = paragraphAt(start);
  // Counted while the text is still there. Removed separators join paragraphs, and the joined one
  // keeps the features of the first.
  int32_t seps = countSeparators(std::u16string_view(text_).substr(start, end - start));
  paras_.erase(paras_.begin() + para + 1, paras_.begin() + para + 1 + seps);
  size_t i = splitAt(start);
  // The later position is split second, so i stays right; splitting at end first would let the
  // split at start shift j.
  size_t j = splitAt(end);
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i),
              runs_.begin() + static_cast<std::ptrdiff_t>(j));
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  mergeRuns();
  pending_.reset();
  ++revision_;
}

void Story::replace(int32_t start, int32_t end, std::u16string_view s) {
  start = clamp(start);
  end = std::max(start, clamp(end));
  // The new text takes the features of the first replaced character.
  CharFeatures f = end > start ? charFeaturesAt(start) : insertionFeatures(start);
  remove(start, end);
  // Set after remove, which clears pending_. If s is empty, insert returns early and these
  // features wait for the next insertion.
  pending_ = std::make_pair(start, std::move(f));
  insert(start, s);
}

// The ends may come in either order. An empty range changes no run: fn works on the insertion
// features, which then become pending.
template <class Fn>
void Story::editChars(int32_t start, int32_t end, Fn&& fn) {
  start = clamp(start);
  end = clamp(end);
  if (end < start) std::swap(start, end);
  if (start == end) {
    CharFeatures f = insertionFeatures(start);
    fn(f);
    pending_ = std::make_pair(start, std::move(f));
    ++revision_;
    return;
  }
  size_t i = splitAt(start);
  size_t j = splitAt(end);
  for (size_t k = i; k < j; ++k) fn(runs_[k].features);
  mergeRuns();
  pending_.reset();
  ++revision_;
}

void Story::setCharFeatures(int32_t start, int32_t end, const CharFeatures& f) {
  editChars(start, end, [&](CharFeatures& c) { c = f; });
}

void Story::addCharFeatures(int32_t start, int32_t end, const CharFeatures& f) {
  editChars(start, end, [&](CharFeatures& c) { c.overlay(f); });
}

bool Story::setCharRuns(std::vector<CharRun> runs) {
  // The sum is 64-bit so that many long runs cannot wrap round to the right size. A negative
  // length or wrong total leaves the story untouched.
  int64_t total = 0;
  for (const auto& r : runs) {
    if (r.length < 0) return false;
    total += r.length;
  }
  if (total != size()) return false;
  runs_ = std::move(runs);
  mergeRuns();
  pending_.reset();
  ++revision_;
  return true;
}

// The index is the number of separators before pos, so a separator belongs to the paragraph it
// ends. This scans the text from the start.
int32_t Story::paragraphAt(int32_t pos) const {
  pos = clamp(pos);
  return countSeparators(std::u16string_view(text_).substr(0, static_cast<size_t>(pos)));
}

// The range includes its separator. For "ab\rcd", paragraph 0 is 0 to 3, paragraph 1 is 3 to 5,
// and index 2 gives the empty range at 5.
std::pair<int32_t, int32_t> Story::paragraphRange(int32_t i) const {
  int32_t start = 0;
  int32_t para = 0;
  for (int32_t p = 0; p < size(); ++p) {
    if (!isParagraphSeparator(text_[static_cast<size_t>(p)])) continue;
    if (para == i) return {start, p + 1};
    ++para;
    start = p + 1;
  }
  if (para == i) return {start, size()};
  return {size(), size()};
}

// Paragraphs are changed whole, even if the range covers part of them; an empty range changes the
// one it stands in.
template <class Fn>
void Story::editParas(int32_t start, int32_t end, Fn&& fn) {
  start = clamp(start);
  end = clamp(end);
  if (end < start) std::swap(start, end);
  int32_t first = paragraphAt(start);
  // The paragraph of the last character, not the one after its separator.
  int32_t last = end > start ? paragraphAt(end - 1) : first;
  for (int32_t p = first; p <= last; ++p) fn(paras_[static_cast<size_t>(p)]);
  ++revision_;
}

void Story::setParaFeatures(int32_t start, int32_t end, const ParaFeatures& f) {
  editParas(start, end, [&](ParaFeatures& p) { p = f; });
}

void Story::addParaFeatures(int32_t start, int32_t end, const ParaFeatures& f) {
  editParas(start, end, [&](ParaFeatures& p) { p.overlay(f); });
}

bool Story::setParagraphFeatures(std::vector<ParaFeatures> paras) {
  // A list of another length is refused, as it would break the one-to-one match with the text's
  // paragraphs.
  if (paras.size() != paras_.size()) return false;
  paras_ = std::move(paras);
  ++revision_;
  return true;
}

int32_t Story::kerning(int32_t pos) const {
  if (pos < 0 || pos >= size()) return 0;
  return valueOr(charFeaturesAt(pos).kerning, 0);
}

void Story::setKerning(int32_t pos, int32_t value) {
  if (pos < 0 || pos >= size()) return;
  // Only kerning is assigned here, so the overlay leaves the character's other features alone.
  CharFeatures f;
  f.kerning = value;
  addCharFeatures(pos, pos + 1, f);
}

}  // namespace host::text

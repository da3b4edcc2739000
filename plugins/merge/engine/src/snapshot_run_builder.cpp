/*
 * Joins characters, fed in order, into runs with equal stored attributes; Finish closes the last
 * run and empties the builder for reuse.
 */
#include "merge_engine/snapshot_run_builder.h"

namespace varda {

void CSRunBuilder::AddCharacter(const CSRun& attributes, std::string_view bytes) {
  std::vector<uint8_t> attr = RunAttributeBytes(attributes);
  // The strict size limit leaves room for the NUL in the text field.
  if (haveCurrent_ && attr == currentAttributes_ &&
      current_.text.size() + bytes.size() < kRunTextSize) {
    current_.text.append(bytes);
    return;
  }
  if (haveCurrent_) runs_.push_back(std::move(current_));
  current_ = attributes;
  current_.text.assign(bytes);
  currentAttributes_ = std::move(attr);
  haveCurrent_ = true;
}

std::vector<CSRun> CSRunBuilder::Finish() {
  if (haveCurrent_) {
    // Trailing control bytes are cut from the last run alone, which is dropped if nothing remains.
    std::string& t = current_.text;
    while (!t.empty() && static_cast<unsigned char>(t.back()) < 32) t.pop_back();
    if (!t.empty()) runs_.push_back(std::move(current_));
  }
  haveCurrent_ = false;
  currentAttributes_.clear();
  current_ = CSRun{};
  return std::move(runs_);
}

}  // namespace varda

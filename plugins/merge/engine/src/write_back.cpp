/*
 * Finds the single field tag in a template text, then uses the byte lengths around it to cut the
 * field's value out of the text now present.
 */
#include "merge_engine/write_back.h"

#include <charconv>

#include "merge_engine/tag_grammar.h"

namespace varda {

std::optional<WriteBackField> WriteBackFieldOf(std::string_view t) {
  const size_t open = t.find(kTagOpen);
  if (open == std::string_view::npos) return std::nullopt;
  // A second opening marker is refused: lengths alone could not tell two values apart.
  if (t.find(kTagOpen, open + kTagOpen.size()) != std::string_view::npos) return std::nullopt;
  const size_t close = t.find(kTagClose, open + kTagOpen.size());
  if (close == std::string_view::npos) return std::nullopt;
  WriteBackField f;
  f.prefixLength = open;
  f.suffixLength = t.size() - (close + kTagClose.size());
  f.column = std::string(t.substr(open + kTagOpen.size(), close - open - kTagOpen.size()));
  return f;
}

std::optional<std::string> WriteBackValue(const WriteBackField& f, std::string_view present) {
  // At least one byte must remain for the value: with prefix 3 and suffix 2, ten bytes give the
  // five from offset 3, and five bytes give none.
  if (present.size() < f.prefixLength + f.suffixLength + 1) return std::nullopt;
  return std::string(
      present.substr(f.prefixLength, present.size() - f.suffixLength - f.prefixLength));
}

std::optional<int32_t> ParseTagID(std::string_view text) {
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be one number in range, so "12a" and an empty text are refused, as is -1.
  if (ec != std::errc() || end != text.data() + text.size() || id == -1) return std::nullopt;
  return id;
}

}  // namespace varda

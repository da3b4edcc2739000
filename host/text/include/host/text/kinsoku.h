// The application's kinsoku sets: characters that may not begin a line and
// characters that may not end one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

struct KinsokuSet {
  std::string name;
  std::u16string noStart;  // may not begin a line
  std::u16string noEnd;    // may not end a line
  std::u16string noBreak;  // may not be split between them (dashes, leaders)
  std::u16string hanging;  // may hang past the line's end (burasagari)
  bool cannotStart(char16_t c) const;
  bool cannotEnd(char16_t c) const;
  bool inseparable(char16_t a, char16_t b) const;
  bool canHang(char16_t c) const;

  // Fills `classes` from the four lists; the application's sets come with
  // it filled. Without it the lists are searched.
  void index();
  std::vector<uint8_t> classes;  // one entry per code unit of the basic plane
  bool has(char16_t c, uint8_t cls) const;
};

// "Soft" and "Hard", in this order.
const std::vector<KinsokuSet>& applicationKinsokuSets();
// The set with this name, or null (also for the empty name: no kinsoku).
const KinsokuSet* findKinsokuSet(std::string_view name);

}  // namespace host::text

/*
 * Picks the entry of a font list that comes nearest to a wanted face, going from strict tests to
 * loose ones. FindCSFont compares names first, whole and then by family and style, and falls back
 * on the three info numbers when no name fits. The result is an index into the list, or -1. Name
 * tests keep the last match and info tests take the first, so the order of the list matters.
 */
#include "merge_engine/font_match.h"

namespace varda {

namespace {

bool IsPrefix(std::string_view p, std::string_view s) {
  return s.substr(0, p.size()) == p;
}

// Two parts match when one is a prefix of the other.
bool PartsMatch(std::string_view a, std::string_view b) {
  // An empty part is a prefix of everything, so a name without a style matches any style.
  return IsPrefix(a, b) || IsPrefix(b, a);
}

// Family before the first "-", style from that "-" on.
std::string_view Family(std::string_view name) {
  return name.substr(0, name.find('-'));
}
std::string_view Style(std::string_view name) {
  const size_t dash = name.find('-');
  return dash == std::string_view::npos ? std::string_view() : name.substr(dash);
}

bool Holds(std::string_view s, std::string_view a, std::string_view b, std::string_view c) {
  return s.find(a) != std::string_view::npos || s.find(b) != std::string_view::npos ||
         s.find(c) != std::string_view::npos;
}

bool SameInfo(const FontListEntry& f, const CSFont& face) {
  return f.info[0] == face.info[0] && f.info[1] == face.info[1] && f.info[2] == face.info[2];
}

int32_t LastByFamilyAndStyle(std::string_view family, std::string_view style,
                             std::span<const FontListEntry> fonts) {
  int32_t found = -1;
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (PartsMatch(Family(fonts[i].name), family) && PartsMatch(Style(fonts[i].name), style)) {
      found = static_cast<int32_t>(i);
    }
  }
  return found;
}

}  // namespace

// The full words are tested before the short forms: "MingoMincho" gives 2, although it also
// contains "go".
int FontKind(std::string_view name) {
  if (Holds(name, "GOTHIC", "gothic", "Gothic")) return 1;
  if (Holds(name, "MINCHO", "mincho", "Mincho")) return 2;
  if (Holds(name, "GO", "go", "Go")) return 1;
  if (Holds(name, "MI", "mi", "Mi")) return 2;
  return 0;
}

int32_t FindCSFont(const CSFont& face, std::span<const FontListEntry> fonts) {
  const std::string_view name = face.name;
  int32_t found = -1;
  for (size_t i = 0; i < fonts.size(); ++i) {
    // The entry's name must begin the wanted name, not the reverse: entry "Abc-W6" matches face
    // "Abc-W6-X". A later match wins even if it is shorter.
    if (IsPrefix(fonts[i].name, name)) found = static_cast<int32_t>(i);
  }
  if (found >= 0) return found;

  const std::string_view family = Family(name);
  std::string_view style = Style(name);
  found = LastByFamilyAndStyle(family, style, fonts);
  if (found >= 0) return found;

  // "-W6-Regular" and the like: try again with the style cut after its
  // second "-".
  if (const size_t second = style.find('-', 1); second != std::string_view::npos) {
    // The second "-" is kept, so "-W6-Regular" becomes "-W6-", which matches "-W6-Bold" but not
    // "-W65".
    style = style.substr(0, second + 1);
    found = LastByFamilyAndStyle(family, style, fonts);
    if (found >= 0) return found;
  }

  const int kind = FontKind(name);
  for (size_t i = 0; i < fonts.size(); ++i) {
    // Kind 0 is compared like the others, so a face of no known kind prefers entries of none.
    if (SameInfo(fonts[i], face) && FontKind(fonts[i].name) == kind) return static_cast<int32_t>(i);
  }
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (SameInfo(fonts[i], face)) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace varda

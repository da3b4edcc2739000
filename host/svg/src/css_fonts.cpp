/*
 * Translates between CSS font declarations and installed fonts, in both directions. Reading
 * narrows the list to one family and scores its styles by weight and slant; writing derives the
 * declarations from the font's family and style name. Both judge a style name by the same two
 * tests, so what is written selects a like font when read back.
 */
#include "css_fonts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host::svg {

namespace {

// The cast matters: tolower is undefined for negative values, which bytes above 127 are where char
// is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What an installed font's style name (in lower case) says of its weight
// and slant.
bool isBoldStyle(const std::string& style) {
  // Substrings are enough, so semibold and extrabold count as bold too.
  return style.find("bold") != std::string::npos || style.find("black") != std::string::npos ||
         style.find("heavy") != std::string::npos;
}
bool isItalicStyle(const std::string& style) {
  return style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos;
}

// The first family of a font-family list, unquoted.
std::string firstFamily(const std::string& list) {
  std::string fam = list;
  // Later families in the list are not tried.
  if (size_t comma = fam.find(','); comma != std::string::npos) fam = fam.substr(0, comma);
  fam.erase(std::remove(fam.begin(), fam.end(), '\''), fam.end());
  fam.erase(std::remove(fam.begin(), fam.end(), '"'), fam.end());
  while (!fam.empty() && fam.back() == ' ') fam.pop_back();
  while (!fam.empty() && fam.front() == ' ') fam.erase(fam.begin());
  return fam;
}

bool isGenericFamily(const std::string& lowerFamily) {
  static const char* const generic[] = {"serif",   "sans-serif", "monospace", "cursive",
                                        "fantasy", "system-ui",  ""};
  return std::find(std::begin(generic), std::end(generic), lowerFamily) != std::end(generic);
}

}  // namespace

std::optional<std::string> matchFont(const text::FontList& fonts, const Declarations& style,
                                     std::string* missing) {
  const std::string* family = findDeclaration(style, "font-family");
  if (!family) return std::nullopt;
  std::string fam = firstFamily(*family);
  const std::string* weight = findDeclaration(style, "font-weight");
  const std::string* slant = findDeclaration(style, "font-style");
  // Keywords such as normal parse as 0 and so stay below 600.
  bool bold = weight && (*weight == "bold" || *weight == "bolder" ||
                         std::strtol(weight->c_str(), nullptr, 10) >= 600);
  bool italic = slant && (*slant == "italic" || *slant == "oblique");
  std::string want = lower(fam);
  int best = -1, bestScore = -1;
  for (int32_t i = 0; i < fonts.size(); ++i) {
    const text::FontInfo& f = fonts.at(i);
    if (lower(f.family) != want) continue;
    std::string st = lower(f.style);
    // Weight outranks slant and plain name together (4 against 2 + 1). For bold upright, Bold gets
    // 7, Bold Italic 4 and Regular 3.
    int score = (isBoldStyle(st) == bold ? 4 : 0) + (isItalicStyle(st) == italic ? 2 : 0) +
                (st == "regular" || st == "book" || st == "roman" || st == "bold" ? 1 : 0);
    // The first of equal scores stays. Even a score of 0 beats the initial -1, so a family that is
    // installed always yields a font.
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  if (best < 0) {
    // Keeps the spelling of the file for the message; missing must not be null here.
    if (!isGenericFamily(want)) *missing = fam;
    return std::nullopt;
  }
  return fonts.at(best).postScriptName;
}

void fontDeclarations(const text::FontList& fonts, const std::string& psName, Declarations& d) {
  int32_t i = fonts.find(psName);
  // An unknown name falls back to the default font; without one, d is left as it was.
  if (i < 0) i = fonts.defaultFont();
  if (i < 0) return;
  const text::FontInfo& f = fonts.at(i);
  d.emplace_back("font-family", "'" + f.family + "'");
  std::string st = lower(f.style);
  d.emplace_back("font-weight", isBoldStyle(st) ? "bold" : "normal");
  d.emplace_back("font-style", isItalicStyle(st) ? "italic" : "normal");
}

}  // namespace host::svg

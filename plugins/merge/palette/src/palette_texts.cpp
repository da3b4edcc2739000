/*
 * Chooses the palette's texts by language and converts them between UTF-8 and the platform
 * encoding. The language is read from the globals on each call, so a change takes effect at once.
 * MessageText loads a format from the host's string list and fills it in; the conversions use the
 * host's Unicode suite when it is usable and have a fallback when it is not.
 */
#include <cstring>

#include "palette_internal.h"
#include "varda_units/text_convert.h"
#include "varda_units/unicode_bridge.h"

bool English() {
  return g->language != 0;
}

std::string Txt(const char* english, const char* japaneseUtf8) {
  return English() ? std::string(english) : UTF8toSJIS(japaneseUtf8);
}

const char* SearchResultName() {
  // Both names are built once and kept, so the returned pointer stays valid after the call and
  // after a language change.
  static const std::string kEnglish = "Search Result";
  static const std::string kJapanese = UTF8toSJIS("検索結果");
  return English() ? kEnglish.c_str() : kJapanese.c_str();
}

bool IsRealFile(const char* name) {
  return name != nullptr && name[0] != '\0' && std::strcmp(name, kUntitled) != 0 &&
         std::strcmp(name, SearchResultName()) != 0;
}

namespace {
const AIUnicodeStringSuite* Unicode() {
  const auto* s = static_cast<const AIUnicodeStringSuite*>(sUnicodeString);
  // Null tells the callers to take their fallback: ToUtf8 returns its input unchanged, ToPlatform
  // converts to Shift-JIS.
  return s != nullptr && s->Initialize != nullptr ? s : nullptr;
}
}  // namespace

std::string ToUtf8(const std::string& platform) {
  return Unicode() != nullptr ? PlatformToUTF8(*Unicode(), platform) : platform;
}

std::string ToPlatform(const std::string& utf8) {
  return Unicode() != nullptr ? UTF8ToPlatform(*Unicode(), utf8) : UTF8toSJIS(utf8.c_str());
}

std::string LastComponent(const std::string& path) {
  if (path.empty()) return kUntitled;
  const size_t slash = path.rfind('/');
  // "data/a.csv" gives "a.csv"; a path ending in a slash gives an empty string.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MessageText(ASInt32 number, const char* argument) {
  return MessageText(number, std::vector<std::string>{argument != nullptr ? argument : ""});
}

std::string MessageText(ASInt32 number, const std::vector<std::string>& arguments) {
  char format[512] = {};
  sADMBasic->GetIndexString(g->pluginRef, kMessageList + (English() ? 1000 : 0), number, format,
                            sizeof format);
  std::string text;
  size_t next = 0;
  // Each %s takes the next argument; any other % stands as it is.
  for (const char* p = format; *p != '\0'; ++p) {
    // A %s with no argument left disappears, and surplus arguments are ignored: "%s: 5%" with "a"
    // gives "a: 5%".
    if (p[0] == '%' && p[1] == 's') {
      if (next < arguments.size()) text += arguments[next++];
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

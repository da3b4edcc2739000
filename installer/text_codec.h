// Conversions between the installer's byte texts and UTF-8 (iconv).
#pragma once

#include <string>

// Converts text from one iconv encoding to another; false when a character
// cannot be converted (out then holds what was converted).
bool ConvertText(const std::string& text, const char* to, const char* from, std::string* out);

// The encoding of the installer's texts for a language offset (0, 100, 500).
const char* LanguageEncoding(int language);

// The installer's bytes of a language as UTF-8 for display; bytes that do not
// convert become '?'.
std::string ToDisplayUtf8(const std::string& bytes, int language);

// The reverse, for texts typed by the user (a chosen folder path).
std::string FromDisplayUtf8(const std::string& utf8, int language);

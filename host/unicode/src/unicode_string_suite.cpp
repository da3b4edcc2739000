/*
 * Implements the suite table through which plug-ins create, read and destroy Unicode strings held
 * as UTF-16. Input is converted and cleaned when a string is made, so the readers can count on
 * well-formed units. Each string made by one of the two initializers belongs to the caller until
 * Destroy. Running out of memory during a conversion is caught and returned as an error code, so
 * that exception does not cross into the plug-in.
 */
#include "host/unicode_string_suite.h"

#include <cstring>
#include <new>
#include <string>

#include "host/unicode/utf.h"

struct AIUnicodeStringOpaque {
  std::u16string units;  // well-formed UTF-16
};

namespace host {
namespace {

using unicode::cleanUtf16;
using unicode::copyCp932;
using unicode::decodeCp932;
using unicode::decodeUtf8;
using unicode::encodeCp932;
using unicode::encodeUtf8;

bool KnownEncoding(AICharacterEncoding e) {
  return e == kAIPlatformCharacterEncoding || e == kAIUTF8CharacterEncoding;
}

// Finds the longest cut of at most limit bytes that splits no character, by stepping back over
// continuation bytes. For 61 E3 81 82 and limit 3 it goes from 82 to 81 to E3 and returns 1.
size_t UTF8Cut(const std::string& s, size_t limit) {
  if (limit >= s.size()) return s.size();
  size_t i = limit;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

// A byteLength of -1 means NUL-terminated text. Null text is accepted only with length 0, which
// makes an empty string; null with -1 is refused here, so strlen never sees it.
ASErr Initialize(AIUnicodeStringRef* str, const char* text, ASInt32 byteLength,
                 AICharacterEncoding encoding) {
  if (str == nullptr) return kSPBadParameterError;
  *str = nullptr;
  if (!KnownEncoding(encoding) || (text == nullptr && byteLength != 0) || byteLength < -1) {
    return kSPBadParameterError;
  }
  try {
    const size_t n = byteLength == -1 ? std::strlen(text) : static_cast<size_t>(byteLength);
    const std::string_view view(text == nullptr ? "" : text, n);
    auto* s = new AIUnicodeStringOpaque;
    s->units = encoding == kAIUTF8CharacterEncoding ? decodeUtf8(view) : decodeCp932(view);
    *str = s;
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kSPOutOfMemoryError;
  }
}

ASErr InitializeUTF16(AIUnicodeStringRef* str, const ASUnicode* units, ASInt32 unitCount) {
  if (str == nullptr) return kSPBadParameterError;
  *str = nullptr;
  // The same length rules as in Initialize, counted in units: -1 asks for a terminating zero, and
  // null goes only with 0.
  if ((units == nullptr && unitCount != 0) || unitCount < -1) return kSPBadParameterError;
  try {
    size_t n = 0;
    if (unitCount == -1) {
      while (units[n] != 0) ++n;
    } else {
      n = static_cast<size_t>(unitCount);
    }
    std::u16string raw(n, u'\0');
    for (size_t i = 0; i < n; ++i) raw[i] = static_cast<char16_t>(units[i]);
    auto* s = new AIUnicodeStringOpaque;
    // Lone surrogates from the caller are replaced here, which keeps the stored units well-formed.
    s->units = cleanUtf16(raw);
    *str = s;
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kSPOutOfMemoryError;
  }
}

ASErr Destroy(AIUnicodeStringRef str) {
  delete str;
  return kNoErr;
}

ASInt32 UTF16Length(AIUnicodeStringRef str) {
  if (str == nullptr) return 0;
  // The size is capped because ASInt32 cannot hold more.
  return str->units.size() > INT32_MAX ? INT32_MAX : static_cast<ASInt32>(str->units.size());
}

// Length receives the full size in bytes without the NUL, even when the buffer gets less. A call
// with a null buffer and capacity 0 therefore just asks for the size, and the text needs a
// capacity one larger.
ASErr GetAs(AIUnicodeStringRef str, AICharacterEncoding encoding, char* buffer, ASInt32 capacity,
            ASInt32* length) {
  if (str == nullptr || !KnownEncoding(encoding) || capacity < 0 ||
      (buffer == nullptr && capacity > 0)) {
    return kSPBadParameterError;
  }
  try {
    // Characters without a platform form are left out, not an error: the
    // plug-ins take this as their own UTF-8 to Shift-JIS conversion, which
    // leaves them out, and compare the text read back when they must know.
    const std::string bytes = encoding == kAIUTF8CharacterEncoding
                                  ? encodeUtf8(str->units)
                                  : encodeCp932(str->units, unicode::Unmapped::kLeaveOut).bytes;
    if (bytes.size() > INT32_MAX) return kSPBadParameterError;
    if (length != nullptr) *length = static_cast<ASInt32>(bytes.size());
    if (capacity > 0) {
      const size_t size = static_cast<size_t>(capacity);
      if (encoding == kAIUTF8CharacterEncoding) {
        // One byte is kept back for the NUL. With capacity 3 a three-byte character does not fit,
        // and the result is an empty string.
        const size_t n = UTF8Cut(bytes, size - 1);
        std::memcpy(buffer, bytes.data(), n);
        buffer[n] = '\0';
      } else {
        // copyCp932 does its own cutting at a whole character and adds the NUL, so it gets the
        // full size.
        copyCp932(bytes, buffer, size);
      }
    }
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kSPOutOfMemoryError;
  }
}

// Works like GetAs but counts in UTF-16 units: length is the whole string's, while the copy is cut
// to capacity and ends in a zero unit.
ASErr GetUTF16(AIUnicodeStringRef str, ASUnicode* buffer, ASInt32 capacity, ASInt32* length) {
  if (str == nullptr || capacity < 0 || (buffer == nullptr && capacity > 0)) {
    return kSPBadParameterError;
  }
  const std::u16string& u = str->units;
  if (length != nullptr) *length = UTF16Length(str);
  if (capacity > 0) {
    // One unit is reserved for the terminator. For D83D DE00 and capacity 2, n starts at 1, the
    // pair check lowers it to 0, and only the terminator is written.
    size_t n =
        u.size() < static_cast<size_t>(capacity) - 1 ? u.size() : static_cast<size_t>(capacity) - 1;
    // Never half a surrogate pair.
    if (n > 0 && n < u.size() && u[n - 1] >= 0xD800 && u[n - 1] <= 0xDBFF) --n;
    for (size_t i = 0; i < n; ++i) buffer[i] = u[i];
    buffer[n] = 0;
  }
  return kNoErr;
}

constexpr AIUnicodeStringSuite kSuite = {
    .Initialize = Initialize,
    .InitializeUTF16 = InitializeUTF16,
    .Destroy = Destroy,
    .UTF16Length = UTF16Length,
    .GetAs = GetAs,
    .GetUTF16 = GetUTF16,
};

}  // namespace

const AIUnicodeStringSuite& UnicodeStringSuite() {
  return kSuite;
}

// The entry carries a pointer to the table, not a copy; kSuite has static storage, so the pointer
// stays valid while the program runs.
SuiteEntry unicodeStringSuiteEntry() {
  return SuiteEntry{kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kSuite};
}

}  // namespace host

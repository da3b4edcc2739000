/*
 * Converts text between the host's platform encoding and UTF-8, and counts UTF-16 units, by way of
 * a temporary host string. Each call makes its own string from the bytes, reads it back in the
 * wanted encoding and destroys it on return. The conversions give an empty string on failure, so a
 * caller cannot tell that from empty input.
 */
#include "varda_units/unicode_bridge.h"

#include <climits>

namespace {

// Owns one host string for the length of a call.
class HostString {
 public:
  HostString(const AIUnicodeStringSuite& suite, std::string_view text, AICharacterEncoding encoding)
      : suite_(suite) {
    // The size test comes first because the host takes a 32-bit length. A null str_ marks failure
    // for the other methods.
    if (text.size() > INT32_MAX ||
        suite_.Initialize(&str_, text.data(), static_cast<ASInt32>(text.size()), encoding) !=
            kNoErr) {
      str_ = nullptr;
    }
  }
  ~HostString() {
    if (str_ != nullptr) suite_.Destroy(str_);
  }
  HostString(const HostString&) = delete;
  HostString& operator=(const HostString&) = delete;

  AIUnicodeStringRef get() const { return str_; }

  std::string As(AICharacterEncoding encoding) const {
    if (str_ == nullptr) return {};
    ASInt32 length = 0;
    // The first call only asks for the length; INT32_MAX is refused because length + 1 would
    // overflow below.
    if (suite_.GetAs(str_, encoding, nullptr, 0, &length) != kNoErr || length <= 0 ||
        length == INT32_MAX) {
      return {};
    }
    std::string out(static_cast<size_t>(length) + 1, '\0');
    ASInt32 got = 0;
    if (suite_.GetAs(str_, encoding, out.data(), length + 1, &got) != kNoErr) return {};
    out.resize(static_cast<size_t>(got < length ? got : length));
    return out;
  }

 private:
  const AIUnicodeStringSuite& suite_;
  AIUnicodeStringRef str_ = nullptr;
};

}  // namespace

std::string PlatformToUTF8(const AIUnicodeStringSuite& suite, std::string_view text) {
  if (text.empty()) return {};
  return HostString(suite, text, kAIPlatformCharacterEncoding).As(kAIUTF8CharacterEncoding);
}

std::string UTF8ToPlatform(const AIUnicodeStringSuite& suite, std::string_view text) {
  if (text.empty()) return {};
  return HostString(suite, text, kAIUTF8CharacterEncoding).As(kAIPlatformCharacterEncoding);
}

int32_t UTF8LengthInUTF16(const AIUnicodeStringSuite& suite, std::string_view text) {
  if (text.empty()) return 0;
  const HostString str(suite, text, kAIUTF8CharacterEncoding);
  // -1 means the host refused the text, as distinct from 0 for empty text.
  if (str.get() == nullptr) return -1;
  return suite.UTF16Length(str.get());
}

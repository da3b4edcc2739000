// The frame's text through the AI Text Frame Suite and the text range, the
// host's Unicode strings for conversions, and the art helpers.
#include <string>
#include <vector>

#include "suite_access.h"

namespace compose {

namespace {

// The frame's range (whole story for a frame of its own).
ASErr FrameRange(AIArtHandle frame, HeldRange& range) {
  // Both suites are checked here, so callers may use sATETextRange without a check of their own
  // once this returns kNoErr.
  if (sTextFrame == nullptr || sATETextRange == nullptr) return kSPBadParameterError;
  return sTextFrame->GetATETextRange(frame, range.out());
}

std::u16string FromHostString(AIUnicodeStringRef s) {
  std::u16string out;
  ASInt32 length = 0;
  // With a null buffer the call only reports the length; a failure and an empty string both end as
  // an empty result.
  if (sUnicodeString->GetUTF16(s, nullptr, 0, &length) != kNoErr || length <= 0) return out;
  std::vector<ASUnicode> units(static_cast<size_t>(length) + 1);
  if (sUnicodeString->GetUTF16(s, units.data(), length + 1, &length) == kNoErr)
    out.assign(units.begin(), units.begin() + length);
  return out;
}

std::u16string ToUTF16(std::string_view text, AICharacterEncoding encoding) {
  if (sUnicodeString == nullptr || text.empty()) return {};
  AIUnicodeStringRef s = nullptr;
  // From here the host string is ours: it must be destroyed, but only after FromHostString has
  // copied its units out.
  if (sUnicodeString->Initialize(&s, text.data(), static_cast<ASInt32>(text.size()), encoding) !=
      kNoErr)
    return {};
  std::u16string out = FromHostString(s);
  sUnicodeString->Destroy(s);
  return out;
}

}  // namespace

// Empty for a failure as well as for a frame without text. InsertUTF16 and RemoveRange count their
// positions in the units of this string.
std::u16string SuiteFrameText::ReadUTF16() {
  HeldRange range = NewHeldRange();
  if (FrameRange(frame_, range) != kNoErr) return {};
  ASInt32 size = 0;
  sATETextRange->GetSize(range.get(), &size);
  if (size <= 0) return {};
  std::vector<ASUnicode> units(static_cast<size_t>(size) + 1);
  ASInt32 count = 0;
  if (sATETextRange->GetContents_AsUnicode(range.get(), units.data(), size + 1, &count) != kNoErr)
    return {};
  return std::u16string(units.begin(), units.begin() + count);
}

std::string SuiteFrameText::ToPlatform(std::u16string_view text) {
  return UTF16ToPlatform(text);
}

// The value goes in before the tag's first character, so that it takes the
// tag's style (a bold tag gives a bold value) rather than the text before it.
ASErr SuiteFrameText::InsertUTF16(int32_t position, const std::u16string& text) {
  HeldRange range = NewHeldRange();
  ASErr error = FrameRange(frame_, range);
  // The range is fetched first, so an empty text still reports a missing suite or a bad frame;
  // otherwise it succeeds without a change.
  if (error != kNoErr || text.empty()) return error;
  ASInt32 start = 0, size = 0;
  sATETextRange->GetStart(range.get(), &start);
  sATETextRange->GetSize(range.get(), &size);
  const auto* units = reinterpret_cast<const ASUnicode*>(text.data());
  const auto length = static_cast<ASInt32>(text.size());
  // Positions count from the frame's start, while SetRange gets them offset by the range's own
  // start. With start 10 and size 5, position 2 selects 12 to 13 and inserts before that
  // character.
  if (position < size) {
    error = sATETextRange->SetRange(range.get(), start + position, start + position + 1);
    if (error == kNoErr) error = sATETextRange->InsertBefore_AsUnicode(range.get(), units, length);
    return error;
  }
  // At the end there is no character to insert before: position 5 of the same frame gives the
  // empty range 15 to 15. An empty frame comes here too.
  error = sATETextRange->SetRange(range.get(), start + position, start + position);
  if (error == kNoErr) error = sATETextRange->InsertAfter_AsUnicode(range.get(), units, length);
  return error;
}

// The end is exclusive: with a base of 10, start 2 and end 5 remove the three units from 12 up to
// 15. The first error skips the remaining steps and is returned.
ASErr SuiteFrameText::RemoveRange(int32_t start, int32_t end) {
  HeldRange range = NewHeldRange();
  ASErr error = FrameRange(frame_, range);
  ASInt32 base = 0;
  if (error == kNoErr) sATETextRange->GetStart(range.get(), &base);
  if (error == kNoErr) error = sATETextRange->SetRange(range.get(), base + start, base + end);
  if (error == kNoErr) error = sATETextRange->Remove(range.get());
  return error;
}

// Any failure reads as kUnknownArt, which ReturnToCSVFile passes over as neither group nor text
// frame.
ASInt16 ArtType(AIArtHandle art) {
  ASInt16 type = kUnknownArt;
  if (sArt == nullptr || art == nullptr || sArt->GetArtType(art, &type) != kNoErr)
    return kUnknownArt;
  return type;
}

AIRealRect ArtBounds(AIArtHandle art) {
  AIRealRect r{};
  if (sArt != nullptr) sArt->GetArtBounds(art, &r);
  return r;
}

std::string FramePlatformText(AIArtHandle frame) {
  HeldRange range = NewHeldRange();
  if (FrameRange(frame, range) != kNoErr) return {};
  // Counted in UTF-16 units, so 3 units get a buffer of 7 bytes below.
  ASInt32 size = 0;
  sATETextRange->GetSize(range.get(), &size);
  if (size <= 0) return {};
  // A UTF-16 unit is at most two bytes of CP932.
  std::vector<char> bytes(static_cast<size_t>(size) * 2 + 1);
  ASInt32 count = 0;
  if (sATETextRange->GetContents_AsChar(range.get(), bytes.data(),
                                        static_cast<ASInt32>(bytes.size()), &count) != kNoErr)
    return {};
  return std::string(bytes.data(), static_cast<size_t>(count));
}

std::u16string PlatformToUTF16(std::string_view platform) {
  return ToUTF16(platform, kAIPlatformCharacterEncoding);
}

std::u16string UTF8ToUTF16(std::string_view utf8) {
  return ToUTF16(utf8, kAIUTF8CharacterEncoding);
}

namespace {

std::string FromUTF16(std::u16string_view text, AICharacterEncoding encoding) {
  // Failures return empty too. In ReturnToCSVFile's round trip, that makes the sizes differ for a
  // non-empty text, so the edit is not taken back.
  if (sUnicodeString == nullptr || text.empty()) return {};
  AIUnicodeStringRef s = nullptr;
  if (sUnicodeString->InitializeUTF16(&s, reinterpret_cast<const ASUnicode*>(text.data()),
                                      static_cast<ASInt32>(text.size())) != kNoErr)
    return {};
  std::string out;
  ASInt32 length = 0;
  if (sUnicodeString->GetAs(s, encoding, nullptr, 0, &length) == kNoErr && length > 0) {
    std::vector<char> bytes(static_cast<size_t>(length) + 1);
    if (sUnicodeString->GetAs(s, encoding, bytes.data(), length + 1, &length) == kNoErr)
      out.assign(bytes.data(), static_cast<size_t>(length));
  }
  // Reached whether or not the conversion worked, so the host string is released on both paths.
  sUnicodeString->Destroy(s);
  return out;
}

}  // namespace

std::string UTF16ToPlatform(std::u16string_view text) {
  return FromUTF16(text, kAIPlatformCharacterEncoding);
}

std::string UTF16ToUTF8(std::u16string_view text) {
  return FromUTF16(text, kAIUTF8CharacterEncoding);
}

// Without the document suite this does nothing; the document is synchronised before it is redrawn.
void SyncText() {
  if (sDocument != nullptr) {
    sDocument->SyncDocument();
    sDocument->RedrawDocument();
  }
}

}  // namespace compose

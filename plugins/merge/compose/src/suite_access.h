// The host's suites as the engine's interfaces, and the small art helpers the
// composition walk shares.
#pragma once

#include <string>
#include <vector>

#include "frame/suites.h"
#include "merge_engine/art_tags.h"
#include "merge_engine/field_pass.h"
#include "merge_engine/snapshot_record.h"

namespace compose {

// String tags over the AI Tag Suite.
class SuiteArtTags final : public varda::ArtTags {
 public:
  ASErr GetStringTag(AIArtHandle art, const char* name, std::string& value) override;
  ASErr SetStringTag(AIArtHandle art, const char* name, std::string_view value) override;
  ASErr RemoveTag(AIArtHandle art, const char* name) override;
};
SuiteArtTags& Tags();

// A text frame's text over the AI Text Frame Suite and the text range.
class SuiteFrameText final : public varda::FrameTextEditor {
 public:
  explicit SuiteFrameText(AIArtHandle frame) : frame_(frame) {}
  std::u16string ReadUTF16() override;
  std::string ToPlatform(std::u16string_view text) override;
  ASErr InsertUTF16(int32_t position, const std::u16string& text) override;
  ASErr RemoveRange(int32_t start, int32_t end) override;

 private:
  AIArtHandle frame_;
};

// A Ref released when it goes out of scope.
template <typename Ref, typename Suite>
class Held {
 public:
  Held(const Suite* suite) : suite_(suite) {}
  ~Held() {
    if (ref_ != nullptr && suite_ != nullptr) suite_->Release(ref_);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Ref* out() { return &ref_; }
  Ref get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  const Suite* suite_;
  Ref ref_ = nullptr;
};
using HeldRange = Held<TextRangeRef, TextRangeSuite>;
inline HeldRange NewHeldRange() {
  return HeldRange(sATETextRange);
}

ASInt16 ArtType(AIArtHandle art);
AIRealRect ArtBounds(AIArtHandle art);
// The frame's whole text in the platform encoding.
std::string FramePlatformText(AIArtHandle frame);
std::u16string PlatformToUTF16(std::string_view platform);
std::u16string UTF8ToUTF16(std::string_view utf8);
std::string UTF16ToPlatform(std::u16string_view text);
std::string UTF16ToUTF8(std::u16string_view text);
// Brings the document's text up to date after a change.
void SyncText();

// The snapshot of a frame (capture) and its restore.
ASErr PostCSText(AIArtHandle frame, varda::CSTextRecord& record);
ASErr PostArtTextProcess(AIArtHandle frame, varda::CSTextRecord& record);
// texts: the runs' texts in Unicode, in place of their platform text.
ASErr SetCSText(const varda::CSTextRecord& record, AIArtHandle frame,
                const std::vector<std::u16string>* texts = nullptr);

}  // namespace compose

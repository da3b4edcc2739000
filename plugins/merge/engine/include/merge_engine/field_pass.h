// The field-tag passes over one text frame: each pass finds the first tag,
// puts the record's value after it and removes the tag, until no tag is left.
// The text engine is reached through FrameTextEditor, so that the passes run
// on the host's text suites in the plug-in and on a string in tests.
//
// Tags are found in the frame's UTF-16 text, where the text engine's
// positions are counted: counting characters of the platform-encoded text
// instead goes wrong as soon as the frame holds a character that has no
// Shift-JIS form (it vanishes from that text) or a surrogate pair.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "varda_sdk/types.h"

namespace varda {

class FrameTextEditor {
 public:
  virtual ~FrameTextEditor() = default;
  // The whole text of the frame as the text engine holds it.
  virtual std::u16string ReadUTF16() = 0;
  // UTF-16 in the platform encoding (the host's Unicode strings); characters
  // without a form are left out.
  virtual std::string ToPlatform(std::u16string_view text) = 0;
  // Inserts text at a position (UTF-16 units); the host's error, 0 on success.
  virtual ASErr InsertUTF16(int32_t position, const std::u16string& text) = 0;
  // Removes the units from start up to end; the host's error.
  virtual ASErr RemoveRange(int32_t start, int32_t end) = 0;
};

enum class PassResult { Stop, Done, Again };

struct FieldPassContext {
  // The record's value of a column (name in the platform encoding, value in
  // UTF-8 with its entities still encoded), none when the column does not
  // exist. Null: no record, every tag is removed without a value.
  std::function<std::optional<std::string>(std::string_view column)> value;
  // Called once, before the first change of the frame in this composition,
  // with the frame's text in the platform encoding: the caller stores the
  // snapshot, "QVTagData" and "QVTagID". An error it returns ends the passes.
  std::function<ASErr(const std::string& templateText)> beforeFirstChange;
  // Brings the document's text up to date after each replacement.
  std::function<void()> refresh;
};

// One pass. Done when no tag is left; Again after a tag was replaced; Stop
// when the host failed or the pass left the text as it was (a value holding
// its own tag), so that the passes always end.
PassResult FieldTagPass(FrameTextEditor& frame, const FieldPassContext& context, bool& changed);

// Passes until one ends with Done or Stop; returns the last result.
PassResult ReplaceFieldTags(FrameTextEditor& frame, const FieldPassContext& context, bool& changed);

}  // namespace varda

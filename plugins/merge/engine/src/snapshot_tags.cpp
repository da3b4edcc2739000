/*
 * Keeps a text record as a hex string in a tag on an art object, restores it from there, and maps
 * the run texts of a record onto a Unicode string.
 */
#include "merge_engine/snapshot_tags.h"

#include <string>

namespace varda {

ASErr StoreSnapshot(ArtTags& tags, AIArtHandle target, const CSTextRecord& record) {
  return tags.SetStringTag(target, kQVTag, EncodeSnapshot(record));
}

ASErr RevertTextFrame(ArtTags& tags, AIArtHandle frame, const SetCSTextProc& setCSText) {
  std::string hex;
  if (const ASErr err = tags.GetStringTag(frame, kQVTag, hex); err != kNoErr) return err;
  CSTextRecord record;
  if (DecodeSnapshot(hex, record) != SnapshotStatus::Ok) return kCorruptSnapshotErr;
  // Decoding comes first, so a corrupt tag stays on the frame. The tag is removed even when
  // setCSText is empty.
  tags.RemoveTag(frame, kQVTag);
  if (setCSText) setCSText(record);
  return kNoErr;
}

// Walks both texts in step. Unicode left over after the last run is accepted, but running out
// early or meeting a mismatch gives nullopt.
std::optional<std::vector<std::u16string>> RunTextsFromUnicode(
    const CSTextRecord& record, std::u16string_view unicode,
    const std::function<std::string(std::u16string_view)>& toPlatform) {
  std::vector<std::u16string> texts;
  size_t at = 0;
  for (const CSRun& run : record.runs) {
    std::u16string text;
    for (size_t b = 0; b < run.text.size();) {
      // One platform character (a Shift-JIS lead byte takes the next) for one
      // character of the Unicode text.
      const auto lead = static_cast<unsigned char>(run.text[b]);
      const size_t width =
          ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
      const std::string_view platform = std::string_view(run.text).substr(b, width);
      b += width;
      if (at >= unicode.size()) return std::nullopt;
      // A surrogate pair counts as one character of two units; an unpaired surrogate is taken
      // alone.
      size_t units = 1;
      if (unicode[at] >= 0xD800 && unicode[at] <= 0xDBFF && at + 1 < unicode.size() &&
          unicode[at + 1] >= 0xDC00 && unicode[at + 1] <= 0xDFFF)
        units = 2;
      const std::u16string_view c = unicode.substr(at, units);
      at += units;
      // A character without a platform form was captured as "?" (the
      // conversion may drop it or give "?" itself).
      const std::string converted = toPlatform(c);
      if (converted != platform && !(platform == "?" && (converted.empty() || converted == "?")))
        return std::nullopt;
      text += c;
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace varda

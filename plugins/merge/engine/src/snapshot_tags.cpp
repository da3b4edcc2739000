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
  tags.RemoveTag(frame, kQVTag);
  if (setCSText) setCSText(record);
  return kNoErr;
}

}  // namespace varda

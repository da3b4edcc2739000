// The snapshot kept in a composed frame's "QVTag": stored when composition
// first changes the frame, read back by revert.
#pragma once

#include <functional>

#include "merge_engine/art_tags.h"
#include "merge_engine/snapshot_record.h"

namespace varda {

// The error revert returns for a snapshot that cannot be read: the frame and
// its tags are left as they are.
constexpr ASErr kCorruptSnapshotErr = VARDA_FOURCC('Q', 'V', 's', 'n');

// Stores the record (header and runs, hexadecimal) as target's "QVTag".
ASErr StoreSnapshot(ArtTags& tags, AIArtHandle target, const CSTextRecord& record);

// The restore of a frame from its record (SetCSText, over the text suites).
using SetCSTextProc = std::function<ASErr(const CSTextRecord& record)>;

// Reads and decodes the frame's "QVTag", removes it and restores the frame
// with setCSText; 0 when restored (a failure of the restore itself ends it
// quietly, as far as it got). Without a "QVTag": the host's error, nothing
// done. A snapshot that does not decode: kCorruptSnapshotErr, nothing done.
ASErr RevertTextFrame(ArtTags& tags, AIArtHandle frame, const SetCSTextProc& setCSText);

}  // namespace varda

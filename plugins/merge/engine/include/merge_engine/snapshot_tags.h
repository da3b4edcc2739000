// The snapshot kept in a composed frame's "QVTag": stored when composition
// first changes the frame, read back by revert.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "merge_engine/art_tags.h"
#include "merge_engine/snapshot_record.h"

namespace varda {

// The error revert returns for a snapshot that cannot be read: the frame and
// its tags are left as they are.
constexpr ASErr kCorruptSnapshotErr = VARDA_FOURCC('Q', 'V', 's', 'n');

// Stores the record (header and runs, hexadecimal) as target's "QVTag".
ASErr StoreSnapshot(ArtTags& tags, AIArtHandle target, const CSTextRecord& record);

// The frame's text in Unicode (UTF-8), kept beside the snapshot when the
// record's platform-encoded runs cannot hold it (é, €, ☎ have no Shift-JIS
// form): revert takes the runs' characters from it.
inline constexpr const char* kQVTagUnicode = "QVTagUnicode";

// The runs' texts taken from unicode: each run as many characters (code
// points) as its platform text holds, each the same once converted to the
// platform encoding (toPlatform), where the run's "?" stands for any
// character without a platform form. None when they do not match, as for a
// Unicode text left from another snapshot.
std::optional<std::vector<std::u16string>> RunTextsFromUnicode(
    const CSTextRecord& record, std::u16string_view unicode,
    const std::function<std::string(std::u16string_view)>& toPlatform);

// The restore of a frame from its record (SetCSText, over the text suites).
using SetCSTextProc = std::function<ASErr(const CSTextRecord& record)>;

// Reads and decodes the frame's "QVTag", removes it and restores the frame
// with setCSText; 0 when restored (a failure of the restore itself ends it
// quietly, as far as it got). Without a "QVTag": the host's error, nothing
// done. A snapshot that does not decode: kCorruptSnapshotErr, nothing done.
ASErr RevertTextFrame(ArtTags& tags, AIArtHandle frame, const SetCSTextProc& setCSText);

}  // namespace varda

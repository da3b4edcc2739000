// Composition of one record into template art, over the host's suites: the
// entry the palette and pagination call, and the operations around it.
#pragma once

#include <string>

#include "merge_engine/csv_list.h"
#include "merge_engine/image_tag.h"
#include "merge_engine/snapshot_color.h"
#include "varda_sdk/types.h"

// What composition reads from the plug-in around it. The module defines
// ComposeSettingsNow() from its globals (preferences and the loaded list).
struct ComposeSettings {
  const varda::CCSVList* list = nullptr;      // the loaded data file; null: none
  bool textOnly = false;                      // "textOnly": image and code tags left alone
  bool overflowProcess = false;               // "overflowProcess": narrow overflowing text
  varda::CustomColorTable* colors = nullptr;  // custom colours met since start
};
ComposeSettings ComposeSettingsNow();

// Composes record (index: its index in the data file, written into "QVTagID")
// into art and everything below it. record may be null (tags removed, images
// and codes left alone).
void VARDAKumihan(AIArtHandle art, ASInt32 index, varda::AIQVEditCSVRecord* record);

// Stores frame's snapshot as the "QVTag" of target (of frame when target is
// null).
ASErr DoAddTag(AIArtHandle frame, AIArtHandle target);

// A hidden closed path from tag's bounds directly above art, keeping
// EncodeTag(tag) as its "QVTag"; art is disposed of. The new art or null.
AIArtHandle CreateTextFrame(AIArtHandle art, const varda::stImageTag& tag);

// Restores a composed frame from its snapshot: 0 when restored; the host's
// error for a frame without "QVTag", kCorruptSnapshotErr for one that does
// not decode (nothing done in either case).
ASErr RevertTextFrame(AIArtHandle frame);

// Write-back of edited composed frames into list: the whole document, or
// below one art object (always false, so a group's walk covers every child).
// Each record index changed is passed to changed when it is set.
void DoReturnToCSVFile(varda::CCSVList& list, void (*changed)(ASInt32 index) = nullptr);
bool ReturnToCSVFile(AIArtHandle art, varda::CCSVList& list, void (*changed)(ASInt32 index));

// Narrows a one-line frame's characters so that its text fits its width.
void DoOverFlow(AIArtHandle frame);

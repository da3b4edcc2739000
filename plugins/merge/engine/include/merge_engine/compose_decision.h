// What composition does with one piece of art, decided from its text or its
// stored tag and the record, before anything is asked of the host. The
// composition walk (the plug-in, over the host's suites) carries out the step.
#pragma once

#include <string>
#include <string_view>

#include "merge_engine/csv_list.h"
#include "merge_engine/image_tag.h"
#include "varda_sdk/types.h"

namespace varda {

enum class ComposeStep {
  Leave,           // nothing to do: the art stays as it is
  WalkChildren,    // a group: compose each child
  PlaceImage,      // place imagePath fitted into tag.bounds, keep tag on it
  Placeholder,     // replace the art by a hidden placeholder keeping tag
  ComposeBarcode,  // have the code drawn from barcodeParams, keep tag on it
  ComposeFields,   // replace the frame's field tags
};

struct ComposeDecision {
  ComposeStep step = ComposeStep::Leave;
  std::string imagePath;      // PlaceImage: full path, UTF-8
  std::string barcodeParams;  // ComposeBarcode: the bytes after "<!--varda:barcode"
  stImageTag tag;             // what the new art keeps in its "QVTag"
  bool removeOwnTag = false;  // remove the art's "QVTag" first
};

struct ComposeInputs {
  bool textOnly = false;  // the "textOnly" preference
  const CCSVList* list = nullptr;
  const AIQVEditCSVRecord* record = nullptr;  // none: the record is absent
  std::string dataFolder;                     // where relative image paths start (UTF-8)
};

// A text frame, from its platform-encoded text and its bounds.
ComposeDecision DecideTextFrame(std::string_view text, const AIRealRect& bounds,
                                const ComposeInputs& in);

// Path or placed art (a placeholder, an image or a barcode of an earlier
// composition) that carries tag in its "QVTag".
ComposeDecision DecideTaggedArt(const stImageTag& tag, const ComposeInputs& in);

// A group; tag is its decoded "QVTag", or null when it has none.
ComposeDecision DecideGroup(const stImageTag* tag, const ComposeInputs& in);

}  // namespace varda

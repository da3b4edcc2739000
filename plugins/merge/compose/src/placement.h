// Images and codes put in the place of the art that held their tag.
#pragma once

#include <string>
#include <string_view>

#include "merge_engine/csv_list.h"
#include "merge_engine/image_tag.h"
#include "varda_sdk/types.h"

namespace compose {

// A new placed art for the file at path (UTF-8), placed without dialog, or
// null.
AIArtHandle PlaceImage(const std::string& path);
// The image fitted into bounds and put in art's place (art disposed of), or,
// when the file cannot be placed, a hidden placeholder keeping the tag.
AIArtHandle DoPlaceImage(AIArtHandle art, const std::string& path, std::string_view tagText,
                         bool& changed, const AIRealRect& bounds);
// A code from the bytes after "<!--varda:barcode": the new art in art's place
// (art disposed of), or null with art left in place when nothing was made.
AIArtHandle ComposeBarcode(AIArtHandle art, std::string_view parameters,
                           const varda::CCSVList* list, const varda::AIQVEditCSVRecord* record,
                           std::string_view tagText, bool& changed, AIRealRect& bounds);

}  // namespace compose

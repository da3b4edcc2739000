// The record's side of composition and write-back: values looked up by column
// title, entities decoded, and an edited frame's text taken back into the list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "merge_engine/csv_list.h"
#include "merge_engine/tag_grammar.h"

namespace varda {

// The record's value of the column titled column (UTF-8, entities decoded as
// ConvertXMLCtrl does), or none when there is no such column or no record.
std::optional<std::string> RecordValue(const CCSVList& list, const AIQVEditCSVRecord* record,
                                       std::string_view column);

// The same as a lookup for ResolveBarcodeData.
ColumnValueLookup RecordValueLookup(const CCSVList& list, const AIQVEditCSVRecord* record);

// The folder that relative image paths start from: the data file's folder.
std::string DataFolderOf(const std::string& dataFilePath);

// Write-back of one composed frame, from its "QVTagData" (templateText), its
// present text and its "QVTagID": the record index whose value was changed,
// or none when the frame is skipped (more than one tag, no such column, an
// empty old value, an emptied field, the text composition put there (the
// value with its entities decoded), or a template
// of kTemplateTextMax bytes, which may have been cut when it was kept). The
// present text must be the frame's whole text.
// Composition keeps at most this many bytes of a frame's text as "QVTagData".
constexpr size_t kTemplateTextMax = 2047;

std::optional<int32_t> WriteBackToList(CCSVList& list, std::string_view templateText,
                                       std::string_view presentText, std::string_view tagID);

}  // namespace varda

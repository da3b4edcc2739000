// The two searches: records of the loaded file, and CSV files of the listed
// folders by name or by content. Both compare under the three search options
// of CStrFindParam (case, width, whole words), on text in display form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "merge_engine/csv_list.h"
#include "merge_folders/file_tree.h"

namespace varda {

struct FindOptions {
  int16_t caseFlag = 0;   // flCnvCase: non-zero makes letter case count
  int16_t widthFlag = 0;  // flCnvKanji: non-zero tells full-width from half-width
  int16_t wordFlag = 0;   // flCnvWord: whole words only
};

// Positions of the field pop-up of the file search: 0 any field, 1 the
// separator, then one a column.
constexpr int32_t kFindAnyField = 0;
constexpr int32_t kFindFirstColumn = 2;

// Kinds of the folder search pop-up: file name, separator, CSV data.
constexpr int16_t kFindFileName = 0;
constexpr int16_t kFindCsvData = 2;

bool TextMatches(const char* subject, const char* text, const FindOptions& options);

// Marks the records whose field of choice (any field with kFindAnyField)
// holds text: every tested record's found flag is cleared and set again on a
// match. withinResult tests only records marked before, so the marks narrow.
// An empty text changes no mark.
void MarkRecords(CCSVList& list, int32_t choice, const char* text, const FindOptions& options,
                 bool withinResult);

// A file's content in the platform encoding (the host's data-file layer
// converts a UTF-8 file); none when it cannot give it, and the bytes are then
// read as they are.
using ContentReader = std::function<std::optional<std::string>(const std::string& path)>;

// Whether a file node matches: its name (kind 0) or its whole content (any
// other kind; an unreadable file does not match).
bool CompNode(const CFileTree& node, int16_t kind, const char* text, const FindOptions& options,
              const ContentReader& read = {});

// Walks the tree from first, depth first, files only, and appends a new file
// node (no parent) to the result chain for every match. False when a node
// could not be made: the walk stopped there.
bool FindNode(const CFileTree* first, int16_t kind, const char* text, const FindOptions& options,
              CFileTree*& result, const ContentReader& read = {});

// Keeps the result nodes that match again, frees the others.
void NarrowResult(CFileTree*& result, int16_t kind, const char* text, const FindOptions& options,
                  const ContentReader& read = {});

}  // namespace varda

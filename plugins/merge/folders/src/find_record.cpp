/*
 * Searches record fields, file names and file contents for a text. MarkRecords sets the found flag
 * on the records of a loaded list, while FindNode collects matching files of a tree as a separate
 * chain of new nodes and NarrowResult later thins out such a chain. Both file searches decide
 * through CompNode, and all matching ends in TextMatches.
 */
#include "merge_folders/find_record.h"

#include <new>
#include <string>

#include "merge_folders/cfile.h"
#include "varda_units/search_param.h"
#include "varda_units/text_convert.h"

namespace varda {

// CStrFindParam gives a position, so a match at 0 counts too.
bool TextMatches(const char* subject, const char* text, const FindOptions& options) {
  return CStrFindParam(subject, text, options.caseFlag, options.widthFlag, options.wordFlag) >= 0;
}

// An empty text returns early and leaves the existing marks alone.
void MarkRecords(CCSVList& list, int32_t choice, const char* text, const FindOptions& options,
                 bool withinResult) {
  if (text == nullptr || *text == '\0') return;
  const int32_t columns = list.GetColumns();
  const int32_t column = choice - kFindFirstColumn;
  for (AIQVEditCSVRecord* r = list.First(); r != nullptr; r = r->next) {
    // When narrowing, unmarked records are skipped, so marks can only be taken away.
    if (withinResult && r->found != 1) continue;
    r->found = 0;
    // Bounded by the record's own size as well, since a record may hold fewer values than the list
    // has columns.
    for (int32_t c = 0; c < columns && c < static_cast<int32_t>(r->values.size()); ++c) {
      if (choice != kFindAnyField && c != column) continue;
      const auto& value = r->values[static_cast<size_t>(c)];
      if (!value) continue;
      // Values are converted from UTF-8 before comparing, so text must already be in the converted
      // encoding.
      if (TextMatches(UTF8toSJIS(value->c_str()).c_str(), text, options)) {
        r->found = 1;
        break;
      }
    }
  }
}

bool CompNode(const CFileTree& node, int16_t kind, const char* text, const FindOptions& options,
              const ContentReader& read) {
  if (node.IsFolder()) return false;
  if (kind == kFindFileName) return TextMatches(node.GetDisplayName().c_str(), text, options);
  // The reader comes first; if it returns nothing, the file's raw bytes are searched instead. A
  // file that cannot be read does not match.
  if (read) {
    if (std::optional<std::string> converted = read(node.GetPath()))
      return TextMatches(converted->c_str(), text, options);
  }
  CFile f(node.GetPath());
  std::string contents;
  if (!f.Open(CFile::kRead) || !f.Read(contents)) return false;
  return TextMatches(contents.c_str(), text, options);
}

namespace {

// result and last are references shared by the whole recursion, so matches from every depth join
// one chain in tree order.
bool Walk(const CFileTree* first, int16_t kind, const char* text, const FindOptions& options,
          const ContentReader& read, CFileTree*& result, CFileTree*& last) {
  for (const CFileTree* n = first; n != nullptr; n = n->GetNext()) {
    if (!n->IsFolder() && CompNode(*n, kind, text, options, read)) {
      // A new node with the same path, because linking the tree's own node would change its
      // sibling chain.
      auto* found = new (std::nothrow) CFileTree(n->GetPath(), false);
      if (found == nullptr) return false;
      if (last == nullptr) {
        result = found;
      } else {
        last->SetNext(found);
      }
      last = found;
    }
    if (n->GetChildlen() != nullptr &&
        !Walk(n->GetChildlen(), kind, text, options, read, result, last))
      return false;
  }
  return true;
}

}  // namespace

bool FindNode(const CFileTree* first, int16_t kind, const char* text, const FindOptions& options,
              CFileTree*& result, const ContentReader& read) {
  // Matches are appended to a result already there. On false, those linked before memory ran out
  // stay in it.
  CFileTree* last = CFileTree::LastOf(result);
  try {
    return Walk(first, kind, text, options, read, result, last);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void NarrowResult(CFileTree*& result, int16_t kind, const char* text, const FindOptions& options,
                  const ContentReader& read) {
  CFileTree* kept = nullptr;
  CFileTree* last = nullptr;
  CFileTree* n = result;
  while (n != nullptr) {
    CFileTree* next = n->GetNext();
    // Unlinked before the test, so the last node kept ends the chain and cannot point to a deleted
    // one.
    n->SetNext(nullptr);
    if (CompNode(*n, kind, text, options, read)) {
      if (last == nullptr) {
        kept = n;
      } else {
        last->SetNext(n);
      }
      last = n;
    } else {
      delete n;
    }
    n = next;
  }
  result = kept;
}

}  // namespace varda

/*
 * Keeps the tags of one CSV file as a linked chain of records that the list allocates and frees,
 * and reads and writes that file. Reading runs from the file chooser through GetData to
 * CreateList, which appends one record for each non-empty field. Writing joins the names in chain
 * order and replaces the file as a whole. The dirty flag links the two: removals and imports set
 * it, a successful write clears it, and Close asks about saving while it is 1.
 */
#include "taglist/tag_list.h"

#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/tag_messages.h"
#include "varda_units/common_dialogs.h"
#include "varda_units/csv_reader.h"
#include "varda_units/folders.h"
#include "varda_units/save_temp.h"
#include "varda_units/sjis_string.h"
#include "varda_units/text_convert.h"

namespace {

constexpr size_t kMaxShownPath = 200;  // the messages hold at most 255 bytes

char* CopyName(const char* name) {
  const size_t n = std::strlen(name);
  char* copy = new (std::nothrow) char[n + 1];
  if (copy != nullptr) std::memcpy(copy, name, n + 1);
  return copy;
}

// The path as the messages show it: Shift-JIS, cut to fit the message buffer.
std::string ShownPath(const char* path) {
  std::string s = UTF8toSJIS(path);
  if (s.size() > kMaxShownPath) {
    // Whole characters are counted so that the cut never splits a two-byte one: with 199 bytes
    // taken and a two-byte character next, 201 exceeds 200 and the text ends at 199.
    size_t n = 0;
    while (n < s.size()) {
      const size_t step = IsSJISLeadByte(static_cast<unsigned char>(s[n])) ? 2 : 1;
      if (n + step > kMaxShownPath) break;
      n += step;
    }
    s.resize(n);
  }
  return s;
}

// The path fills the form's %s, and -1 its %d if it has one.
void ReportFile(ASInt32 index, const char* path) {
  const SPPluginRef plugin = TagPluginRef(nullptr);
  const std::string text =
      FormatTagString(TagString(plugin, index), ShownPath(path).c_str(), true, -1);
  TagMessage(plugin, 0, text);
}

// The folder the choosers open in when the list has no file.
std::string DataFolder() {
  std::string folder;
  GetAidbFileSpecification(g != nullptr ? g->aidbfpath : "", PluginKind::kTag, folder);
  return folder;
}

// Text after the last dot of the file name alone, so "a.b/tags.v2.csv" gives "csv" and a name
// without a dot gives an empty string.
std::string Extension(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

// True when the needle stands at the start and does not occur again later: "csv" and "csvx" pass,
// "xcsv", "csvcsv" and an empty text do not.
bool LastOccurrenceIsStart(const std::string& text, const char* needle) {
  const size_t at = text.rfind(needle);
  return at != std::string::npos && at == 0;
}

// The caller frees the buffer with delete[]. It holds one byte more than the data, a closing zero
// that the length does not count. On null the length is 0, and the user has been told except when
// memory ran out.
char* GetData(const char* path, size_t* length) {
  if (length != nullptr) *length = 0;
  FILE* f = fopen(path, "rb");
  if (f == nullptr) {
    ReportFile(kTagStrCannotOpen, path);
    return nullptr;
  }
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  if (size <= 0 || fseek(f, 0, SEEK_SET) != 0) {
    fclose(f);
    ReportFile(size == 0 ? kTagStrEmptyFile : kTagStrCannotOpen, path);
    return nullptr;
  }
  char* buffer = new (std::nothrow) char[static_cast<size_t>(size) + 1];
  if (buffer == nullptr) {
    fclose(f);
    return nullptr;
  }
  const size_t got = fread(buffer, 1, static_cast<size_t>(size), f);
  buffer[got] = '\0';
  fclose(f);
  if (length != nullptr) *length = got;
  return buffer;
}

CCSVList::CCSVList(ADMDialogRef dialog) {
  Initialize();
  // Set after Initialize, which clears it.
  dialog_ = dialog;
}

CCSVList::~CCSVList() {
  AIQVEditCSVRecord* r = first_;
  while (r != nullptr) {
    AIQVEditCSVRecord* next = r->next;
    delete[] r->name;
    delete r;
    r = next;
  }
}

// Resets the fields without freeing a record, so on a filled list it would lose the whole chain.
void CCSVList::Initialize() {
  path_.clear();
  count_ = 0;
  current_ = nullptr;
  first_ = nullptr;
  last_ = nullptr;
  entry_ = nullptr;
  atPosition_ = -1;
  atRecord_ = nullptr;
  dialog_ = nullptr;
  dirty_ = 0;
}

void CCSVList::InitRecord(AIQVEditCSVRecord* record) {
  record->index = 0;
  record->found = 0;
  record->name = nullptr;
  record->next = nullptr;
}

// Appends in constant time through last_ and leaves the dirty flag to the caller. A null name, or
// one starting with the carriage return that WriteCSVFile puts at the end, gives null; running out
// of memory for the record throws instead.
AIQVEditCSVRecord* CCSVList::Add(const char* name) {
  if (name == nullptr || name[0] == '\r') return nullptr;
  auto* r = new (std::nothrow) AIQVEditCSVRecord;
  if (r == nullptr) throw kTagListOutOfMemory;
  InitRecord(r);
  if (last_ == nullptr) {
    first_ = r;
  } else {
    last_->next = r;
  }
  last_ = r;
  // Removal does not lower count_, so indexes are not reused: after adding 0, 1 and 2 and removing
  // 1, the next record gets 3.
  r->index = count_;
  // The copy can fail and leave the name null, so code that reads names has to test for it.
  r->name = CopyName(name);
  ++count_;
  return r;
}

ASInt32 CCSVList::Remove(AIQVEditCSVRecord* record) {
  if (record == nullptr) return 0;
  AIQVEditCSVRecord* before = nullptr;
  AIQVEditCSVRecord* r = first_;
  while (r != nullptr && r != record) {
    before = r;
    r = r->next;
  }
  // A record of another list is left alone: unlinking it here would cut this
  // chain and free memory the list does not own.
  if (r == nullptr) return 0;
  if (before == nullptr) {
    first_ = record->next;
  } else {
    before->next = record->next;
  }
  // Removing the sole record makes last_ null, and the next Add then starts a new chain.
  if (last_ == record) last_ = before;
  if (current_ == record) current_ = nullptr;
  RemoveItem(record);
  return 0;
}

void CCSVList::RemoveItem(AIQVEditCSVRecord* record) {
  // The remembered position may belong to the freed record or to one that has moved up, so at()
  // has to start from the head again.
  atPosition_ = -1;
  atRecord_ = nullptr;
  delete[] record->name;
  delete record;
  dirty_ = 1;
}

// Looks for the record's own index, not its place in the chain. An index that no record has leaves
// nothing selected.
void CCSVList::Select(ASInt32 index) {
  if (first_ == nullptr) return;
  current_ = nullptr;
  for (AIQVEditCSVRecord* r = first_; r != nullptr; r = r->next) {
    if (r->index == index) {
      current_ = r;
      return;
    }
  }
}

// Takes a place in the chain and remembers the last one found, so a loop with rising positions
// moves one step per call: after at(4), at(5) takes one step, while at(3) starts from the head.
// After removals the chain is shorter than count_, and positions past its end give null.
AIQVEditCSVRecord* CCSVList::at(ASInt32 position) const {
  if (position < 0 || position >= count_) return nullptr;
  AIQVEditCSVRecord* r = first_;
  ASInt32 i = 0;
  if (atRecord_ != nullptr && atPosition_ <= position) {
    r = atRecord_;
    i = atPosition_;
  }
  for (; r != nullptr && i < position; ++i) r = r->next;
  if (r != nullptr) {
    atPosition_ = position;
    atRecord_ = r;
  }
  return r;
}

// Compares names, not pointers, and answers 1 or 0 rather than a position.
ASInt32 CCSVList::Find(const AIQVEditCSVRecord* record) const {
  if (record == nullptr || record->name == nullptr) return 0;
  for (const AIQVEditCSVRecord* r = first_; r != nullptr; r = r->next) {
    if (r->name != nullptr && std::strcmp(r->name, record->name) == 0) return 1;
  }
  return 0;
}

ASInt32 CCSVList::GetFindCount() const {
  ASInt32 n = 0;
  ASInt32 i = 0;
  for (const AIQVEditCSVRecord* r = first_; r != nullptr && i < count_; r = r->next, ++i) {
    if (r->found == 1) ++n;
  }
  return n;
}

ASInt32 CCSVList::CreateList(const char* data, size_t length) {
  CSVReader reader(data, static_cast<unsigned long>(length), CSVReader::LastFieldEnd::kKeep);
  count_ = 0;
  std::vector<std::string> fields;
  if (reader.Read(fields) != 0) return 0;
  try {
    for (const std::string& field : fields) {
      // Empty fields are skipped, so two commas in a row add no tag.
      if (!field.empty()) Add(field.c_str());
    }
  } catch (ASInt32 error) {
    // The thrown value serves as the index of the message text. Records added before the failure
    // stay in the list.
    const SPPluginRef plugin = TagPluginRef(dialog_);
    TagMessage(plugin, 0, TagString(plugin, error), false);
  }
  return 0;
}

bool CCSVList::GetFile(const char* filter) {
  const std::string start = path_.empty() ? DataFolder() : path_;
  std::string chosen;
  if (!NStandardGetFile(start, chosen, filter)) return false;
  path_ = chosen;
  return true;
}

// The result tells that a file was chosen; a failed read has been reported by GetData and still
// gives true.
bool CCSVList::Open() {
  if (!GetFile(".csv")) return false;
  size_t length = 0;
  char* data = GetData(path_.c_str(), &length);
  if (data != nullptr) {
    CreateList(data, length);
    delete[] data;
  }
  return true;
}

bool CCSVList::Import() {
  if (!GetFile(".csv")) return false;
  const std::string ext = Extension(path_);
  bool result = false;
  if (LastOccurrenceIsStart(ext, "CSV") || LastOccurrenceIsStart(ext, "csv")) {
    size_t length = 0;
    char* data = GetData(path_.c_str(), &length);
    if (data != nullptr) {
      CreateList(data, length);
      delete[] data;
      result = true;
    }
  }
  dirty_ = 1;
  return result;
}

bool CCSVList::PutFile() {
  const std::string proposed =
      path_.empty() ? (std::filesystem::path(DataFolder()) / "UNTITLED.csv").string() : path_;
  std::string chosen;
  if (!NStandardPutFile(proposed, chosen)) return false;
  // A missing or different extension is kept and added to: "tags" becomes "tags.csv" and
  // "tags.txt" becomes "tags.txt.csv".
  if (!LastOccurrenceIsStart(Extension(chosen), "csv")) chosen += ".csv";
  path_ = chosen;
  return true;
}

bool CCSVList::WriteCSVFile() {
  if (path_.empty()) return false;
  std::string bytes;
  for (const AIQVEditCSVRecord* r = first_; r != nullptr; r = r->next) {
    if (r->name != nullptr) {
      // A comma inside a name would split it on reading, hence the quotes: the names A and B,C are
      // written as A,"B,C", with a comma after the last one too.
      const bool quote = std::strchr(r->name, ',') != nullptr;
      if (quote) bytes += '"';
      bytes += r->name;
      if (quote) bytes += '"';
    }
    bytes += ',';
  }
  bytes += '\r';
  // Written beside the old file and renamed over it, so that a failed write
  // leaves the old list in place.
  return varda::WriteFileAtomically(path_, bytes);
}

bool CCSVList::WriteAndMarkClean() {
  if (!WriteCSVFile()) {
    ReportFile(kTagStrCannotWrite, path_.c_str());
    return false;
  }
  dirty_ = 0;
  return true;
}

// Asks for a file only when the list has none. A failed write is reported and leaves the list
// dirty.
bool CCSVList::Save() {
  if (path_.empty() && !PutFile()) return false;
  return WriteAndMarkClean();
}

bool CCSVList::SaveAs() {
  if (!PutFile()) return false;
  return WriteAndMarkClean();
}

// False tells the caller not to go on. Answer 3 gives up the changes by clearing the flag, so a
// second Close does not ask again.
bool CCSVList::Close(bool canCancel) {
  if (dirty_ != 1) return true;
  const SPPluginRef plugin = TagPluginRef(dialog_);
  const std::string text = FormatTagString(TagString(plugin, kTagStrSaveChanges),
                                           g != nullptr ? g->aidbfname : "", false, 0);
  switch (TagMessage(plugin, canCancel ? 3 : 4, text)) {
    case 1:
      // A list that could not be saved is kept when the user may still cancel.
      return Save() || !canCancel;
    case 2:
      return false;
    case 3:
      dirty_ = 0;
      return true;
    default:
      return true;
  }
}

void CCSVList::GetFileName(char* out, size_t size) const {
  if (out == nullptr || size == 0) return;
  out[0] = '\0';
  if (path_.empty()) return;
  const std::string name = UTF8toSJIS(std::filesystem::path(path_).filename().string().c_str());
  size_t n = 0;
  while (n < name.size()) {
    const size_t step = IsSJISLeadByte(static_cast<unsigned char>(name[n])) ? 2 : 1;
    // One byte of size is kept for the closing zero, and a two-byte character that does not fit is
    // left out whole.
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

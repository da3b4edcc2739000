// The tag plug-in's list of field names (tags) and the one-line CSV file that
// keeps it. The merge plug-in has a different class of the same name; the two
// share only the CSV reader.
#pragma once

#include <cstddef>
#include <string>

#include "varda_sdk/adm_types.h"
#include "varda_sdk/types.h"

struct AIQVEditCSVRecord {
  ASInt32 index;            // the list's count when the record was added
  ASBoolean found;          // 1 when the last search matched
  char* name;               // platform-encoded, NUL-terminated; null when memory ran out
  AIQVEditCSVRecord* next;  // list order
};

// Message strings of list 16051 (17051 in English).
enum {
  kTagStrRemoveQuestion = 7,
  kTagStrSaveChanges = 11,
  kTagStrCannotOpen = 13,
  kTagStrEmptyFile = 14,
  kTagStrOutOfMemory = 15,
  kTagStrEmptyName = 17,
  kTagStrCannotWrite = 18,
};

// The error value Add raises when no record can be had.
constexpr ASInt32 kTagListOutOfMemory = 15;

// Whole file at path (UTF-8) in a new NUL-terminated buffer that the caller
// frees with delete[]; *length (when given) is the byte count. Null after
// telling the user that the file cannot be opened (13) or is empty (14).
char* GetData(const char* path, size_t* length = nullptr);

class CCSVList {
 public:
  explicit CCSVList(ADMDialogRef dialog);
  ~CCSVList();
  CCSVList(const CCSVList&) = delete;
  CCSVList& operator=(const CCSVList&) = delete;

  void Initialize();
  static void InitRecord(AIQVEditCSVRecord* record);

  bool IsDirty() const { return dirty_ != 0; }
  void SetDirty(ASBoolean flag) { dirty_ = flag; }
  ASInt32 GetCount() const { return count_; }
  bool IsEmpty() const { return path_.empty(); }
  void SetEntry(ADMEntryRef entry) { entry_ = entry; }
  ADMEntryRef GetEntry() const { return entry_; }
  ADMDialogRef GetDialog() const { return dialog_; }

  // Appends a record for name (nothing when name starts with CR). Throws
  // kTagListOutOfMemory when no record can be had.
  AIQVEditCSVRecord* Add(const char* name);
  ASInt32 Remove(AIQVEditCSVRecord* record);
  void RemoveItem(AIQVEditCSVRecord* record);
  void Select(ASInt32 index);
  AIQVEditCSVRecord* Selected() const { return current_; }
  AIQVEditCSVRecord* at(ASInt32 position) const;
  ASInt32 Find(const AIQVEditCSVRecord* record) const;
  ASInt32 GetFindCount() const;

  ASInt32 CreateList(const char* data, size_t length);
  bool GetFile(const char* filter);
  bool Open();
  bool Import();
  bool PutFile();
  // Writes the file; false when it could not be written whole.
  bool WriteCSVFile();
  bool Save();
  bool SaveAs();
  bool Close(bool canCancel);
  // Last component of the path in Shift-JIS into out (size bytes, NUL-terminated).
  void GetFileName(char* out, size_t size) const;

  const std::string& GetPath() const { return path_; }  // UTF-8
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  // Writes, and on failure tells the user and keeps the list marked changed.
  bool WriteAndMarkClean();

  ADMDialogRef dialog_ = nullptr;
  std::string path_;
  ASBoolean dirty_ = 0;
  ASInt32 count_ = 0;
  AIQVEditCSVRecord* current_ = nullptr;
  AIQVEditCSVRecord* first_ = nullptr;
  AIQVEditCSVRecord* last_ = nullptr;  // the chain's tail, so that appending stays constant
  ADMEntryRef entry_ = nullptr;
  // The last position that at() reached, so that walking the list by
  // position stays linear; cleared whenever a record leaves the chain.
  mutable ASInt32 atPosition_ = -1;
  mutable AIQVEditCSVRecord* atRecord_ = nullptr;
};

// The last place at which needle occurs in text is its start (both non-null).
bool LastOccurrenceIsStart(const std::string& text, const char* needle);

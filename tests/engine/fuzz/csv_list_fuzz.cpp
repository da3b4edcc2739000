// Arbitrary bytes as a data file's text: the record list must build what it
// can and stay inside the text, and every lookup must stay inside the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "merge_engine/csv_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varda::CSVListServices s;
  s.platformToUtf8 = [](std::string_view t) { return std::string(t); };
  s.utf8ToPlatform = [](std::string_view t) { return std::string(t); };
  s.message = [](int, const char*) {};
  varda::CCSVList list(s);
  const std::string text(reinterpret_cast<const char*>(data), size);
  list.CreateListFromCSV(text.data(), text.size());
  (void)varda::DetectLineEnd(text);
  int32_t n = 0;
  for (const varda::AIQVEditCSVRecord* r = list.First(); r; r = r->next, ++n) {
    if (list.at(n) != r) __builtin_trap();
    for (int32_t c = -1; c <= list.GetColumns(); ++c) (void)list.GetData(n, c);
  }
  if (n != list.GetCount()) __builtin_trap();
  return 0;
}

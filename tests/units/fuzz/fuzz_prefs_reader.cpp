// Any bytes as a preferences file of either plug-in: the reader must end and
// leave every string field NUL-terminated within its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "varda_units/prefs.h"

namespace {

// strnlen gives up at size, so a result equal to size means the field holds no NUL at all.
void CheckTerminated(const char* field, size_t size) {
  if (strnlen(field, size) >= size) std::abort();
}

}  // namespace

// The same bytes go through both overloads of ReadPrefsText, as either plug-in could meet them in
// its file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> bytes(data, data + size);
  VardaPrefs merge;
  ReadPrefsText(bytes.data(), bytes.size(), merge);
  CheckTerminated(merge.aidbfpath, sizeof merge.aidbfpath);
  CheckTerminated(merge.aidbfname, sizeof merge.aidbfname);
  CheckTerminated(merge.flCnvFnStr, sizeof merge.flCnvFnStr);
  CheckTerminated(merge.product, sizeof merge.product);
  for (const auto& slot : merge.aidbfpathEx) CheckTerminated(slot, sizeof slot);
  // The three language names are stored as 0 to 2, and an unknown name must end up in that range
  // too.
  if (merge.language < 0 || merge.language > 2) std::abort();
  // A larger number in the text, such as 7, must be stored as 1.
  if (merge.overflowProcess > 1) std::abort();

  VardaTagPrefs tag;
  ReadPrefsText(bytes.data(), bytes.size(), tag);
  CheckTerminated(tag.barcode_barcode_option_text, sizeof tag.barcode_barcode_option_text);
  CheckTerminated(tag.qrcode_qr_option_text, sizeof tag.qrcode_qr_option_text);
  CheckTerminated(tag.product, sizeof tag.product);
  for (const auto& slot : tag.aidbfpathEx) CheckTerminated(slot, sizeof slot);
  return 0;
}

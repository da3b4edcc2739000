// libFuzzer target of the SVG reader: any bytes give a document or an error,
// and a document read is written and read again. Run with
// LSAN_OPTIONS=suppressions=tests/document/lsan.supp (fontconfig keeps its
// caches to the end of the process).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/svg/svg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  host::svg::ReadResult r = host::svg::readSvg(bytes, "/nonexistent/fuzz.svg");
  if (r.doc) {
    std::string out = host::svg::writeSvg(*r.doc);
    host::svg::ReadResult again = host::svg::readSvg(out, "/nonexistent/fuzz.svg");
    if (!again.doc) __builtin_trap();  // what we write we must read
  }
  return 0;
}

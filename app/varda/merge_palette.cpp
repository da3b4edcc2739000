#include "merge_palette.h"

// The palette lives in the host's UI model once the plug-in has one; the
// palette driver is what acts on it.
#if __has_include("host/ui/palette_driver.h")
#include "merge_palette_ui.inc"
#else

namespace varda_cli {

struct MergePalette::Impl {};

MergePalette::MergePalette(host::Session&, bool) {}
MergePalette::~MergePalette() = default;
bool MergePalette::available() const {
  return false;
}
int MergePalette::recordCount() const {
  return 0;
}
int MergePalette::recordIndex(int) const {
  return -1;
}
std::vector<std::string> MergePalette::titles() const {
  return {};
}
std::vector<std::vector<std::optional<std::string> > > MergePalette::records() {
  return {};
}
void MergePalette::select(int) {}
bool MergePalette::choose(const std::string&) {
  return false;
}
bool MergePalette::drop(int, double, double) {
  return false;
}

}  // namespace varda_cli

#endif

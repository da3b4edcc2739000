// Until the palette is built: no data file, nothing to rebuild.
#include "palette_link.h"

varda::CCSVList* LoadedCSVList() {
  return nullptr;
}
void PrevMenuSetup(ADMDialogRef) {}
void PrevFixEntryChanged(ADMDialogRef) {}
ASErr DoOpen(const char*) {
  return kNoErr;
}

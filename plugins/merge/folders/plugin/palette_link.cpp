// Until the palette's own files are in the module: nothing to rebuild or open.
#include "palette_link.h"

#include "frame/frame.h"
#include "plugin_globals.h"

varda::CCSVList* LoadedCSVList() {
  return g->palette.csvList;
}
void PrevMenuSetup(ADMDialogRef) {}
void PrevFixEntryChanged(ADMDialogRef) {}
ASErr DoOpen(const char*) {
  return kNoErr;
}

/*
 * Returns the palette's current record list, which may be null.
 */
#include "palette_link.h"

varda::CCSVList* LoadedCSVList() {
  return g->palette.csvList;
}

/*
 * Draws through the host's drawer suite and keeps no state between calls. A row's background must
 * come before its text, since it fills the whole row and leaves the text colour set. Shortening
 * only measures, so the caller draws the returned string.
 */
#include "varda_palette/list_row.h"

#include "frame/suites.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
#include "varda_units/sjis_string.h"

ASRect DrawListRowBackground(ADMEntryRef entry, ADMDrawerRef drawer) {
  const ADMDrawerSuite* d = sADMDrawer;
  ASRect r{};
  d->GetBoundsRect(drawer, &r);
  const bool selected = sADMEntry->IsSelected(entry) != 0;
  const ADMRGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, grey{0xCCCC, 0xCCCC, 0xCCCC};
  d->SetRGBColor(drawer, &white);
  d->FillRect(drawer, &r);
  const ASRect inner{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
  d->SetRGBColor(drawer, selected ? &grey : &white);
  d->FillRect(drawer, &inner);
  d->SetRGBColor(drawer, &white);
  const ASPoint from{r.left, r.bottom - 1}, to{r.right - 1, r.bottom - 1};
  d->DrawLine(drawer, &from, &to);
  d->SetADMColor(drawer, selected ? kADMHiliteTextColor : kADMTextColor);
  return r;
}

void DrawSeparatorLine(ADMDrawerRef drawer) {
  ASRect r{};
  sADMDrawer->GetBoundsRect(drawer, &r);
  sADMDrawer->SetADMColor(drawer, kADMBlackColor);
  const ASPoint from{r.left, r.top}, to{r.right, r.top};
  sADMDrawer->DrawLine(drawer, &from, &to);
}

std::string ShortenToWidth(ADMDrawerRef drawer, std::string text, ASInt32 width) {
  const ADMDrawerSuite* d = sADMDrawer;
  if (text.empty() || text.size() > 255 || width < 0) return text;
  if (d->GetTextWidth(drawer, text.c_str()) <= width) return text;
  const ASInt32 dots = d->GetTextWidth(drawer, "...");
  while (!text.empty()) {
    // Step back over one whole character.
    size_t cut = 0;
    // Scans from the start, because a Shift-JIS trail byte can have the same value as a lead byte
    // or an ASCII letter. For "ABC" cut ends at 2, leaving "AB".
    for (size_t i = 0; i < text.size();) {
      cut = i;
      i += IsSJISLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    text.resize(cut);
    if (d->GetTextWidth(drawer, text.c_str()) + dots < width) break;
  }
  // When nothing fits, text is empty here and the dots are returned alone, even if wider than
  // width.
  return text + "...";
}

/*
 * Carries a palette's geometry between sessions through the host's preferences, with the palette's
 * name as prefix and a fixed set of keys. Saving writes the values first and the write count last;
 * reading looks at the count first and leaves the defaults alone while it is 0. Docking goes
 * through the dialog group suite, which may be absent.
 */
#include "varda_palette/palette_geometry.h"

#include "frame/suites.h"
#include "varda_sdk/adm_dialog.h"
#include "varda_sdk/adm_dialog_group.h"
#include "varda_sdk/ai_preference.h"

namespace {

// Reader and writer share these keys, so changing one orphans the values already stored under it.
constexpr char kWriteCount[] = "kADM_DPWrtCountStr";
constexpr char kLocation[] = "kADM_DPLocationStr";
constexpr char kSize[] = "kADM_DPSizeStr";
constexpr char kDockGroup[] = "kADM_DPDockGroupStr";
constexpr char kDockCode[] = "kADM_DPDockCodeStr";
constexpr char kVisible[] = "kADM_DPVisibleStr";

}  // namespace

void ReadPaletteGeometry(ADMDialogRef dialog, const char* paletteName, ASInt32 minWidth,
                         ASInt32 minHeight) {
  ASInt32 count = 0;
  ASPoint location{200, 200};         // h: left, v: top
  ASPoint size{minWidth, minHeight};  // h: width, v: height
  char group[256] = {};
  ASInt32 code = 0;
  if (sPreference != nullptr &&
      sPreference->GetIntegerPreference(paletteName, kWriteCount, &count) != kNoErr)
    count = 0;
  if (sPreference != nullptr && count != 0) {
    sPreference->GetPointPreference(paletteName, kLocation, &location);
    ASPoint stored{};
    // Read into a separate point so that a failed read or a low height leaves the default whole:
    // height 29 is refused, 30 is taken with its width.
    if (sPreference->GetPointPreference(paletteName, kSize, &stored) == kNoErr && stored.v > 29)
      size = stored;
    sPreference->GetStringPreference(paletteName, kDockGroup, group, sizeof group);
    sPreference->GetIntegerPreference(paletteName, kDockCode, &code);
  }
  // The far edges are sums: 150 by 100 at 200, 200 gives right 350 and bottom 300.
  const ASRect bounds{location.h, location.v, location.h + size.h, location.v + size.v};
  sADMDialog->SetBoundsRect(dialog, &bounds);
  if (count != 0 && sADMDialogGroup != nullptr)
    sADMDialogGroup->SetDialogGroupInfo(dialog, group, code);
}

void SavePaletteGeometry(ADMDialogRef dialog, const char* paletteName) {
  if (dialog == nullptr || sPreference == nullptr) return;
  const char* group = "";
  ASInt32 code = 0;
  // Without the group suite, an empty group and code 0 are stored.
  if (sADMDialogGroup != nullptr) sADMDialogGroup->GetDialogGroupInfo(dialog, &group, &code);
  ASRect bounds{};
  sADMDialog->GetBoundsRect(dialog, &bounds);
  const ASBoolean visible = sADMDialog->IsVisible(dialog);
  sPreference->PutIntegerPreference(paletteName, kDockCode, code);
  sPreference->PutStringPreference(paletteName, kDockGroup, group != nullptr ? group : "");
  const ASPoint location{bounds.left, bounds.top};
  // Stored as extents, not edges, to match the sums made when reading.
  const ASPoint size{bounds.right - bounds.left, bounds.bottom - bounds.top};
  sPreference->PutPointPreference(paletteName, kLocation, &location);
  sPreference->PutPointPreference(paletteName, kSize, &size);
  sPreference->PutBooleanPreference(paletteName, kVisible, visible);
  // A count that is not stored reads as 0, so the first store writes 1 and the
  // next start restores the palette where it was left.
  ASInt32 count = 0;
  if (sPreference->GetIntegerPreference(paletteName, kWriteCount, &count) == kNoErr)
    sPreference->PutIntegerPreference(paletteName, kWriteCount, count + 1);
  else
    sPreference->PutIntegerPreference(paletteName, kWriteCount, 0);
}

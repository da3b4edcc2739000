/*
 * Defines two constant tables that map keys of the preferences files to fields of VardaPrefs and
 * VardaTagPrefs. Each entry gives the key's text, how its value is converted, and where in the
 * record it lives. The reader looks entries up by name and the writer walks them from first to
 * last, so one table serves both directions. Nothing here touches a record; the users add the
 * offset to the record's address.
 */
#include "prefs_keys.h"

#include <cstddef>

#include "varda_units/prefs.h"

// The field's own name becomes the key in the file. Renaming a field therefore renames its key,
// and values saved under the old name are no longer found.
#define VARDA_PREF(record, field, kind)                                    \
  PrefKey {                                                                \
#field, PrefKind::kind, offsetof(record, field), sizeof(record::field) \
  }

namespace {

// The kind must match the field's type, as the compiler does not check it: the numeric kinds copy
// a fixed width (two bytes for 16-bit, one for 8-bit, four for float and language) and ignore
// size. Only kString and kExtraPaths use size. aidbfpathEx is spelled out without the macro
// because its size must be that of one slot, while sizeof would give the whole array.
constexpr PrefKey kMergeKeys[] = {
    VARDA_PREF(VardaPrefs, toolMode, kInt16),
    VARDA_PREF(VardaPrefs, findMode, kInt16),
    VARDA_PREF(VardaPrefs, browseMode, kInt16),
    VARDA_PREF(VardaPrefs, originMode, kInt16),
    VARDA_PREF(VardaPrefs, aidbfpath, kString),
    VARDA_PREF(VardaPrefs, aidbfname, kString),
    VARDA_PREF(VardaPrefs, flUseGrid, kUInt8),
    VARDA_PREF(VardaPrefs, flUseFcur, kUInt8),
    VARDA_PREF(VardaPrefs, flUseFcrs, kUInt8),
    VARDA_PREF(VardaPrefs, flUseFops, kUInt8),
    VARDA_PREF(VardaPrefs, flGrWidth, kFloat),
    VARDA_PREF(VardaPrefs, flGrHeight, kFloat),
    VARDA_PREF(VardaPrefs, flCnvFnMode, kInt16),
    VARDA_PREF(VardaPrefs, flCnvFnStr, kString),
    VARDA_PREF(VardaPrefs, flCnvCase, kInt16),
    VARDA_PREF(VardaPrefs, flCnvKanji, kInt16),
    VARDA_PREF(VardaPrefs, flCnvWord, kInt16),
    PrefKey{"aidbfpathEx", PrefKind::kExtraPaths, offsetof(VardaPrefs, aidbfpathEx),
            kPrefsPathSize},
    VARDA_PREF(VardaPrefs, language, kLanguage),
    VARDA_PREF(VardaPrefs, product, kString),
    VARDA_PREF(VardaPrefs, textOnly, kBoolAsDigit),
    VARDA_PREF(VardaPrefs, overflowProcess, kFlag8Quoted),
    VARDA_PREF(VardaPrefs, directionOfLayout, kInt16Quoted),
    VARDA_PREF(VardaPrefs, startingPositionFromCSVFile, kUInt8Quoted),
};

// Shares many keys with the table above but takes its offsets from VardaTagPrefs, whose layout is
// its own. A key meant for both plug-ins has to be added to both tables.
constexpr PrefKey kTagKeys[] = {
    VARDA_PREF(VardaTagPrefs, toolMode, kInt16),
    VARDA_PREF(VardaTagPrefs, sortMode, kInt16),
    VARDA_PREF(VardaTagPrefs, findMode, kInt16),
    VARDA_PREF(VardaTagPrefs, browseMode, kInt16),
    VARDA_PREF(VardaTagPrefs, originMode, kInt16),
    VARDA_PREF(VardaTagPrefs, aidbfpath, kString),
    VARDA_PREF(VardaTagPrefs, aidbfname, kString),
    VARDA_PREF(VardaTagPrefs, flUseGrid, kUInt8),
    VARDA_PREF(VardaTagPrefs, flUseFcur, kUInt8),
    VARDA_PREF(VardaTagPrefs, flUseFcrs, kUInt8),
    VARDA_PREF(VardaTagPrefs, flUseFops, kUInt8),
    VARDA_PREF(VardaTagPrefs, flGrWidth, kFloat),
    VARDA_PREF(VardaTagPrefs, flGrHeight, kFloat),
    VARDA_PREF(VardaTagPrefs, flCnvFnMode, kInt16),
    VARDA_PREF(VardaTagPrefs, flCnvFnStr, kString),
    VARDA_PREF(VardaTagPrefs, flCnvCase, kInt16),
    VARDA_PREF(VardaTagPrefs, flCnvKanji, kInt16),
    VARDA_PREF(VardaTagPrefs, flCnvWord, kInt16),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_type, kInt16),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_toji, kInt16),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_size, kFloat),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_trunc_height, kFloat),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_option_text, kString),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_fuse_ocr_text, kInt16),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_fuse_check_digit, kInt16),
    VARDA_PREF(VardaTagPrefs, barcode_barcode_fuse_trunc_height, kInt16),
    VARDA_PREF(VardaTagPrefs, qrcode_qr_ecclevel, kInt16),
    VARDA_PREF(VardaTagPrefs, qrcode_qr_version, kInt16),
    VARDA_PREF(VardaTagPrefs, qrcode_qr_encodemode, kInt16),
    VARDA_PREF(VardaTagPrefs, qrcode_qr_cellsize, kFloat),
    VARDA_PREF(VardaTagPrefs, qrcode_qr_option_text, kString),
    VARDA_PREF(VardaTagPrefs, qrcode_qr_showhrtext, kInt16),
    PrefKey{"aidbfpathEx", PrefKind::kExtraPaths, offsetof(VardaTagPrefs, aidbfpathEx),
            kPrefsPathSize},
    VARDA_PREF(VardaTagPrefs, language, kLanguage),
    VARDA_PREF(VardaTagPrefs, product, kString),
};

}  // namespace

// The span refers to a static table, so it stays valid for the whole run.
std::span<const PrefKey> MergePrefKeys() {
  return kMergeKeys;
}
std::span<const PrefKey> TagPrefKeys() {
  return kTagKeys;
}

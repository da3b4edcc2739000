/*
 * Turns the barcode and QR code settings into tag text and hands it over for the document's text
 * selection. The settings live in the global g: opening the dialog copies them into its items, and
 * OK copies them back, while Cancel leaves them alone. The object type is kept apart in
 * g_objectType; it picks the group of items shown, the settings OK reads and the form of the tag.
 * The command builds a tag only after the dialog has returned 1, a text range exists and a named
 * entry is selected.
 */
#include "taglist/barcode_tag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "frame/frame.h"
#include "plugin_globals.h"
#include "taglist/palette_entries.h"
#include "taglist/popup_index.h"
#include "taglist/tag_insert.h"
#include "taglist/tag_texts.h"

const char* const kQRLevelNames[4] = {"L", "M", "Q", "H"};
const char* const kQREncodeNames[6] = {"AUTO", "NUMERIC", "ASCII", "BINARY", "KANJI", "MIXED"};

namespace {

// Items 5 to 19 and 20 to 30 are shown and hidden as two unbroken ranges, unnamed numbers
// included, so a new item must fall into the range of its own group. The object type pop-up, 4,
// lies outside both and stays visible.
enum {
  kItemObjectType = 4,
  kFirstBarcodeItem = 5,
  kLastBarcodeItem = 19,
  kItemBarcodeType = 6,
  kItemBarcodeSize = 8,
  kItemTruncHeight = 11,
  kItemBarcodeOption = 16,
  kItemOcrText = 17,
  kItemCheckDigit = 18,
  kItemUseTruncHeight = 19,
  kFirstQRItem = 20,
  kLastQRItem = 30,
  kItemQRLevel = 21,
  kItemQRVersion = 23,
  kItemQREncode = 25,
  kItemQRCellSize = 27,
  kItemQROption = 29,
  kItemQRShowText = 30,
};
constexpr double kMaxCellSizeMM = 100.0;
// Longest option text taken from a dialog item, in bytes without the NUL; GetText adds one for its
// buffer.
constexpr size_t kOptionMax = 79;

// The object type lives only while the host runs; it is not a preference.
ASInt16 g_objectType = kObjectBarcode;

// "%g" as the tag and the number items print reals (six significant digits).
std::string Real(double value) {
  char text[64];
  // Six digits also hide the noise of a float widened to double: 0.33f prints as 0.33, and 25.0
  // prints as 25 without a decimal point.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// An index outside the table, such as a stale preference of -1 or 4 for the four levels, gives the
// first name, so the tag always gets a valid word.
const char* Pick(const char* const* names, size_t count, int index) {
  return index >= 0 && static_cast<size_t>(index) < count ? names[index] : names[0];
}

ADMItemRef Item(ADMDialogRef dialog, ASInt32 id) {
  return sADMDialog->GetItem(dialog, id);
}

// At most one group is visible afterwards; a type that is neither 0 nor 1 hides both. Numbers
// without an item are skipped.
void ShowGroups(ADMDialogRef dialog, int type) {
  for (ASInt32 id = kFirstBarcodeItem; id <= kLastBarcodeItem; ++id)
    if (ADMItemRef i = Item(dialog, id)) sADMItem->Show(i, type == kObjectBarcode);
  for (ASInt32 id = kFirstQRItem; id <= kLastQRItem; ++id)
    if (ADMItemRef i = Item(dialog, id)) sADMItem->Show(i, type == kObjectQRCode);
}

void SetNumber(ADMDialogRef dialog, ASInt32 id, double value) {
  if (ADMItemRef i = Item(dialog, id)) sADMItem->SetText(i, Real(value).c_str());
}

// A number item's value; the old value when the text is not a number.
float GetNumber(ADMDialogRef dialog, ASInt32 id, float old) {
  ADMItemRef i = Item(dialog, id);
  if (i == nullptr) return old;
  char text[64] = {};
  sADMItem->GetText(i, text, sizeof text);
  char* end = nullptr;
  // strtod stops at the first character that does not fit, so "12mm" gives 12; only a text with no
  // leading number leaves end at the start.
  const double v = std::strtod(text, &end);
  // Beyond a float's range the conversion is undefined; not a number keeps the old value.
  if (end == text || std::isnan(v)) return old;
  // The clamp makes the cast to float defined: 1e39, or an infinity from an overflowing text,
  // becomes the largest float.
  const double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -limit, limit));
}

void SetCheck(ADMDialogRef dialog, ASInt32 id, ASInt16 value) {
  if (ADMItemRef i = Item(dialog, id)) sADMItem->SetIntValue(i, value != 0 ? 1 : 0);
}
// Reduces the host's value to 0 or 1; a missing item keeps the old setting.
ASInt16 GetCheck(ADMDialogRef dialog, ASInt32 id, ASInt16 old) {
  ADMItemRef i = Item(dialog, id);
  return i == nullptr ? old : static_cast<ASInt16>(sADMItem->GetIntValue(i) != 0 ? 1 : 0);
}

void SetText(ADMDialogRef dialog, ASInt32 id, const char* text) {
  if (ADMItemRef i = Item(dialog, id)) sADMItem->SetText(i, text);
}
// A missing item leaves out untouched. Otherwise the text is bounded twice, by the local buffer
// and by size, and out ends with a NUL.
void GetText(ADMDialogRef dialog, ASInt32 id, char* out, size_t size) {
  if (ADMItemRef i = Item(dialog, id)) {
    char text[kOptionMax + 1] = {};
    sADMItem->GetText(i, text, sizeof text);
    std::snprintf(out, size, "%s", text);
  }
}

// Accepts 0 to count - 1 only. For the version pop-up with count 41, 40 is stored, while 41 or -1
// keeps the old value.
ASInt16 GetIndex(ADMDialogRef dialog, ASInt32 id, ASInt16 old, int count) {
  ADMItemRef i = Item(dialog, id);
  if (i == nullptr) return old;
  const ASInt32 v = GetPopupIndex(i);
  return v >= 0 && v < count ? static_cast<ASInt16>(v) : old;
}

}  // namespace

std::string BuildBarcodeTag(const VardaTagPrefs& p, ASInt16 objectType, const char* name) {
  std::string data(name != nullptr ? name : "");
  // The limit counts bytes, not characters, and applies to the name alone; the rest of the tag is
  // added on top.
  if (data.size() > 255) data.resize(255);
  std::string tag = "<!--varda:barcode";
  // Each pair brings its own leading space, so pairs that are left out leave no gap and the
  // closing mark follows the last one directly.
  auto pair = [&tag](const std::string& text) { tag += ' ' + text; };
  // Every type other than kObjectQRCode takes the barcode form.
  if (objectType != kObjectQRCode) {
    pair(std::string("TYPE=") + Pick(kBarcodeTypeNames, 29, p.barcode_barcode_type));
    pair(std::string("TOJI=") + (p.barcode_barcode_toji != 0 ? "LEFT" : "RIGHT"));
    pair("ELEMENTSIZE=" + Real(p.barcode_barcode_size));
    pair("DATA=[" + data + "]");
    if (p.barcode_barcode_option_text[0] != '\0')
      pair(std::string("ITEM=\"") + p.barcode_barcode_option_text + "\"");
    pair(std::string("SHOWHRTEXT=") + (p.barcode_barcode_fuse_ocr_text != 0 ? "TRUE" : "FALSE"));
    pair(std::string("CHECKDIGIT=") + (p.barcode_barcode_fuse_check_digit != 0 ? "TRUE" : "FALSE"));
    // The height appears only while its switch is on; the stored height survives in the
    // preferences for the next time.
    if (p.barcode_barcode_fuse_trunc_height != 0)
      pair("TRUNCHEIGHT=" + Real(p.barcode_barcode_trunc_height));
  } else {
    // With level 1, version 0, mode 4, text off, cell size 0.33, no option text and the name CODE,
    // the pairs are TYPE=QRCODE ECCLEVEL=M VERSION=AUTO ENCODEMODE=KANJI SHOWHRTEXT=FALSE
    // CELLSIZE=0.33 DATA=[CODE].
    pair("TYPE=QRCODE");
    pair(std::string("ECCLEVEL=") + Pick(kQRLevelNames, 4, p.qrcode_qr_ecclevel));
    // The stored pop-up index is the version number itself, as 0 is the automatic entry: 7 gives
    // VERSION=7.
    pair(p.qrcode_qr_version == 0 ? std::string("VERSION=AUTO")
                                  : "VERSION=" + std::to_string(p.qrcode_qr_version));
    pair(std::string("ENCODEMODE=") + Pick(kQREncodeNames, 6, p.qrcode_qr_encodemode));
    pair(std::string("SHOWHRTEXT=") + (p.qrcode_qr_showhrtext != 0 ? "TRUE" : "FALSE"));
    pair("CELLSIZE=" + Real(p.qrcode_qr_cellsize));
    pair("DATA=[" + data + "]");
    if (p.qrcode_qr_option_text[0] != '\0')
      pair(std::string("ITEM=\"") + p.qrcode_qr_option_text + "\"");
  }
  return tag + "-->";
}

ASErr NumberingOptInitProc(ADMDialogRef dialog) {
  if (ADMItemRef type = Item(dialog, kItemObjectType)) {
    SetPopupIndex(type, g_objectType);
    sADMItem->SetNotifyProc(type, NumberingOptObjectTypeMenuProc);
  }
  // Both groups are filled below whatever the type, so that switching the pop-up reveals stored
  // values and not empty items.
  ShowGroups(dialog, g_objectType);
  if (ADMItemRef i = Item(dialog, kItemQRLevel)) SetPopupIndex(i, g->qrcode_qr_ecclevel);
  if (ADMItemRef i = Item(dialog, kItemQRVersion)) SetPopupIndex(i, g->qrcode_qr_version);
  if (ADMItemRef i = Item(dialog, kItemQREncode)) SetPopupIndex(i, g->qrcode_qr_encodemode);
  if (ADMItemRef i = Item(dialog, kItemQRCellSize))
    SetLengthMillimetres(i, g->qrcode_qr_cellsize, kMaxCellSizeMM);
  SetCheck(dialog, kItemQRShowText, g->qrcode_qr_showhrtext);
  SetText(dialog, kItemQROption, g->qrcode_qr_option_text);
  if (ADMItemRef i = Item(dialog, kItemBarcodeType)) SetPopupIndex(i, g->barcode_barcode_type);
  SetNumber(dialog, kItemBarcodeSize, g->barcode_barcode_size);
  SetNumber(dialog, kItemTruncHeight, g->barcode_barcode_trunc_height);
  SetText(dialog, kItemBarcodeOption, g->barcode_barcode_option_text);
  SetCheck(dialog, kItemOcrText, g->barcode_barcode_fuse_ocr_text);
  SetCheck(dialog, kItemCheckDigit, g->barcode_barcode_fuse_check_digit);
  SetCheck(dialog, kItemUseTruncHeight, g->barcode_barcode_fuse_trunc_height);
  // With its own procedure attached, the OK button has to end the dialog itself, which
  // NumberingOptOKButtonProc does last.
  if (ADMItemRef ok = Item(dialog, 1)) sADMItem->SetNotifyProc(ok, NumberingOptOKButtonProc);
  if (ADMItemRef cancel = Item(dialog, 2))
    sADMItem->SetNotifyProc(cancel, NumberingOptCancelButtonProc);
  return kNoErr;
}

// Changes visibility only. g_objectType waits for OK, so a type tried out and then cancelled is
// forgotten.
void NumberingOptObjectTypeMenuProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  ShowGroups(sADMItem->GetDialog(item), GetPopupIndex(item));
}

void NumberingOptOKButtonProc(ADMItemRef item, ADMNotifierRef /*notifier*/) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  // The type must be read first, because it selects the branch below. Edits made in the other
  // group before switching are dropped.
  g_objectType = GetIndex(dialog, kItemObjectType, g_objectType, 2);
  if (g_objectType == kObjectBarcode) {
    g->barcode_barcode_type = GetIndex(dialog, kItemBarcodeType, g->barcode_barcode_type, 29);
    g->barcode_barcode_size = GetNumber(dialog, kItemBarcodeSize, g->barcode_barcode_size);
    g->barcode_barcode_trunc_height =
        GetNumber(dialog, kItemTruncHeight, g->barcode_barcode_trunc_height);
    GetText(dialog, kItemBarcodeOption, g->barcode_barcode_option_text,
            sizeof g->barcode_barcode_option_text);
    g->barcode_barcode_fuse_ocr_text =
        GetCheck(dialog, kItemOcrText, g->barcode_barcode_fuse_ocr_text);
    g->barcode_barcode_fuse_check_digit =
        GetCheck(dialog, kItemCheckDigit, g->barcode_barcode_fuse_check_digit);
    g->barcode_barcode_fuse_trunc_height =
        GetCheck(dialog, kItemUseTruncHeight, g->barcode_barcode_fuse_trunc_height);
  } else {
    g->qrcode_qr_ecclevel = GetIndex(dialog, kItemQRLevel, g->qrcode_qr_ecclevel, 4);
    // Versions 1 to 40 follow the automatic entry.
    g->qrcode_qr_version = GetIndex(dialog, kItemQRVersion, g->qrcode_qr_version, 41);
    g->qrcode_qr_encodemode = GetIndex(dialog, kItemQREncode, g->qrcode_qr_encodemode, 6);
    if (ADMItemRef i = Item(dialog, kItemQRCellSize))
      g->qrcode_qr_cellsize = GetLengthMillimetres(i, g->qrcode_qr_cellsize, kMaxCellSizeMM);
    g->qrcode_qr_showhrtext = GetCheck(dialog, kItemQRShowText, g->qrcode_qr_showhrtext);
    GetText(dialog, kItemQROption, g->qrcode_qr_option_text, sizeof g->qrcode_qr_option_text);
  }
  // The 1 is the answer that DoInsertBarcodeTag takes as consent.
  sADMDialog->EndModal(dialog, 1, false);
}

void NumberingOptCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
}

ASInt32 NumberingOpt(SPPluginRef plugin) {
  return sADMDialog->Modal(plugin, "", kBarcodeDialogID, kADMModalDialogStyle, NumberingOptInitProc,
                           nullptr, 0);
}

void DoInsertBarcodeTag() {
  if (NumberingOpt(g->pluginRef) != 1) return;
  // Tested after the dialog, so settings confirmed with OK are kept even when there is no place to
  // insert a tag.
  if (!HasTextSelectionRange()) return;
  const AIQVEditCSVRecord* r = SelectedTag();
  if (r == nullptr || r->name == nullptr || r->name[0] == '\0') {
    if (sADMBasic != nullptr) sADMBasic->MessageAlert(kTextSelectDataFieldJ);
    return;
  }
  InsertAtTextSelection(BuildBarcodeTag(*g, g_objectType, r->name));
}

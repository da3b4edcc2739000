// The barcode and QR code options dialog (resource 16254, both languages) and
// the barcode tag it writes for the selected name.
#pragma once

#include <string>

#include "varda_sdk/types.h"
#include "varda_units/barcode_names.h"
#include "varda_units/prefs.h"

enum { kBarcodeDialogID = 16254, kObjectBarcode = 0, kObjectQRCode = 1 };

// Type names by the pop-up's index (kBarcodeTypeNames: the index plus 1 is
// the type's number in the tag grammar); levels and modes by index.
extern const char* const kQRLevelNames[4];
extern const char* const kQREncodeNames[6];

// The tag text for name (cut to 255 bytes) with the settings of prefs:
// "<!--varda:barcode TYPE=... -->".
std::string BuildBarcodeTag(const VardaTagPrefs& prefs, ASInt16 objectType, const char* name);

// Shows the dialog; 1 after OK.
ASInt32 NumberingOpt(SPPluginRef plugin);
ASErr NumberingOptInitProc(ADMDialogRef dialog);
void NumberingOptObjectTypeMenuProc(ADMItemRef item, ADMNotifierRef notifier);
void NumberingOptOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void NumberingOptCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// The command: the dialog, then the tag at the document's text selection.
void DoInsertBarcodeTag();

// Millimetres to the points of the host's length items and back.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The barcode type names as both plug-ins spell them: the tag plug-in writes
// them into tags, the merge plug-in reads them back and sends them on to the
// barcode plug-in. Stored tags depend on every spelling, RSS_14_OMNIDIRCTIONAL
// included: keep them as they are.
#pragma once

enum { kBarcodeTypeNameCount = 29 };

// By type number minus one (type 1, "JAN_LONG", first).
extern const char* const kBarcodeTypeNames[kBarcodeTypeNameCount];

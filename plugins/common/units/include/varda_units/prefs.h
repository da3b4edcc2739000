// The preferences files "VARDA.ini" and "VARDATag.ini": one "key = value"
// line per setting, read once at start-up and written whole at shutdown.
//
// Each plug-in's settings live in one of the two records below, every field
// named after its key. A plug-in's globals record derives from its record, so
// that the rest of the plug-in reads g->language, g->aidbfname and so on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "varda_units/folders.h"

// Field sizes; a string field of n characters holds at most n - 1 and a NUL.
constexpr size_t kPrefsPathSize = 256;
constexpr size_t kPrefsProductSize = 64;
constexpr size_t kPrefsOptionTextSize = 80;
constexpr int kPrefsExtraPaths = 5;

// Settings of the merge plug-in VARDA, with their starting values.
struct VardaPrefs {
  int16_t toolMode = 1;
  int16_t findMode = 0;
  int16_t browseMode = 0;
  int16_t originMode = 0;
  char aidbfpath[kPrefsPathSize] = {};
  char aidbfname[kPrefsPathSize] = {};
  uint8_t flUseGrid = 1;
  uint8_t flUseFcur = 1;
  uint8_t flUseFcrs = 1;
  uint8_t flUseFops = 1;
  float flGrWidth = 14.17323f;  // 5 mm in points
  float flGrHeight = 14.17323f;
  int16_t flCnvFnMode = 0;
  char flCnvFnStr[kPrefsPathSize] = {};
  int16_t flCnvCase = 0;
  int16_t flCnvKanji = 0;
  int16_t flCnvWord = 0;
  char aidbfpathEx[kPrefsExtraPaths][kPrefsPathSize] = {};  // keys aidbfpathEx1 to aidbfpathEx5
  int32_t language = 0;                                     // 0 Japanese, 1 English, 2 Korean
  char product[kPrefsProductSize] = "VARDA";
  uint8_t textOnly = 0;
  uint8_t overflowProcess = 0;
  int16_t directionOfLayout = 0;
  uint8_t startingPositionFromCSVFile = 1;
};

// Settings of the tag plug-in VARDATag, with their starting values.
struct VardaTagPrefs {
  int16_t toolMode = 1;
  int16_t sortMode = 0;
  int16_t findMode = 0;
  int16_t browseMode = 0;
  int16_t originMode = 0;
  char aidbfpath[kPrefsPathSize] = {};
  char aidbfname[kPrefsPathSize] = {};
  uint8_t flUseGrid = 1;
  uint8_t flUseFcur = 1;
  uint8_t flUseFcrs = 1;
  uint8_t flUseFops = 1;
  float flGrWidth = 14.17323f;
  float flGrHeight = 14.17323f;
  int16_t flCnvFnMode = 0;
  char flCnvFnStr[kPrefsPathSize] = {};
  int16_t flCnvCase = 0;
  int16_t flCnvKanji = 0;
  int16_t flCnvWord = 0;
  int16_t barcode_barcode_type = 0;
  int16_t barcode_barcode_toji = 0;
  float barcode_barcode_size = 1.0f;
  float barcode_barcode_trunc_height = 5.0f;
  char barcode_barcode_option_text[kPrefsOptionTextSize] = {};
  int16_t barcode_barcode_fuse_ocr_text = 1;
  int16_t barcode_barcode_fuse_check_digit = 1;
  int16_t barcode_barcode_fuse_trunc_height = 0;
  int16_t qrcode_qr_ecclevel = 1;
  int16_t qrcode_qr_version = 0;
  int16_t qrcode_qr_encodemode = 0;
  float qrcode_qr_cellsize = 0.5f;
  char qrcode_qr_option_text[kPrefsOptionTextSize] = {};
  int16_t qrcode_qr_showhrtext = 1;
  char aidbfpathEx[kPrefsExtraPaths][kPrefsPathSize] = {};
  int32_t language = 0;
  char product[kPrefsProductSize] = "VARDA Tag";
};

// Reads the plug-in's file from the preferences folder (created when missing)
// into prefs. A missing, empty or unreadable file leaves every field as it was.
void GetBpStRes(VardaPrefs& prefs);
void GetBpStRes(VardaTagPrefs& prefs);

// Writes every key of the plug-in. The new file is written beside the old one
// under a temporary name and renamed over it only when every byte was
// written, so a failed write leaves the old settings in place.
void SetBpStRes(const VardaPrefs& prefs);
void SetBpStRes(const VardaTagPrefs& prefs);

// Writes the bytes of line, without its NUL, to the file that SetBpStRes has
// open; returns the number written (0 when no file is open).
size_t WriteResLines(const char* line);

// The same steps on a file named by the caller. Write*File returns true when
// the file was replaced.
void ReadPrefsFile(const std::string& path, VardaPrefs& prefs);
void ReadPrefsFile(const std::string& path, VardaTagPrefs& prefs);
bool WritePrefsFile(const std::string& path, const VardaPrefs& prefs);
bool WritePrefsFile(const std::string& path, const VardaTagPrefs& prefs);

// Reads the lines of text (length bytes; the text also ends at a NUL byte).
void ReadPrefsText(const char* text, size_t length, VardaPrefs& prefs);
void ReadPrefsText(const char* text, size_t length, VardaTagPrefs& prefs);

// The file's full path in the preferences folder; empty when that folder
// cannot be found.
std::string PrefsFilePath(PluginKind kind);

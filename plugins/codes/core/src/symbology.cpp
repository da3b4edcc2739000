#include "codes_core/symbology.h"

#include <zint.h>

namespace varda::codes {

namespace {

// Module widths: GS1 General Specifications (their symbol tables) for
// the GS1 codes at 100 % magnification: EAN/UPC and DataBar 0.330 mm, GS1-128
// 0.495 mm, ITF-14 1.016 mm. Codes without a standard X-dimension use 0.254 mm
// (10 mil), the common printing size. POSTNET bars stand at 22 a inch, one
// bar and one space a pitch: 25.4 / 44 mm.
constexpr double kGs1Retail = 0.330;
constexpr double kGs1_128 = 0.495;
constexpr double kItf14 = 1.016;
constexpr double kTenMil = 0.254;
constexpr double kPostnet = 25.4 / 44;

// Type names and their numbers come from the barcode tag grammar; symbologies
// from zint 2.11's zint.h and its manual. JAN is the Japanese name of EAN;
// zint's EANX draws EAN-13, EAN-8 or a lone 2/5-digit add-on by the length of
// the data, and checks a given check digit. The OCR variants differ only in
// the human-readable font, which zint does not choose.
constexpr SymbologyEntry kTable[] = {
    {"JAN_LONG", BARCODE_EANX, kGs1Retail, CheckDigitRule::Fixed, 0, "EAN-13"},
    {"JAN_SHORT", BARCODE_EANX, kGs1Retail, CheckDigitRule::Fixed, 0, "EAN-8 (7 or 8 digits)"},
    {"JAN_ISBN", BARCODE_ISBNX, kGs1Retail, CheckDigitRule::Fixed, 0, "ISBN as EAN-13 (978/979)"},
    {"UPC_A", BARCODE_UPCA, kGs1Retail, CheckDigitRule::Fixed, 0, "UPC-A"},
    {"UPC_E", BARCODE_UPCE, kGs1Retail, CheckDigitRule::Fixed, 0, "UPC-E"},
    {"UPC_ADDON", BARCODE_EANX, kGs1Retail, CheckDigitRule::Fixed, 0,
     "EAN/UPC add-on alone: 2 or 5 digits"},
    {"JAN_LONG_OCR", BARCODE_EANX, kGs1Retail, CheckDigitRule::Fixed, 0, "EAN-13"},
    {"JAN_SHORT_OCR", BARCODE_EANX, kGs1Retail, CheckDigitRule::Fixed, 0, "EAN-8"},
    {"UPC_A_OCR", BARCODE_UPCA, kGs1Retail, CheckDigitRule::Fixed, 0, "UPC-A"},
    // Industrial 2 of 5 was introduced by Identicon.
    {"IDENTICON_INDUSTRIAL", BARCODE_C25IND, kTenMil, CheckDigitRule::OptionalAdd, 50,
     "Industrial 2 of 5"},
    {"IATA_WALLACE", BARCODE_C25IATA, kTenMil, CheckDigitRule::OptionalAdd, 50, "IATA 2 of 5"},
    // No published definition of a "Computer Identics" variant could be
    // checked; it is drawn as the bars-only 2 of 5 of its time (Industrial).
    {"COMPUTER_IDENTICS", BARCODE_C25IND, kTenMil, CheckDigitRule::OptionalAdd, 50,
     "Industrial 2 of 5 (assumed)"},
    {"MATRIX_2OF5", BARCODE_C25STANDARD, kTenMil, CheckDigitRule::OptionalAdd, 50,
     "Standard (Matrix) 2 of 5"},
    {"INTERLEAVED_2OF5", BARCODE_C25INTER, kTenMil, CheckDigitRule::OptionalAdd, 50,
     "Interleaved 2 of 5"},
    // zint has no NEC 2 of 5, and its definition could not be checked: no code.
    {"NEC_2OF5", 0, kTenMil, CheckDigitRule::Fixed, 0, "none"},
    {"UPC_ITF", BARCODE_ITF14, kItf14, CheckDigitRule::Fixed, 0, "ITF-14"},
    {"ANSI_CODABAR", BARCODE_CODABAR, kTenMil, CheckDigitRule::OptionalAdd, 50, "Codabar"},
    {"CODE39", BARCODE_CODE39, kTenMil, CheckDigitRule::OptionalAdd, 50, "Code 39"},
    {"CODE11", BARCODE_CODE11, kTenMil, CheckDigitRule::Code11, 50, "Code 11"},
    {"CODE93", BARCODE_CODE93, kTenMil, CheckDigitRule::Fixed, 50, "Code 93"},
    {"CODE128", BARCODE_CODE128, kTenMil, CheckDigitRule::Fixed, 50, "Code 128"},
    {"EAN128", BARCODE_GS1_128, kGs1_128, CheckDigitRule::Fixed, 0, "GS1-128"},
    // The tag names no country; the US postal code of the list's US naming.
    {"POSTAL", BARCODE_POSTNET, kPostnet, CheckDigitRule::Fixed, 0, "USPS POSTNET (assumed)"},
    {"RSS_14", BARCODE_DBAR_OMN, kGs1Retail, CheckDigitRule::Fixed, 0,
     "GS1 DataBar Omnidirectional"},
    {"RSS_LIMITED", BARCODE_DBAR_LTD, kGs1Retail, CheckDigitRule::Fixed, 0, "GS1 DataBar Limited"},
    {"RSS_EXPANDED", BARCODE_DBAR_EXP, kGs1Retail, CheckDigitRule::Fixed, 0,
     "GS1 DataBar Expanded"},
    // zint draws DataBar Truncated as Omnidirectional 13 modules high.
    {"RSS_14_TRUNCATED", BARCODE_DBAR_OMN, kGs1Retail, CheckDigitRule::Fixed, 13,
     "GS1 DataBar Truncated"},
    {"RSS_14_STACKED", BARCODE_DBAR_STK, kGs1Retail, CheckDigitRule::Fixed, 0,
     "GS1 DataBar Stacked"},
    {"RSS_14_OMNIDIRCTIONAL", BARCODE_DBAR_OMNSTK, kGs1Retail, CheckDigitRule::Fixed, 0,
     "GS1 DataBar Stacked Omnidirectional"},
};

}  // namespace

std::span<const SymbologyEntry> SymbologyTable() {
  return kTable;
}

const SymbologyEntry* FindSymbology(std::string_view typeName) {
  for (const SymbologyEntry& e : kTable) {
    if (e.name == typeName) return &e;
  }
  return nullptr;
}

}  // namespace varda::codes

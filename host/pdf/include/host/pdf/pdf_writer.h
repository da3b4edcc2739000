// PDF output for print: the document's colours as they are (gray, CMYK, spot
// colours as separations with their tints, RGB), text as the layout set it in
// embedded font subsets, each image embedded once per file, pages written as
// they are made. Optionally PDF/X-4 with an output intent, bleed and crop
// marks. Hidden art and hidden layers are not drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/document/document.h"

namespace host::pdf {

// The widest bleed, points (a little over 100 mm).
inline constexpr double kMaxBleed = 300;

struct PdfOptions {
  bool pdfx = false;   // PDF/X-4: output intent, boxes and metadata
  double bleed = 0;    // points added on every side of the page
  bool marks = false;  // crop marks outside the bleed
  std::string title;   // the document's title in its information
};

class PdfWriter {
 public:
  PdfWriter();
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // Creates the file. False with a message.
  bool open(const std::string& path, const PdfOptions& options, std::string* error);
  // Writes the document as the next page, of the document's own size.
  bool addPage(const Document& doc, std::string* error);
  // The part of the document in area (artwork coordinates: one of its
  // Inkscape pages) as the next page, of area's size.
  bool addPage(const Document& doc, const Rect& area, std::string* error);
  // Writes the fonts, the page tree and the cross-reference table.
  bool close(std::string* error);
  int pages() const;
  // What was left out of the pages ("page 3: FILE: the image cannot be
  // read; it is left out"), each thing once.
  const std::vector<std::string>& warnings() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Each page of each document (its Inkscape pages, or the whole), in order.
// warnings, when given, gets what was left out.
bool writePdf(const std::vector<const Document*>& docs, const std::string& path,
              const PdfOptions& options, std::string* error,
              std::vector<std::string>* warnings = nullptr);

}  // namespace host::pdf

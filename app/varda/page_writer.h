// Output of a run, page by page: a PDF gets one page per composed copy of the
// template, written as each page is done (so memory stays flat however long the
// run); SVG and PNG get one numbered file a page (OUT-0001.svg, ...).
#pragma once

#include <memory>
#include <string>

#include "host/document/document.h"
#include "host/pdf/pdf_writer.h"

namespace varda_cli {

class PageWriter {
 public:
  // numbered: SVG and PNG pages get numbered names; false writes the one file.
  PageWriter(std::string path, bool numbered, host::pdf::PdfOptions pdf = {});
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Adds the document as page number (from 1). False with a message.
  bool add(host::Document& doc, int number, std::string* error);
  // Finishes the file. False with a message.
  bool close(std::string* error);
  int pages() const { return pages_; }

  // "out.svg", 7 -> "out-0007.svg".
  static std::string numbered(const std::string& path, int number);

 private:
  std::string path_;
  std::string ext_;
  bool numbered_;
  int pages_ = 0;
  host::pdf::PdfOptions pdfOptions_;
  std::unique_ptr<host::pdf::PdfWriter> pdf_;
};

// Whether the output name has an extension the program writes.
bool knownOutput(const std::string& path);

}  // namespace varda_cli

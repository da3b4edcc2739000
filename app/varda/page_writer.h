// Output of a run, page by page: a PDF gets one page per composed copy of the
// template, written as each page is done (so memory stays flat however long the
// run); SVG and PNG get one numbered file a page (OUT-0001.svg, ...).
//
// Every file is written into a folder of the run's own beside the output
// (see cleanup.h) and takes its name only when the whole output is done, so
// a failed or stopped run leaves each output file as it was before.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/document/document.h"
#include "host/pdf/pdf_writer.h"

namespace host::render {
class OutputImages;
}

namespace varda_cli {

class InputGuard;
class OwnedFolder;

class PageWriter {
 public:
  // numbered: SVG and PNG pages get numbered names; false writes the one file.
  // dpi: pixels per inch of PNG pages; guard: the run's inputs, which no
  // output may replace (may be null); pdf: the print settings of PDF output.
  PageWriter(std::string path, bool numbered, double dpi = 300, InputGuard* guard = nullptr,
             host::pdf::PdfOptions pdf = {});
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Adds the document as page number (from 1). False with a message.
  bool add(host::Document& doc, int number, std::string* error);
  // Finishes the files and gives them their names. False with a message;
  // then no output file was changed.
  bool close(std::string* error);
  int pages() const { return pages_; }
  // SVG pages link their images relative to this folder instead of their own.
  void setLinkBase(std::string folder) { linkBase_ = std::move(folder); }

  // "out.svg", 7 -> "out-0007.svg".
  static std::string numbered(const std::string& path, int number);

 private:
  bool stage(std::string* error);
  std::string path_;
  std::string ext_;
  bool numbered_;
  double dpi_;
  std::string linkBase_;
  InputGuard* guard_;
  int pages_ = 0;
  std::unique_ptr<OwnedFolder> staging_;
  std::vector<std::string> names_;  // final paths, in page order
  host::pdf::PdfOptions pdfOptions_;
  std::unique_ptr<host::pdf::PdfWriter> pdf_;
  // The photos and logos that repeat page after page, decoded once.
  std::unique_ptr<host::render::OutputImages> images_;
};

// Whether the output name has an extension the program writes.
bool knownOutput(const std::string& path);

}  // namespace varda_cli

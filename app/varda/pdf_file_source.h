// A file for qpdf to read, through a cache of one block: qpdf reads a PDF in
// small pieces and seeks before most of them, which through its own stdio
// source costs a system call or two a piece.
#pragma once

#include <qpdf/InputSource.hh>
#include <string>
#include <vector>

namespace varda_cli {

class PdfFileSource : public InputSource {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit PdfFileSource(const std::string& path);
  ~PdfFileSource() override;
  PdfFileSource(const PdfFileSource&) = delete;
  PdfFileSource& operator=(const PdfFileSource&) = delete;

  qpdf_offset_t findAndSkipNextEOL() override;
  std::string const& getName() const override { return path_; }
  qpdf_offset_t tell() override { return position_; }
  void seek(qpdf_offset_t offset, int whence) override;
  void rewind() override { position_ = 0; }
  size_t read(char* out, size_t length) override;
  void unreadCh(char) override;

 private:
  // The bytes from offset (fewer at the file's end) into out.
  size_t readAt(qpdf_offset_t offset, char* out, size_t length);

  std::string path_;
  int fd_;
  qpdf_offset_t size_;
  qpdf_offset_t position_ = 0;
  std::vector<char> block_;
  qpdf_offset_t blockStart_ = 0;
  size_t blockLength_ = 0;
};

}  // namespace varda_cli

#include "page_writer.h"

#include <cstdio>
#include <filesystem>

#include "host/render/render.h"
#include "host/svg/svg.h"

namespace fs = std::filesystem;

namespace varda_cli {

bool knownOutput(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  return ext == ".pdf" || ext == ".svg" || ext == ".png";
}

PageWriter::PageWriter(std::string path, bool numbered, host::pdf::PdfOptions pdf)
    : path_(std::move(path)),
      ext_(fs::path(path_).extension().string()),
      numbered_(numbered),
      pdfOptions_(std::move(pdf)) {}

PageWriter::~PageWriter() {
  if (pdf_) {
    pdf_.reset();
    std::error_code ec;
    fs::remove(path_ + ".part", ec);
  }
}

std::string PageWriter::numbered(const std::string& path, int number) {
  const fs::path p(path);
  char n[16];
  std::snprintf(n, sizeof n, "-%04d", number);
  return (p.parent_path() / (p.stem().string() + n + p.extension().string())).string();
}

bool PageWriter::add(host::Document& doc, int number, std::string* error) {
  if (ext_ == ".pdf") {
    if (!pdf_) {
      pdf_ = std::make_unique<host::pdf::PdfWriter>();
      if (!pdf_->open(path_ + ".part", pdfOptions_, error)) return false;
    }
    if (!pdf_->addPage(doc, error)) {
      *error += " (page " + std::to_string(number) + ")";
      return false;
    }
    ++pages_;
    return true;
  }
  const std::string out = numbered_ ? numbered(path_, number) : path_;
  bool ok = false;
  if (ext_ == ".svg") {
    ok = host::svg::writeSvgFile(doc, out, error);
  } else if (ext_ == ".png") {
    ok = host::render::writePng(doc, out, 72, error);
  } else {
    *error = path_ + ": unknown output type (use .pdf, .svg or .png)";
  }
  if (ok) ++pages_;
  return ok;
}

bool PageWriter::close(std::string* error) {
  if (!pdf_) return true;
  const bool ok = pdf_->close(error);
  // What the pages lack is said, so a finished run does not hide it.
  for (const std::string& w : pdf_->warnings())
    std::fprintf(stderr, "varda: warning: %s: %s\n", path_.c_str(), w.c_str());
  pdf_.reset();
  if (!ok) {
    std::error_code ec;
    fs::remove(path_ + ".part", ec);
    return false;
  }
  // Written under a temporary name and renamed, so a broken run leaves no half file.
  std::error_code ec;
  fs::rename(path_ + ".part", path_, ec);
  if (ec) {
    *error = path_ + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace varda_cli

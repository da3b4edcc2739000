#include "page_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>

#include "host/render/render.h"
#include "host/svg/svg.h"

namespace fs = std::filesystem;

namespace varda_cli {

struct PageWriter::Pdf {
  cairo_surface_t* surface = nullptr;
  ~Pdf() {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
};

bool knownOutput(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  return ext == ".pdf" || ext == ".svg" || ext == ".png";
}

PageWriter::PageWriter(std::string path, bool numbered)
    : path_(std::move(path)), ext_(fs::path(path_).extension().string()), numbered_(numbered) {}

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
      pdf_ = std::make_unique<Pdf>();
      pdf_->surface = cairo_pdf_surface_create((path_ + ".part").c_str(), doc.width, doc.height);
      if (cairo_surface_status(pdf_->surface) != CAIRO_STATUS_SUCCESS) {
        *error = path_ + ": cannot be written (" +
                 cairo_status_to_string(cairo_surface_status(pdf_->surface)) + ")";
        return false;
      }
    }
    // Every page of the template (Inkscape's pages: front and back), in order.
    for (const host::Rect& page : host::render::pagesOf(doc)) {
      cairo_pdf_surface_set_size(pdf_->surface, page.width(), page.height());
      cairo_t* cr = cairo_create(pdf_->surface);
      host::render::drawPage(cr, doc, page);
      cairo_show_page(cr);
      const cairo_status_t status = cairo_status(cr);
      cairo_destroy(cr);
      if (status != CAIRO_STATUS_SUCCESS) {
        *error = path_ + ": page " + std::to_string(number) + ": " + cairo_status_to_string(status);
        return false;
      }
      ++pages_;
    }
    return true;
  }
  bool ok = false;
  if (ext_ == ".svg") {
    // One file holds all of a copy's pages, as Inkscape keeps them.
    ok = host::svg::writeSvgFile(doc, numbered_ ? numbered(path_, number) : path_, error);
    if (ok) ++pages_;
  } else if (ext_ == ".png") {
    // A file a page: a copy of a template of n pages takes n numbers.
    const size_t n = host::render::pagesOf(doc).size();
    ok = true;
    for (size_t p = 0; p < n && ok; ++p) {
      const int at = static_cast<int>((static_cast<size_t>(number) - 1) * n + p + 1);
      ok = host::render::writePng(doc, numbered_ || n > 1 ? numbered(path_, at) : path_, 72, error,
                                  p);
      if (ok) ++pages_;
    }
  } else {
    *error = path_ + ": unknown output type (use .pdf, .svg or .png)";
  }
  return ok;
}

bool PageWriter::close(std::string* error) {
  if (!pdf_) return true;
  cairo_surface_finish(pdf_->surface);
  const cairo_status_t status = cairo_surface_status(pdf_->surface);
  pdf_.reset();
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = path_ + ": " + cairo_status_to_string(status);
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

#include "page_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cleanup.h"
#include "host/render/render.h"
#include "host/svg/svg.h"
#include "output_guard.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

constexpr const char* kStagingPrefix = ".varda-out-";

bool writeBytes(const std::string& path, const std::string& bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  const int saved = errno;
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) *error = path + ": cannot be written (" + std::strerror(saved) + ")";
  return ok;
}

}  // namespace

bool knownOutput(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  return ext == ".pdf" || ext == ".svg" || ext == ".png";
}

PageWriter::PageWriter(std::string path, bool numbered, double dpi, InputGuard* guard,
                       host::pdf::PdfOptions pdf)
    : path_(std::move(path)),
      ext_(fs::path(path_).extension().string()),
      numbered_(numbered),
      dpi_(dpi),
      guard_(guard),
      pdfOptions_(std::move(pdf)),
      images_(std::make_unique<host::render::OutputImages>()) {}

// The staging folder goes with everything in it: a run that did not close
// changes no output.
PageWriter::~PageWriter() {
  pdf_.reset();
  staging_.reset();
}

std::string PageWriter::numbered(const std::string& path, int number) {
  const fs::path p(path);
  char n[16];
  std::snprintf(n, sizeof n, "-%04d", number);
  return (p.parent_path() / (p.stem().string() + n + p.extension().string())).string();
}

bool PageWriter::stage(std::string* error) {
  if (staging_) return true;
  const fs::path folder = fs::absolute(path_).parent_path();
  removeStale(folder, kStagingPrefix);
  try {
    staging_ = std::make_unique<OwnedFolder>(folder, kStagingPrefix);
  } catch (const std::exception& e) {
    *error = path_ + ": cannot be written (" + e.what() + ")";
    return false;
  }
  return true;
}

bool PageWriter::add(host::Document& doc, int number, std::string* error) {
  if (guard_ != nullptr) guard_->addPlaced(doc);
  if (!stage(error)) return false;
  const fs::path staged = staging_->path() / fs::path(path_).filename();
  if (ext_ == ".pdf") {
    if (!pdf_) {
      pdf_ = std::make_unique<host::pdf::PdfWriter>();
      if (!pdf_->open(staged.string(), pdfOptions_, error)) return false;
      names_.push_back(path_);
    }
    // Every page of the template (Inkscape's pages: front and back), in order.
    for (const host::Rect& page : host::render::pagesOf(doc)) {
      if (!pdf_->addPage(doc, page, error)) {
        *error += " (page " + std::to_string(number) + ")";
        return false;
      }
      ++pages_;
    }
    return true;
  }
  bool ok = false;
  if (ext_ == ".svg") {
    // One file holds all of a copy's pages, as Inkscape keeps them.
    const std::string out = numbered_ ? numbered(path_, number) : path_;
    // Image links relative to where the page will lie, not to the staging folder.
    host::svg::WriteOptions o;
    o.baseFolder = linkBase_.empty() ? fs::absolute(out).parent_path().string() : linkBase_;
    ok = writeBytes((staging_->path() / fs::path(out).filename()).string(),
                    host::svg::writeSvg(doc, o), error);
    if (ok) {
      names_.push_back(out);
      ++pages_;
    }
  } else if (ext_ == ".png") {
    // A file a page: a copy of a template of n pages takes n numbers.
    const size_t n = host::render::pagesOf(doc).size();
    ok = true;
    for (size_t p = 0; p < n && ok; ++p) {
      const int at = static_cast<int>((static_cast<size_t>(number) - 1) * n + p + 1);
      const std::string out = numbered_ || n > 1 ? numbered(path_, at) : path_;
      ok = host::render::writePng(doc, (staging_->path() / fs::path(out).filename()).string(), dpi_,
                                  *images_, error, p);
      if (ok) {
        names_.push_back(out);
        ++pages_;
      }
    }
  } else {
    *error = path_ + ": unknown output type (use .pdf, .svg or .png)";
  }
  return ok;
}

bool PageWriter::close(std::string* error) {
  if (pdf_) {
    const bool ok = pdf_->close(error);
    // What the pages lack is said, so a finished run does not hide it.
    for (const std::string& w : pdf_->warnings())
      std::fprintf(stderr, "varda: warning: %s: %s\n", path_.c_str(), w.c_str());
    pdf_.reset();
    if (!ok) return false;
  }
  if (!staging_) return true;
  if (guard_ != nullptr) {
    for (const std::string& name : names_) {
      const std::string refused = guard_->refusal(name);
      if (!refused.empty()) {
        *error = refused;
        return false;
      }
    }
  }
  // The renames run as one step: a signal waits until every page has its name.
  DeferSignals defer;
  for (size_t i = 0; i < names_.size(); ++i) {
    const fs::path from = staging_->path() / fs::path(names_[i]).filename();
    std::error_code ec;
    fs::rename(from, names_[i], ec);
    if (ec) {
      *error = names_[i] + ": cannot be written (" + ec.message() + ")";
      // The pages already renamed go too: a failed output is not half there.
      for (size_t k = 0; k < i; ++k) fs::remove(names_[k], ec);
      return false;
    }
  }
  return true;
}

}  // namespace varda_cli

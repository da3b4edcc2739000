/*
 * Ties one runtime to one document store. The constructor fills the runtime's registry with each
 * module's suites, so that they are there before start() lets plug-ins look for them. Opening puts
 * a document in the store, and saving and undo points work on whichever document is current there.
 */
#include "host/session/session.h"

#include <filesystem>

#include "host/document/document_suites.h"
#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"
#include "host/svg/svg.h"
#include "host/svg/undo.h"
#include "host/text/suites.h"
#include "host/unicode_string_suite.h"

namespace host {

Session::Session(HostOptions options) : host_(std::move(options)) {
  SuiteRegistry& r = host_.registry();
  for (const SuiteEntry& e : documentSuites(documents_)) r.add(e);
  for (const SuiteEntry& e : svg::undoSuites(documents_)) r.add(e);
  for (const SuiteEntry& e : text::textSuites()) r.add(e);
  r.add(unicodeStringSuiteEntry());
  r.add(nav::navigationSuiteEntry());
  r.add(datafile::dataFileSuiteEntry());
  // The hook may hold this because a Session is never copied or moved. With no document open there
  // is nothing to keep for undo.
  host_.setBeforeCommand([this] {
    if (documents_.current() != nullptr) svg::markUndoPoint(documents_);
  });
}

Session::~Session() {
  // Plug-ins shut down while the documents and choosers they use still exist.
  host_.shutdown();
}

Document* Session::open(const std::string& path, std::string* error,
                        std::vector<std::string>* warnings) {
  return svg::openDocument(documents_, path, error, warnings);
}

bool Session::save(const std::string& path, std::string* error,
                   std::vector<std::string>* warnings) {
  Document* doc = documents_.current();
  if (doc == nullptr) {
    if (error) *error = "no document is open";
    return false;
  }
  // Only the last extension counts, and its case matters: a.svg.pdf is written as PDF, card.SVG is
  // refused.
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".svg") return svg::writeSvgFile(*doc, path, error);
  if (ext == ".pdf") return pdf::writePdf({doc}, path, {}, error, warnings);
  if (ext == ".png") return render::writePng(*doc, path, 72, error);
  if (error) *error = path + ": unknown output type (use .svg, .pdf or .png)";
  return false;
}

}  // namespace host

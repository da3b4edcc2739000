#include "join.h"

#include <filesystem>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "page_writer.h"

namespace fs = std::filesystem;

namespace varda_cli {

bool joinPdf(const std::vector<std::string>& parts, const std::string& out, std::string* error) {
  const std::string temporary = out + ".part";
  try {
    QPDF joined;
    joined.emptyPDF();
    QPDFPageDocumentHelper pages(joined);
    // The sources stay open until the joined file is written: its pages
    // are copied from them then.
    std::vector<std::unique_ptr<QPDF>> sources;
    std::string version;
    for (const std::string& part : parts) {
      auto source = std::make_unique<QPDF>();
      // cairo names an image used twice on a page twice in the page's
      // resources (the same object both times), which qpdf warns about.
      source->setSuppressWarnings(true);
      source->processFile(part.c_str());
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
        pages.addPage(page, false);
      if (sources.empty()) {
        QPDFObjectHandle info = source->getTrailer().getKey("/Info");
        if (info.isDictionary())
          joined.getTrailer().replaceKey("/Info", joined.copyForeignObject(info));
        // What makes a part PDF/X (its output intent and metadata) makes
        // the whole so too.
        QPDFObjectHandle root = source->getRoot();
        for (const char* key : {"/OutputIntents", "/Metadata"})
          if (root.hasKey(key)) {
            // Only indirect objects cross files; copied deep, with what they name.
            QPDFObjectHandle value = root.getKey(key);
            if (!value.isIndirect()) value = source->makeIndirectObject(value);
            joined.getRoot().replaceKey(key, joined.copyForeignObject(value));
          }
        version = source->getPDFVersion();
      }
      sources.push_back(std::move(source));
    }
    QPDFWriter writer(joined, temporary.c_str());
    // Objects stay readable as the parts had them (no object streams).
    writer.setObjectStreamMode(qpdf_o_preserve);
    if (!version.empty()) writer.setMinimumPDFVersion(version);
    writer.write();
  } catch (const std::exception& e) {
    *error = out + ": the parts could not be joined (" + e.what() + ")";
    std::error_code ec;
    fs::remove(temporary, ec);
    return false;
  }
  std::error_code ec;
  fs::rename(temporary, out, ec);
  if (ec) {
    *error = out + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

bool joinNumbered(const std::vector<std::string>& files, const std::string& out,
                  std::string* error) {
  std::vector<std::string> copied;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string target = PageWriter::numbered(out, static_cast<int>(i + 1));
    std::error_code ec;
    if (fs::equivalent(files[i], target, ec)) continue;  // already in its place
    fs::copy_file(files[i], target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      *error = target + ": " + ec.message();
      for (const std::string& c : copied) fs::remove(c, ec);
      return false;
    }
    copied.push_back(target);
  }
  return true;
}

}  // namespace varda_cli

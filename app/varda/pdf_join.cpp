// joinPdf: the parts' pages written into one PDF as they are read, one part
// open at a time. qpdf reads the parts; the joined file is written here,
// object by object, so that what is held in memory does not grow with the
// number of pages: qpdf's own writer would keep every copied object of every
// part until the end.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <qpdf/QPDF.hh>
#include <stdexcept>
#include <string>
#include <vector>

#include "join.h"
#include "pdf_file_source.h"

namespace fs = std::filesystem;

namespace varda_cli {

namespace {

// A file identifier made from every byte written (two 64-bit lanes), so that
// the same parts give the same file.
class ContentHash {
 public:
  void add(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const auto byte = static_cast<unsigned char>(s[i]);
      a_ = (a_ ^ byte) * 0x100000001b3ull;
      b_ = (b_ ^ byte) * 0x9e3779b97f4a7c15ull + 1;
    }
  }
  std::string hex() const {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a_),
                  static_cast<unsigned long long>(b_));
    return text;
  }

 private:
  uint64_t a_ = 0xcbf29ce484222325ull, b_ = 0x84222325cbf29ce4ull;
};

class JoinedPdf {
 public:
  explicit JoinedPdf(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) fail(path);
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    offsets_.resize(3);  // 1 the catalog, 2 the page tree; written last
  }
  ~JoinedPdf() {
    if (file_ != nullptr) std::fclose(file_);
  }
  JoinedPdf(const JoinedPdf&) = delete;
  JoinedPdf& operator=(const JoinedPdf&) = delete;

  // The part's pages, after those of the parts before.
  void addPart(const std::string& path) {
    queue_.clear();
    ids_.clear();
    // qpdf keeps every object it has read until the part is closed (some
    // kilobytes a page), so a long part is opened again every so many pages,
    // and its page tree walked on from where the last opening stopped. Its
    // objects keep their numbers: what was written once is named again.
    std::vector<TreeStep> walk;
    for (bool more = true; more;) {
      QPDF part;
      // cairo names an image used twice on a page twice in the page's
      // resources (the same object both times), which qpdf warns about.
      part.setSuppressWarnings(true);
      part.processInputSource(std::make_shared<PdfFileSource>(path));
      if (walk.empty()) {
        if (first_) takeDocumentKeys(part);
        walk.push_back({part.getRoot().getKey("/Pages").getObjGen(), 0});
      }
      more = walkPages(part, walk, kPagesPerOpening);
    }
  }

  // The catalog, the page tree, the cross-reference table and the trailer;
  // then the file is closed.
  void finish() {
    if (first_) throw std::runtime_error("no part was given");
    std::string kids;
    for (int id : pages_) kids += std::to_string(id) + " 0 R ";
    writeObject(
        2, "<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [ " + kids + "] >>");
    writeObject(1, "<< /Type /Catalog /Pages 2 0 R" + catalogKeys_ + " >>");
    const uint64_t xref = offset_;
    std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char entry[32];
    for (size_t id = 1; id < offsets_.size(); ++id) {
      std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                    static_cast<unsigned long long>(offsets_[id]));
      table += entry;
    }
    write(table);
    const std::string id = "<" + hash_.hex() + ">";
    std::string trailer = "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R";
    if (info_ != 0) trailer += " /Info " + std::to_string(info_) + " 0 R";
    trailer += " /ID [" + id + id + "] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    write(trailer);
    FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) fail("close");
  }

 private:
  static constexpr size_t kPagesPerOpening = 500;
  // Deeper page trees (or trees that hold themselves) are refused.
  static constexpr size_t kTreeDepth = 64;

  // A node of the page tree and the next of its kids to visit.
  struct TreeStep {
    QPDFObjGen node;
    int kid;
  };

  // Writes up to count pages in the tree's order, from where walk stands;
  // walk is left where the next page is. False when the tree is done.
  bool walkPages(QPDF& part, std::vector<TreeStep>& walk, size_t count) {
    while (!walk.empty()) {
      TreeStep& step = walk.back();
      QPDFObjectHandle kids = part.getObject(step.node).getKey("/Kids");
      if (!kids.isArray() || step.kid >= kids.getArrayNItems()) {
        walk.pop_back();
        continue;
      }
      QPDFObjectHandle kid = kids.getArrayItem(step.kid++);
      if (!kid.isIndirect() || !kid.isDictionary()) continue;
      if (kid.hasKey("/Kids")) {
        if (walk.size() >= kTreeDepth) throw std::runtime_error("the page tree is too deep");
        walk.push_back({kid.getObjGen(), 0});
        continue;
      }
      if (count == 0) {
        --walk.back().kid;  // this page starts the next opening
        return true;
      }
      --count;
      pages_.push_back(idOf(kid, true));
      writeQueued();
    }
    return false;
  }

  // The first part's document information, and what makes the whole PDF/X
  // (its output intent and metadata).
  void takeDocumentKeys(QPDF& part) {
    first_ = false;
    version_ = part.getPDFVersion();
    QPDFObjectHandle info = part.getTrailer().getKey("/Info");
    if (info.isDictionary()) info_ = info.isIndirect() ? idOf(info) : direct(info);
    QPDFObjectHandle root = part.getRoot();
    for (const char* key : {"/OutputIntents", "/Metadata"})
      if (root.hasKey(key)) catalogKeys_ += std::string(" ") + key + " " + value(root.getKey(key));
    writeQueued();
  }

  [[noreturn]] static void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
  }

  void write(const char* s, size_t n) {
    if (offset_ == 0) {
      // The first part's version: the parts of one run share it.
      const std::string head =
          "%PDF-" + (version_.empty() ? std::string("1.7") : version_) + "\n%\xBF\xF7\xA2\xFE\n";
      put(head.data(), head.size());
    }
    put(s, n);
  }
  void write(const std::string& s) { write(s.data(), s.size()); }
  void put(const char* s, size_t n) {
    if (n != 0 && std::fwrite(s, 1, n, file_) != n) fail("write");
    hash_.add(s, n);
    offset_ += n;
  }

  int newId() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
  }

  void writeObject(int id, const std::string& body) {
    begin(id);
    write(body);
    write("\nendobj\n");
  }
  void begin(int id) {
    write(nullptr, 0);  // the header, before the first object's offset is taken
    offsets_[static_cast<size_t>(id)] = offset_;
    write(std::to_string(id) + " 0 obj\n");
  }

  // The joined file's number for an object of the open part; the object is
  // queued to be written the first time.
  int idOf(QPDFObjectHandle object, bool page = false) {
    const auto source = static_cast<size_t>(object.getObjectID());
    if (source >= ids_.size()) ids_.resize(std::max(source + 1, 2 * ids_.size()), 0);
    int& id = ids_[static_cast<size_t>(source)];
    if (id == 0) {
      id = newId();
      // (Not isPageObject: it lists every page of the part. And getKey only
      // on a dictionary: on a stream qpdf keeps a warning each time.)
      queue_.push_back(
          {object, id,
           page || (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page"))});
    }
    return id;
  }

  // A direct dictionary written as an object of its own.
  int direct(QPDFObjectHandle object) {
    const int id = newId();
    writeObject(id, value(object, true));
    writeQueued();
    return id;
  }

  // The object's text, its references renumbered (and queued).
  std::string value(QPDFObjectHandle object, bool top = false) {
    std::string text;
    append(text, object, top);
    return text;
  }
  void append(std::string& text, QPDFObjectHandle object, bool top) {
    if (!top && object.isIndirect()) {
      text += std::to_string(idOf(object));
      text += " 0 R";
    } else if (object.isDictionary()) {
      text += "<<";
      appendEntries(text, object, nullptr);
      text += " >>";
    } else if (object.isArray()) {
      text += '[';
      for (QPDFObjectHandle item : object.aitems()) {
        text += ' ';
        append(text, item, false);
      }
      text += " ]";
    } else {
      text += object.unparse();
    }
  }
  // The dictionary's keys and values, but skipped.
  void appendEntries(std::string& text, QPDFObjectHandle dict, const char* skipped) {
    for (const std::string& key : dict.getKeys()) {
      if (skipped != nullptr && key == skipped) continue;
      appendEntry(text, key, dict.getKey(key));
    }
  }
  void appendEntry(std::string& text, const std::string& key, QPDFObjectHandle value) {
    text += ' ';
    text += QPDFObjectHandle::newName(key).unparse();
    text += ' ';
    append(text, value, false);
  }

  // A page under the joined page tree. What it took from the tree of its
  // part (which is not copied) becomes its own.
  std::string pageText(QPDFObjectHandle page) {
    std::string text = "<< /Parent 2 0 R";
    appendEntries(text, page, "/Parent");
    for (const char* key : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"}) {
      if (page.hasKey(key)) continue;
      QPDFObjectHandle node = page.getKey("/Parent");
      for (size_t depth = 0; node.isDictionary() && depth < kTreeDepth; ++depth) {
        if (node.hasKey(key)) {
          appendEntry(text, key, node.getKey(key));
          break;
        }
        node = node.getKey("/Parent");
      }
    }
    return text + " >>";
  }

  // Writes what was queued, and what that names, until nothing is left.
  void writeQueued() {
    while (!queue_.empty()) {
      Queued next = queue_.back();
      queue_.pop_back();
      if (next.object.isStream()) {
        // The data goes as it is stored (still compressed); its length is
        // that of the bytes written.
        const std::shared_ptr<Buffer> data = next.object.getRawStreamData();
        std::string text = "<< /Length " + std::to_string(data->getSize());
        appendEntries(text, next.object.getDict(), "/Length");
        text += " >>\nstream\n";
        begin(next.id);
        write(text);
        write(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        write("\nendstream\nendobj\n");
      } else {
        writeObject(next.id, next.page && next.object.isDictionary() ? pageText(next.object)
                                                                     : value(next.object, true));
      }
    }
  }

  FILE* file_;
  uint64_t offset_ = 0;
  bool first_ = true;
  ContentHash hash_;
  std::string version_;
  std::vector<uint64_t> offsets_;  // by the joined file's object number
  std::vector<int> pages_;         // the joined file's page objects, in order
  int info_ = 0;
  std::string catalogKeys_;
  // Of the open part: its objects' numbers in the joined file (0: not yet
  // given one; grown as objects are met, as qpdf's count of them reads every
  // object), and the objects given a number but not yet written.
  std::vector<int> ids_;
  struct Queued {
    QPDFObjectHandle object;
    int id;
    bool page;
  };
  std::vector<Queued> queue_;
};

}  // namespace

bool joinPdf(const std::vector<std::string>& parts, const std::string& out, std::string* error) {
  const std::string temporary = out + ".part";
  try {
    JoinedPdf joined(temporary);
    for (const std::string& part : parts) joined.addPart(part);
    joined.finish();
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

}  // namespace varda_cli

/*
 * Assembles a whole PDF from documents: open() writes the header and reserves the page tree,
 * addPage() paints and writes one page at a time, and close() adds what is known only at the end,
 * such as fonts, page tree, information and catalog. All of it shares one State, made anew by
 * open(). Page content also feeds a running hash, from which the file's ids are formed. Each step
 * returns false on failure and can put a message in error; writePdf() runs the whole sequence for
 * a list of documents.
 */
#include "host/pdf/pdf_writer.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "host/render/render.h"
#include "object_writer.h"
#include "page_painter.h"
#include "pdf_syntax.h"
#include "print_marks.h"
#include "resource_book.h"

namespace host::pdf {

// The book is made with out and declared after it, so it is destroyed first. It stays empty until
// open() succeeds, which is how addPage() and close() know whether there is a file to work on.
struct PdfWriter::State {
  std::string path;
  PdfOptions options;
  ObjectWriter out;
  std::optional<ResourceBook> book;
  int pagesObj = 0;
  std::vector<int> kids;
  std::vector<std::string> warnings;
  uint64_t hash = 1469598103934665603ull;  // of the pages, for the file's id
  bool failed = false;
};

namespace {

std::string box(double x0, double y0, double x1, double y1) {
  return "[" + number(x0) + " " + number(y0) + " " + number(x1) + " " + number(y1) + "]";
}

// "D:20261219001500Z" for the information, ISO 8601 for the metadata.
std::pair<std::string, std::string> nowStamps() {
  // Both stamps come from one reading of the clock, so the information dictionary and the metadata
  // cannot differ by a second.
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // UTC, as the Z at the end of both formats says.
  gmtime_r(&t, &tm);
  char pdf[32], iso[32];
  std::strftime(pdf, sizeof pdf, "D:%Y%m%d%H%M%SZ", &tm);
  std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return {pdf, iso};
}

// Enough for text between tags; quotes pass unchanged, so the result does not suit an attribute
// value.
std::string xmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Spreads a 64-bit hash over the 128 bits of a UUID, with the version set to 4 and the variant
// bits to binary 10. For 0x0123456789ABCDEF it begins 01234567-89ab-4def-8123, and the last group
// comes from a multiplied copy of the hash.
std::string uuid(uint64_t h) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(h >> 32),
                static_cast<unsigned>((h >> 16) & 0xFFFF),
                static_cast<unsigned>(h & 0x0FFF) | 0x4000,
                static_cast<unsigned>((h >> 48) & 0x3FFF) | 0x8000,
                static_cast<unsigned long long>(h * 0x9E3779B97F4A7C15ull) & 0xFFFFFFFFFFFFull);
  return buf;
}

// The XMP packet PDF/X-4 asks for: version, title, dates, document ids.
std::string xmp(const PdfOptions& o, const std::string& iso, uint64_t id) {
  // An empty title gets the same fallback as in close(), as the metadata and the information
  // dictionary should agree.
  std::string title = xmlEscape(o.title.empty() ? "VARDA" : o.title);
  return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
         "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
         "xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\" "
         "xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\">\n"
         "<dc:format>application/pdf</dc:format>\n"
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
         title +
         "</rdf:li></rdf:Alt></dc:title>\n"
         "<xmp:CreateDate>" +
         iso + "</xmp:CreateDate>\n<xmp:ModifyDate>" + iso +
         "</xmp:ModifyDate>\n<xmp:MetadataDate>" + iso +
         "</xmp:MetadataDate>\n<xmp:CreatorTool>VARDA</xmp:CreatorTool>\n"
         "<pdf:Producer>VARDA</pdf:Producer>\n<pdf:Trapped>False</pdf:Trapped>\n"
         "<xmpMM:DocumentID>uuid:" +
         uuid(id) + "</xmpMM:DocumentID>\n<xmpMM:InstanceID>uuid:" + uuid(id ^ 0x5bd1e995) +
         "</xmpMM:InstanceID>\n<xmpMM:VersionID>1</xmpMM:VersionID>\n"
         "<xmpMM:RenditionClass>default</xmpMM:RenditionClass>\n"
         "<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>\n"
         "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

}  // namespace

// Defined here because the owning pointer can destroy a State only where that type is complete.
PdfWriter::PdfWriter() = default;
PdfWriter::~PdfWriter() = default;

int PdfWriter::pages() const {
  return s_ ? static_cast<int>(s_->kids.size()) : 0;
}

const std::vector<std::string>& PdfWriter::warnings() const {
  // The function returns a reference, so the empty list must outlive the call.
  static const std::vector<std::string> none;
  return s_ ? s_->warnings : none;
}

bool PdfWriter::open(const std::string& path, const PdfOptions& options, std::string* error) {
  s_ = std::make_unique<State>();
  s_->path = path;
  s_->options = options;
  // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
  if (!(options.bleed >= 0 && options.bleed <= kMaxBleed)) {
    if (error) *error = path + ": the bleed must be between 0 and 300 points";
    return false;
  }
  // PDF/X-4 is a profile of PDF 1.6.
  if (!s_->out.open(path, options.pdfx ? "1.6" : "1.7")) {
    if (error) *error = path + ": cannot be written";
    return false;
  }
  s_->book.emplace(s_->out, options.pdfx);
  // Each page names this object as its parent, so the number is needed before the first page;
  // close() writes the object once all the pages are known.
  s_->pagesObj = s_->out.reserve();
  return true;
}

bool PdfWriter::addPage(const Document& doc, std::string* error) {
  return addPage(doc, Rect{0, doc.height, doc.width, 0}, error);
}

bool PdfWriter::addPage(const Document& doc, const Rect& area, std::string* error) {
  if (!s_ || !s_->book) {
    if (error) *error = "no PDF file is open";
    return false;
  }
  State& s = *s_;
  ResourceBook& book = *s.book;
  const double w = area.width(), h = area.height(), b = s.options.bleed;
  // The distance from the trim edge to the edge of the media box, the same on all four sides.
  const double margin = b + (s.options.marks ? kMarksMargin : 0);
  PageResources res;
  // Only the number is fixed now. Painting and the marks fill the resources, so their dictionary
  // is written after both.
  res.object = s.out.reserve();
  // Artwork coordinates are moved by the margin (and the page's corner) so
  // the media box starts at the origin, as prepress programs expect.
  std::string content =
      "1 0 0 1 " + number(margin - area.left) + " " + number(margin - area.bottom) + " cm\n";
  // The box is the area widened by the margin, which the matrix above moves onto the media box:
  // for an area from 0 to 100 and a margin of 10, -10 to 110 becomes 0 to 120.
  content += paintPage(doc, book, res,
                       number(area.left - margin) + " " + number(area.bottom - margin) + " " +
                           number(area.right + margin) + " " + number(area.top + margin));
  // The marks are drawn in the page's own coordinates.
  if (area.left != 0 || area.bottom != 0)
    content += "1 0 0 1 " + number(area.left) + " " + number(area.bottom) + " cm\n";
  // With both moves in force the origin lies at the corner of the trim box, as margin - left +
  // left is the margin.
  if (s.options.marks) content += cropMarks(w, h, b, book, res);
  // Runs over the finished content, marks included, and carries on from page to page, so the order
  // of the pages counts too.
  for (char c : content) s.hash = (s.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;

  int contentObj = s.out.reserve(), pageObj = s.out.reserve();
  s.out.stream(contentObj, "", content);
  s.out.object(res.object, res.dictionary());
  // With a width of 100, a bleed of 10 and a margin of 30, the media box is 160 wide, the trim box
  // runs from 30 to 130 and the bleed box from 20 to 140.
  const double m = margin;
  std::string page = "<</Type/Page/Parent " + std::to_string(s.pagesObj) + " 0 R/MediaBox" +
                     box(0, 0, w + 2 * m, h + 2 * m) + "/TrimBox" + box(m, m, m + w, m + h) +
                     "/BleedBox" + box(m - b, m - b, m + w + b, m + h + b) + "/Resources " +
                     std::to_string(res.object) + " 0 R/Contents " + std::to_string(contentObj) +
                     " 0 R";
  // Transparency blends in the printing condition's CMYK.
  if (res.transparency && s.options.pdfx) page += "/Group<</S/Transparency/CS/DeviceCMYK>>";
  s.out.object(pageObj, page + ">>");
  s.kids.push_back(pageObj);
  // The page is already in kids, so its size is this page's number counted from 1.
  for (std::string& warning : book.takeWarnings())
    s.warnings.push_back("page " + std::to_string(s.kids.size()) + ": " + warning);
  if (!s.out.good()) {
    if (error) *error = s.path + ": page " + std::to_string(s.kids.size()) + " cannot be written";
    return false;
  }
  return true;
}

bool PdfWriter::close(std::string* error) {
  if (!s_ || !s_->book) return false;
  State& s = *s_;
  if (s.kids.empty()) {
    if (error) *error = s.path + ": no page to write";
    return false;
  }
  // Fonts wait until now because any page may add glyphs to them; the pages have referred to their
  // objects by number all along.
  if (!s.book->fonts.writeAll(error)) return false;
  std::string kids;
  for (int k : s.kids) kids += std::to_string(k) + " 0 R ";
  s.out.object(s.pagesObj,
               "<</Type/Pages/Count " + std::to_string(s.kids.size()) + "/Kids[" + kids + "]>>");
  auto [stamp, iso] = nowStamps();
  // Reserved only after the checks above; finish() fails if a reserved number is left without its
  // object.
  int info = s.out.reserve(), catalog = s.out.reserve();
  std::string title = s.options.title.empty() ? "VARDA" : s.options.title;
  std::string infoDict = "<</Title" + literal(title) + "/Creator(VARDA)/Producer(VARDA)" +
                         "/CreationDate" + literal(stamp) + "/ModDate" + literal(stamp);
  std::string cat = "<</Type/Catalog/Pages " + std::to_string(s.pagesObj) + " 0 R";
  if (s.options.pdfx) {
    infoDict += "/Trapped/False/GTS_PDFXVersion(PDF/X-4)";
    int icc = s.book->profile(kCmykProfile, 4);
    // Without the profile there is no output intent to refer to, so the file is given up instead
    // of being finished without one.
    if (!icc) {
      if (error) *error = std::string(kCmykProfile) + ": the printing profile cannot be read";
      return false;
    }
    int meta = s.out.reserve();
    s.out.stream(meta, "/Type/Metadata/Subtype/XML", xmp(s.options, iso, s.hash), true);
    cat += "/Metadata " + std::to_string(meta) +
           " 0 R/OutputIntents[<</Type/OutputIntent/S/GTS_PDFX"
           "/OutputConditionIdentifier(Custom)/OutputCondition(CMYK printing)"
           "/Info(Ghostscript default CMYK)/RegistryName(http://www.color.org)"
           "/DestOutputProfile " +
           std::to_string(icc) + " 0 R>>]";
  }
  s.out.object(info, infoDict + ">>");
  s.out.object(catalog, cat + ">>");
  char id[40];
  // Two groups of 16 hex digits make a 16-byte id; the page count goes into the second.
  std::snprintf(id, sizeof id, "%016llX%016llX", static_cast<unsigned long long>(s.hash),
                static_cast<unsigned long long>(s.hash * 0x9E3779B97F4A7C15ull + s.kids.size()));
  // Must come last: it writes the offsets of all the objects and closes the file.
  if (!s.out.finish(catalog, info, id)) {
    if (error) *error = s.path + ": cannot be written";
    return false;
  }
  return true;
}

bool writePdf(const std::vector<const Document*>& docs, const std::string& path,
              const PdfOptions& options, std::string* error, std::vector<std::string>* warnings) {
  PdfWriter w;
  // Once ok is false the later calls are skipped, so error keeps the message of the first failure.
  // An empty list of documents fails in close(), which wants at least one page.
  bool ok = w.open(path, options, error);
  for (const Document* d : docs)
    for (const Rect& page : render::pagesOf(*d)) ok = ok && w.addPage(*d, page, error);
  ok = ok && w.close(error);
  // Copied on failure too, since the warnings gathered so far may help explain it.
  if (warnings) *warnings = w.warnings();
  return ok;
}

}  // namespace host::pdf

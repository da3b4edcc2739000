// What the PDF holds, read back with qpdf: paths drawn with as few operators as
// their shape allows, and each image file one image object however many pages
// draw it.
#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <sstream>

#include "host/render/render.h"
#include "host/svg/svg.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

fs::path outDir() {
  fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out" / "objects";
  fs::create_directories(dir);
  return dir;
}

std::unique_ptr<Document> readPage(const std::string& body) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"200pt\" height=\"200pt\" viewBox=\"0 0 200 200\">" +
      body + "</svg>";
  svg::ReadResult r = svg::readSvg(svg, (outDir() / "page.svg").string());
  EXPECT_TRUE(r.doc) << r.error;
  return std::move(r.doc);
}

// The operators of every page's content stream, counted.
std::map<std::string, int> operatorsOf(const std::string& pdf) {
  QPDF q;
  q.processFile(pdf.c_str());
  std::map<std::string, int> ops;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages()) {
    Pl_Buffer buffer("contents");
    page.pipeContents(&buffer);
    std::unique_ptr<Buffer> b(buffer.getBuffer());
    std::istringstream words(
        std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize()));
    for (std::string w; words >> w;)
      if (std::isalpha(static_cast<unsigned char>(w[0]))) ++ops[w];
  }
  return ops;
}

int imageObjects(const std::string& pdf) {
  QPDF q;
  q.processFile(pdf.c_str());
  int n = 0;
  for (QPDFObjectHandle o : q.getAllObjects())
    if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Image")) ++n;
  return n;
}

TEST(PdfObjects, StraightSidesAreLinesAndRectanglesAreRe) {
  const struct {
    const char* path;
    std::map<std::string, int> ops;  // operators that must appear this often
  } cases[] = {
      // An axis-aligned rectangle, drawn either way round.
      {"<path d=\"M 10,10 H 60 V 40 H 10 Z\"/>", {{"re", 1}, {"l", 0}, {"c", 0}}},
      {"<path d=\"M 10,10 V 40 H 60 V 10 Z\"/>", {{"re", 1}, {"l", 0}, {"c", 0}}},
      // A triangle: lines only.
      {"<path d=\"M 10,10 L 60,10 L 30,50 Z\"/>", {{"re", 0}, {"l", 2}, {"c", 0}}},
      // A slanted four-sided shape is no rectangle.
      {"<path d=\"M 10,10 L 60,20 L 60,50 L 10,40 Z\"/>", {{"re", 0}, {"l", 3}, {"c", 0}}},
      // A curve stays a curve, its straight side a line.
      {"<path d=\"M 10,10 C 20,40 40,40 50,10 Z\"/>", {{"c", 1}, {"l", 0}}},
      // Two modules of a code in one compound path: one fill.
      {"<path d=\"M 10,10 H 12 V 40 H 10 Z M 14,10 H 17 V 40 H 14 Z\"/>", {{"f", 1}, {"c", 0}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::unique_ptr<Document> doc =
        readPage(std::string(cases[i].path).insert(5, " fill=\"#000\""));
    ASSERT_TRUE(doc) << "i:" << i;
    const std::string pdf = (outDir() / ("shape-" + std::to_string(i) + ".pdf")).string();
    std::string err;
    ASSERT_TRUE(render::writePdf({doc.get()}, pdf, &err)) << "i:" << i << " " << err;
    std::map<std::string, int> ops = operatorsOf(pdf);
    for (const auto& [op, count] : cases[i].ops)
      EXPECT_EQ(ops[op], count) << "i:" << i << " operator " << op;
  }
}

TEST(PdfObjects, EachImageFileIsOneObjectInTheWholeFile) {
  const std::string photos = VARDA_SOURCE_DIR "/examples/cards/photos/";
  std::string body;
  for (const char* f : {"photo1.png", "photo2.png", "photo1.png"})
    body +=
        "<image x=\"10\" y=\"10\" width=\"40\" height=\"50\" xlink:href=\"" + photos + f + "\"/>";
  std::unique_ptr<Document> doc = readPage(body);
  ASSERT_TRUE(doc);
  std::string err;
  // Pages drawn through one store of the output's images, and pages drawn
  // each with a store of its own: cairo knows the file by its unique id.
  const std::string shared = (outDir() / "images-shared.pdf").string();
  ASSERT_TRUE(render::writePdf({doc.get(), doc.get(), doc.get()}, shared, &err)) << err;
  EXPECT_EQ(imageObjects(shared), 2);

  const std::string apart = (outDir() / "images-apart.pdf").string();
  cairo_surface_t* surface = cairo_pdf_surface_create(apart.c_str(), 200, 200);
  for (int page = 0; page < 3; ++page) {
    render::OutputImages images;
    cairo_t* cr = cairo_create(surface);
    render::drawDocument(cr, *doc, images);
    cairo_show_page(cr);
    cairo_destroy(cr);
  }
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  EXPECT_EQ(imageObjects(apart), 2);
}

}  // namespace
}  // namespace host::testing

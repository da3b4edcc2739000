// The same document written as SVG and drawn by rsvg-convert, and written as
// PDF and drawn by pdftoppm, compared pixel by pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"
#include "host/svg/svg.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;
const std::string kTemplates = VARDA_SOURCE_DIR "/examples/templates/";

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

bool readPng(const std::string& path, Pixels* out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  out->width = static_cast<int>(img.width);
  out->height = static_cast<int>(img.height);
  out->rgba.resize(PNG_IMAGE_SIZE(img));
  png_color white = {255, 255, 255};
  bool ok = png_image_finish_read(&img, &white, out->rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// The largest channel difference of two pixels.
int distance(const uint8_t* p, const uint8_t* q) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(p[c] - q[c]));
  return d;
}

// Whether pixel (x, y) of a has a pixel of nearly its colour in b at most one
// pixel away: the two renderers smooth edges and round positions each their
// own way, so an edge may fall one pixel over.
bool matches(const Pixels& a, const Pixels& b, int x, int y) {
  const uint8_t* p = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int qx = x + dx, qy = y + dy;
      if (qx < 0 || qy < 0 || qx >= b.width || qy >= b.height) continue;
      if (distance(p, &b.rgba[(static_cast<size_t>(qy) * b.width + qx) * 4]) <= 64) return true;
    }
  return false;
}

// The share of pixels of either image that have no pixel of nearly their
// colour in the other one within one pixel. A shape missing, moved by more
// than a pixel or in another colour does not pass.
double differingShare(const Pixels& a, const Pixels& b) {
  int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
  long differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!matches(a, b, x, y) || !matches(b, a, x, y)) ++differ;
  return static_cast<double>(differ) / (static_cast<double>(w) * h);
}

bool haveTool(const char* name) {
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The two PDF writers: the print one (the host's PDF output) and cairo's.
enum class PdfBackend { Print, Cairo };
const PdfBackend kBackends[] = {PdfBackend::Print, PdfBackend::Cairo};

// Writes the document as SVG and PDF, draws both and returns the share of
// pixels that differ (negative when a tool failed).
double compareRenderers(Document& doc, const std::string& name, PdfBackend backend) {
  fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out" /
                 (name + (backend == PdfBackend::Cairo ? "-cairo" : ""));
  fs::create_directories(dir / "images");
  // librsvg loads only files at or below the SVG's own folder: the images
  // go beside the page for this comparison.
  doc.forEachArt([&](ArtObject* a) {
    if (a->kind != ArtKind::Placed) return;
    fs::path copy = dir / "images" / fs::path(a->placed.file).filename();
    fs::copy_file(a->placed.file, copy, fs::copy_options::overwrite_existing);
    a->placed.file = copy.string();
  });
  std::string err;
  if (!svg::writeSvgFile(doc, (dir / "page.svg").string(), &err)) return -1;
  const std::string pdfPath = (dir / "page.pdf").string();
  if (backend == PdfBackend::Cairo ? !render::writePdf({&doc}, pdfPath, &err)
                                   : !pdf::writePdf({&doc}, pdfPath, {}, &err))
    return -1;
  std::string d = dir.string();
  if (std::system(("rsvg-convert --dpi-x 288 --dpi-y 288 -b white '" + d + "/page.svg' -o '" + d +
                   "/svg.png'")
                      .c_str()) != 0 ||
      std::system(
          ("pdftoppm -r 288 -png -singlefile '" + d + "/page.pdf' '" + d + "/pdf'").c_str()) != 0)
    return -1;
  Pixels a, b;
  if (!readPng(d + "/svg.png", &a) || !readPng(d + "/pdf.png", &b)) return -1;
  if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) return -1;
  // The page is not blank: the comparison saw the drawing.
  long dark = 0;
  for (size_t i = 0; i < b.rgba.size(); i += 4) dark += b.rgba[i] < 128;
  if (dark < 100) return -1;
  double share = differingShare(a, b);
  std::printf("%s: %.3f %% of pixels differ\n", name.c_str(), share * 100);
  return share;
}

class RenderCompare : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderCompare, SvgAndPdfDrawTheSamePixels) {
  if (!haveTool("rsvg-convert") || !haveTool("pdftoppm"))
    GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
  svg::ReadResult r = svg::readSvgFile(kTemplates + GetParam());
  ASSERT_TRUE(r.doc) << r.error;
  for (PdfBackend b : kBackends) {
    SCOPED_TRACE(b == PdfBackend::Cairo ? "cairo" : "print");
    double share = compareRenderers(*r.doc, GetParam(), b);
    EXPECT_GE(share, 0);
    EXPECT_LT(share, 0.01);
  }
}

// Text narrowed by its horizontal scale (as overflow fitting leaves it) is
// narrowed alike in both.
TEST(RenderScaledText, NarrowedTextDrawsTheSame) {
  if (!haveTool("rsvg-convert") || !haveTool("pdftoppm"))
    GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
  svg::ReadResult r = svg::readSvgFile(kTemplates + "card.svg");
  ASSERT_TRUE(r.doc) << r.error;
  r.doc->forEachArt([&](ArtObject* a) {
    if (a->kind != ArtKind::TextFrame) return;
    text::Story* s = r.doc->textStore()->story(r.doc->textStore()->storyOf(a->textFrame));
    text::CharFeatures narrow;
    narrow.horizontalScale = 0.6f;
    s->addCharFeatures(0, s->size(), narrow);
    r.doc->textStore()->invalidate(r.doc->textStore()->storyOf(a->textFrame));
  });
  for (PdfBackend b : kBackends) {
    SCOPED_TRACE(b == PdfBackend::Cairo ? "cairo" : "print");
    double share = compareRenderers(*r.doc, "card-narrowed", b);
    EXPECT_GE(share, 0);
    EXPECT_LT(share, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, RenderCompare,
                         ::testing::Values("card.svg", "cards-3x3.svg", "notice.svg", "seal.svg"));

TEST(RenderTest, HiddenArtIsNotDrawnAndPdfPagesFollowTheDocuments) {
  svg::ReadResult one = svg::readSvgFile(kTemplates + "card.svg");
  svg::ReadResult two = svg::readSvgFile(kTemplates + "notice.svg");
  ASSERT_TRUE(one.doc && two.doc);
  fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out";
  fs::create_directories(dir);
  std::string err;
  std::string pdf = (dir / "two.pdf").string();
  ASSERT_TRUE(render::writePdf({one.doc.get(), two.doc.get()}, pdf, &err)) << err;
  std::string bytes;
  if (FILE* f = std::fopen(pdf.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  EXPECT_NE(std::string::npos, bytes.find("/Count 2"));
  // Hiding every layer's art leaves a white page.
  for (const auto& l : one.doc->layers())
    for (ArtObject* a = l->group->first; a; a = a->next) a->attrs |= kAttrHidden;
  std::string png = (dir / "hidden.png").string();
  ASSERT_TRUE(render::writePng(*one.doc, png, 72, &err)) << err;
  Pixels p;
  ASSERT_TRUE(readPng(png, &p));
  long notWhite = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) notWhite += p.rgba[i] != 255;
  EXPECT_EQ(0, notWhite);
}

}  // namespace
}  // namespace host::testing

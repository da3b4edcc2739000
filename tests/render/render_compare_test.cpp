// The same document written as SVG and drawn by rsvg-convert, and written as
// PDF and drawn by pdftoppm, compared pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"
#include "host/svg/svg.h"
#include "png_pixels.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;
const std::string kTemplates = VARDA_SOURCE_DIR "/examples/templates/";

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
    if (a->kind != ArtKind::kPlaced) return;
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
    if (a->kind != ArtKind::kTextFrame) return;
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

// The share of pixels Inkscape's own export to PNG of the page that
// compareRenderers wrote differs from poppler's drawing of the PDF
// (negative when it could not run). Inkscape's profile is a folder of the
// test's own.
double compareInkscape(const std::string& name) {
  fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out" / name;
  std::string d = dir.string();
  fs::create_directories(dir / "home" / "r");
  fs::permissions(dir / "home" / "r", fs::perms::owner_all);
  std::string env = "HOME='" + d + "/home' XDG_CONFIG_HOME='" + d + "/home/c' XDG_CACHE_HOME='" +
                    d + "/home/k' XDG_DATA_HOME='" + d + "/home/d' XDG_RUNTIME_DIR='" + d +
                    "/home/r' ";
  if (std::system((env + "inkscape '" + d +
                   "/page.svg' --export-type=png --export-area-page --export-dpi=288 "
                   "--export-background=white --export-background-opacity=1 --export-filename='" +
                   d + "/inkscape.png' >/dev/null 2>&1")
                      .c_str()) != 0)
    return -1;
  Pixels ink, pdf;
  if (!readPng(d + "/inkscape.png", &ink) || !readPng(d + "/pdf.png", &pdf)) return -1;
  if (std::abs(ink.width - pdf.width) > 1 || std::abs(ink.height - pdf.height) > 1) return -1;
  double share = differingShare(ink, pdf);
  std::printf("%s, Inkscape: %.3f %% of pixels differ\n", name.c_str(), share * 100);
  return share;
}

// Puts a value in place of each tag, as composition leaves a frame.
void fillTags(Document& doc, const std::vector<std::u16string>& values) {
  text::TextStore& store = *doc.textStore();
  size_t n = 0;
  doc.forEachArt([&](ArtObject* a) {
    if (a->kind != ArtKind::kTextFrame) return;
    text::Story* s = store.story(store.storyOf(a->textFrame));
    std::u16string t = s->text();
    size_t open = t.find(u"<!--"), close = t.find(u"-->");
    if (open == std::u16string::npos || close == std::u16string::npos) return;
    s->replace(static_cast<int32_t>(open), static_cast<int32_t>(close + 3),
               values[n++ % values.size()]);
    store.invalidate(store.storyOf(a->textFrame));
  });
}

class RenderThreeReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"rsvg-convert", "pdftoppm", "inkscape"})
      if (!haveTool(tool)) {
        // CI installs them: there a missing reader is a failure.
        if (std::getenv("CI") != nullptr) FAIL() << tool << " is not installed";
        GTEST_SKIP() << tool << " is not installed";
      }
  }
  // librsvg and Inkscape on our SVG, poppler on our PDF: each agrees with
  // the PDF within the rule above.
  void agree(Document& doc, const std::string& name) {
    double share = compareRenderers(doc, name, PdfBackend::Print);
    EXPECT_GE(share, 0);
    EXPECT_LT(share, 0.01);
    double ink = compareInkscape(name);
    EXPECT_GE(ink, 0);
    EXPECT_LT(ink, 0.01);
  }
};

// A page composed from a template Inkscape saved, one text narrowed as
// overflow fitting narrows it.
TEST_F(RenderThreeReaders, AgreeOnAComposedPage) {
  svg::ReadResult r = svg::readSvgFile(VARDA_SOURCE_DIR "/tests/cli/fixtures/badges.svg");
  ASSERT_TRUE(r.doc) << r.error;
  // The first frame (the last badge's company) holds two paragraphs, so two
  // lines spaced as the layout spaced them, and is seen through.
  fillTags(*r.doc, {u"Brix & Co\rBristol", u"Ann Lee", u"Acme", u"Bob Roy", u"Cogs", u"Cy Dunn",
                    u"Dyna", u"Dee Fox"});
  text::TextStore& store = *r.doc->textStore();
  r.doc->layers()[0]->group->first->first->blend.opacity = 0.8;
  const ArtObject* narrowed = r.doc->layers()[0]->group->first->first->next;
  text::Story* s = store.story(store.storyOf(narrowed->textFrame));
  text::CharFeatures narrow;
  narrow.horizontalScale = 0.7f;
  s->addCharFeatures(0, s->size(), narrow);
  store.invalidate(store.storyOf(narrowed->textFrame));
  agree(*r.doc, "badges-composed");
}

// Text turned (rotate(-90) on the text), slanted (a matrix on the text) and
// turned with its group is laid out in its own coordinates and drawn turned.
TEST_F(RenderThreeReaders, AgreeOnTurnedAndSlantedText) {
  svg::ReadResult r = svg::readSvgFile(VARDA_SOURCE_DIR "/tests/render/fixtures/rotated.svg");
  ASSERT_TRUE(r.doc) << r.error;
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
  fillTags(*r.doc, {u"Alexandra Lee", u"Brix & Co", u"Bob"});
  struct Case {
    const char* id;
    bool tall;  // turned upright: taller than wide
  } const cases[] = {{"side", true}, {"slanted", false}, {"inside", false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ArtObject* a = nullptr;
    r.doc->forEachArt([&](ArtObject* x) {
      if (x->id == cases[i].id) a = x;
    });
    ASSERT_NE(a, nullptr) << "i:" << i;
    EXPECT_TRUE(r.doc->textStore()->frame(a->textFrame)->turned()) << "i:" << i;
    Rect b = r.doc->bounds(a);
    EXPECT_EQ(b.height() > b.width(), cases[i].tall) << "i:" << i;
  }
  agree(*r.doc, "rotated");
}

// Inkscape draws the last layer and the last art of a group on top: the host
// makes them layer 0 and the first art, writes the file back in the order it
// read, and draws what was on top on top.
TEST(RenderStacking, TheLastInTheFileIsTheTopmost) {
  svg::ReadResult r = svg::readSvgFile(VARDA_SOURCE_DIR "/tests/render/fixtures/stacking.svg");
  ASSERT_TRUE(r.doc) << r.error;
  const Document& d = *r.doc;
  ASSERT_EQ(d.layers().size(), 2u);
  EXPECT_EQ(d.layers()[0]->name, "Front");
  EXPECT_EQ(d.layers()[1]->name, "Back");
  EXPECT_EQ(d.layers()[0]->group->first->id, "blue");
  EXPECT_EQ(d.layers()[0]->group->last->id, "red");
  const std::string written = svg::writeSvg(d);
  EXPECT_LT(written.find("inkscape:label=\"Back\""), written.find("inkscape:label=\"Front\""));
  EXPECT_LT(written.find("id=\"red\""), written.find("id=\"blue\""));
  svg::ReadResult back = svg::readSvg(written, "/nowhere/s.svg");
  ASSERT_TRUE(back.doc);
  EXPECT_EQ(svg::writeSvg(*back.doc), written);

  fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out";
  fs::create_directories(dir);
  std::string err, png = (dir / "stacking.png").string();
  ASSERT_TRUE(render::writePng(d, png, 96, &err)) << err;
  Pixels p;
  ASSERT_TRUE(readPng(png, &p));
  auto at = [&](int x, int y) {
    const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  struct Case {
    int x, y;
    std::array<int, 3> rgb;
  } const cases[] = {{5, 5, {255, 255, 0}}, {20, 15, {255, 0, 0}}, {40, 30, {0, 0, 255}}};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(at(cases[i].x, cases[i].y), cases[i].rgb) << "i:" << i;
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

// Photos stored turned, with an EXIF orientation (a TIFF's own tag), placed on
// a page and read back from every output by readers of other makers: the PNG
// page, both PDF writers drawn by poppler, and the SVG page in Inkscape and
// Chromium. Each shows the picture upright at its upright size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <qpdf/QPDF.hh>
#include <utility>
#include <vector>

#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"
#include "host/svg/svg.h"
#include "png_pixels.h"
#include "stored_photo.h"
#include "temp_folder.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// One cell of the page a case: the photo (stored 60 x 40 pixels, at 72 per
// inch) placed at its own size, 10 points in from the cell's top left.
struct Case {
  const char* file;
  int orientation;
  double width, height;  // upright, points
  Corner red;            // where the stored top left corner is seen
};
const Case kCases[] = {
    {"none.jpg", 0, 60, 40, TopLeft},   {"o1.jpg", 1, 60, 40, TopLeft},
    {"o2.jpg", 2, 60, 40, TopRight},    {"o3.jpg", 3, 60, 40, BottomRight},
    {"o4.jpg", 4, 60, 40, BottomLeft},  {"o5.jpg", 5, 40, 60, TopLeft},
    {"o6.jpg", 6, 40, 60, TopRight},    {"o7.jpg", 7, 40, 60, BottomRight},
    {"o8.jpg", 8, 40, 60, BottomLeft},  {"o6.jpg", 6, 40, 60, TopRight},  // placed again
    {"t3.tif", 3, 60, 40, BottomRight}, {"t5.tif", 5, 40, 60, TopLeft},
    {"t6.tif", 6, 40, 60, TopRight},    {"t8.tif", 8, 40, 60, BottomLeft},
};
constexpr double kCell = 80;
const double kPageWidth = kCell * std::size(kCases);
constexpr int kFiles = 13;  // the placed-again photo is one file

bool isTiff(const Case& c) {
  return std::string(c.file).ends_with(".tif");
}

bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The bytes as a data: URI's base64 text, in lines of 76 as Inkscape writes it.
std::string base64Lines(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    if (i % 57 == 54) out += '\n';
  }
  return out;
}

// How the page holds the photos: linked files, or (JPEG only) embedded as
// Inkscape embeds an imported picture, moved into their cells by a transform.
enum class Photos { kLinked, kEmbedded };

// Writes the photos and the page placing them (no size given: each at its
// own) into dir, and reads the page.
std::unique_ptr<Document> photoPage(const fs::path& dir, Photos photos = Photos::kLinked) {
  std::string body;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    StoredPhoto photo;
    photo.orientation = c.orientation;
    photo.littleEndian = i % 2 == 1;
    const std::string path = (dir / c.file).string();
    if (!fs::exists(path)) {
      EXPECT_TRUE(isTiff(c) ? WriteTiffPhoto(path, photo) : WriteJpegPhoto(path, photo));
    }
    if (photos == Photos::kLinked) {
      body += "<image x=\"" + std::to_string(i * kCell + 10) + "\" y=\"10\" xlink:href=\"" +
              c.file + "\"/>";
    } else if (!isTiff(c)) {
      body += "<image x=\"" + std::to_string(i * kCell - 20) +
              "\" y=\"10\" transform=\"translate(30 0)\" xlink:href=\"data:image/jpeg;base64," +
              base64Lines(ReadFileBytes(path)) + "\"/>";
    }
  }
  const std::string w = std::to_string(kPageWidth);
  WriteFileBytes((dir / "photos.svg").string(),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                     w + "pt\" height=\"80pt\" viewBox=\"0 0 " + w + " 80\">" + body + "</svg>");
  svg::ReadResult r = svg::readSvgFile((dir / "photos.svg").string());
  EXPECT_TRUE(r.doc) << r.error;
  return std::move(r.doc);
}

// The placed images in page order.
std::vector<const ArtObject*> placedArt(Document& doc) {
  std::vector<const ArtObject*> out;
  doc.forEachArt([&](ArtObject* a) {
    if (a->kind == ArtKind::kPlaced) out.push_back(a);
  });
  std::sort(out.begin(), out.end(), [](const ArtObject* a, const ArtObject* b) {
    return a->placed.matrix.tx < b->placed.matrix.tx;
  });
  return out;
}

enum class Seen { Red, Blue, Other };
Seen colourAt(const Pixels& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return Seen::Other;
  const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  if (q[0] > 150 && q[1] < 110 && q[2] < 110) return Seen::Red;
  if (q[2] > 140 && q[0] < 110) return Seen::Blue;
  return Seen::Other;
}

// Checks each case's cell of a page drawn at scale pixels a point: the
// picture covers its upright box and no more, red in the case's corner and
// blue in the three others.
void checkCells(const Pixels& p, double scale, const std::string& reader, bool tiffToo) {
  ASSERT_GE(p.width, static_cast<int>(kPageWidth * scale) - 1) << reader;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    if (isTiff(c) && !tiffToo) continue;
    SCOPED_TRACE(reader + " i:" + std::to_string(i) + " " + c.file);
    const int cellLeft = static_cast<int>(i * kCell * scale),
              cellRight = static_cast<int>((i + 1) * kCell * scale);
    int left = cellRight, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
      for (int x = cellLeft; x < cellRight && x < p.width; ++x) {
        const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        if (q[0] > 200 && q[1] > 200 && q[2] > 200) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    const double x0 = (i * kCell + 10) * scale, y0 = 10 * scale;
    EXPECT_NEAR(left, x0, 2);
    EXPECT_NEAR(top, y0, 2);
    EXPECT_NEAR(right + 1 - left, c.width * scale, 3);
    EXPECT_NEAR(bottom + 1 - top, c.height * scale, 3);
    // 5 points in from each corner of the box.
    const double in = 5;
    const double at[4][2] = {
        {in, in}, {c.width - in, in}, {c.width - in, c.height - in}, {in, c.height - in}};
    for (int k = 0; k < 4; ++k) {
      const Seen s = colourAt(p, static_cast<int>(x0 + at[k][0] * scale),
                              static_cast<int>(y0 + at[k][1] * scale));
      EXPECT_EQ(s, k == c.red ? Seen::Red : Seen::Blue) << "corner " << k;
    }
  }
}

// poppler's drawing of a PDF at 144 per inch.
bool drawPdf(const std::string& pdf, const std::string& png, Pixels* out) {
  const std::string base = png.substr(0, png.size() - 4);
  return std::system(("pdftoppm -r 144 -png -singlefile '" + pdf + "' '" + base + "'").c_str()) ==
             0 &&
         readPng(png, out);
}

// The page as the PNG writer and both PDF writers (drawn by poppler) give
// it, into dir as page.png, print.pdf and cairo.pdf, each checked by cell.
void checkEveryOutput(const Document& doc, const fs::path& dir, bool tiffToo) {
  std::string err;
  Pixels png, print, cairo;
  ASSERT_TRUE(render::writePng(doc, (dir / "page.png").string(), 144, &err)) << err;
  ASSERT_TRUE(readPng((dir / "page.png").string(), &png));
  checkCells(png, 2, "png", tiffToo);
  const std::string printPdf = (dir / "print.pdf").string(),
                    cairoPdf = (dir / "cairo.pdf").string();
  ASSERT_TRUE(pdf::writePdf({&doc}, printPdf, {}, &err)) << err;
  ASSERT_TRUE(drawPdf(printPdf, (dir / "print.png").string(), &print));
  checkCells(print, 2, "print pdf", tiffToo);
  ASSERT_TRUE(render::writePdf({&doc}, cairoPdf, &err)) << err;
  ASSERT_TRUE(drawPdf(cairoPdf, (dir / "cairo.png").string(), &cairo));
  checkCells(cairo, 2, "cairo pdf", tiffToo);
}

fs::path outFolder(const std::string& name) {
  fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(PhotoOrientation, TheModelThePngAndBothPdfsShowPhotosUpright) {
  if (!haveTool("pdftoppm")) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdftoppm is not installed";
    GTEST_SKIP() << "pdftoppm is not installed";
  }
  const fs::path dir = outFolder("orientation");
  std::unique_ptr<Document> doc = photoPage(dir);
  ASSERT_TRUE(doc);
  const std::vector<const ArtObject*> placed = placedArt(*doc);
  ASSERT_EQ(placed.size(), std::size(kCases));
  for (size_t i = 0; i < placed.size(); ++i) {
    const Rect b = doc->bounds(placed[i]);
    EXPECT_NEAR(b.width(), kCases[i].width, 1e-6) << "i:" << i;
    EXPECT_NEAR(b.height(), kCases[i].height, 1e-6) << "i:" << i;
  }

  checkEveryOutput(*doc, dir, true);
  const std::string printPdf = (dir / "print.pdf").string(),
                    cairoPdf = (dir / "cairo.pdf").string();

  // One image object a file, however it is turned where it is placed; the
  // print PDF carries each JPEG as the file's own bytes.
  for (const std::string& pdf : {printPdf, cairoPdf}) {
    QPDF q;
    q.processFile(pdf.c_str());
    int images = 0, jpegs = 0, asTheFile = 0;
    for (QPDFObjectHandle o : q.getAllObjects()) {
      if (!o.isStream() || !o.getDict().getKey("/Subtype").isNameAndEquals("/Image")) continue;
      ++images;
      if (!o.getDict().getKey("/Filter").isNameAndEquals("/DCTDecode")) continue;
      ++jpegs;
      const std::shared_ptr<Buffer> raw = o.getRawStreamData();
      const std::string bytes(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
      for (const Case& c : kCases)
        if (!isTiff(c) && ReadFileBytes((dir / c.file).string()) == bytes) {
          ++asTheFile;
          break;
        }
    }
    EXPECT_EQ(images, kFiles) << pdf;
    EXPECT_EQ(jpegs, 9) << pdf;
    if (pdf == printPdf) {
      EXPECT_EQ(asTheFile, 9);
    }
  }
}

// Embedded photos are kept as SVG, which librsvg draws for the PNG and both
// PDFs: upright, whole, where a viewer shows them.
TEST(PhotoOrientation, EmbeddedPhotosAreDrawnUprightInThePngAndBothPdfs) {
  if (!haveTool("pdftoppm")) {
    if (std::getenv("CI") != nullptr) FAIL() << "pdftoppm is not installed";
    GTEST_SKIP() << "pdftoppm is not installed";
  }
  const fs::path dir = outFolder("orientation-embedded");
  std::unique_ptr<Document> doc = photoPage(dir, Photos::kEmbedded);
  ASSERT_TRUE(doc);
  checkEveryOutput(*doc, dir, false);
}

// A turned photo that slices into its box (it overflows it, cut at the box)
// and one that meets it (centred), embedded, on a PNG page at 1 pixel a point.
TEST(PhotoOrientation, EmbeddedPhotosKeepTheirAspectRule) {
  const fs::path dir = outFolder("orientation-aspect");
  StoredPhoto photo;  // 60 x 40 stored, upright 40 x 60, red in its top right 20 x 20
  photo.orientation = 6;
  ASSERT_TRUE(WriteJpegPhoto((dir / "o6.jpg").string(), photo));
  const std::string uri =
      "data:image/jpeg;base64," + base64Lines(ReadFileBytes((dir / "o6.jpg").string()));
  WriteFileBytes((dir / "aspect.svg").string(),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200pt\" height=\"100pt\" "
                 "viewBox=\"0 0 200 100\"><image x=\"20\" y=\"20\" width=\"60\" height=\"60\" "
                 "preserveAspectRatio=\"xMidYMid slice\" xlink:href=\"" +
                     uri +
                     "\"/><image x=\"110\" y=\"20\" width=\"60\" height=\"60\" "
                     "xlink:href=\"" +
                     uri + "\"/></svg>");
  svg::ReadResult r = svg::readSvgFile((dir / "aspect.svg").string());
  ASSERT_TRUE(r.doc) << r.error;
  std::string err;
  Pixels p;
  ASSERT_TRUE(render::writePng(*r.doc, (dir / "aspect.png").string(), 72, &err)) << err;
  ASSERT_TRUE(readPng((dir / "aspect.png").string(), &p));
  struct Probe {
    int x, y;
    Seen seen;
  };
  // Sliced: 60 x 90 centred on the box, its top and bottom 15 cut off, so that
  // 15 of the red square's 30 show. Met: 40 x 60 from x 120.
  const Probe kProbes[] = {
      {65, 25, Seen::Red},    {65, 40, Seen::Blue},   {35, 25, Seen::Blue},  {65, 15, Seen::Other},
      {50, 85, Seen::Other},  {155, 25, Seen::Red},   {125, 25, Seen::Blue}, {125, 75, Seen::Blue},
      {115, 50, Seen::Other}, {165, 50, Seen::Other},
  };
  for (const Probe& q : kProbes)
    EXPECT_EQ(colourAt(p, q.x, q.y), q.seen) << "at " << q.x << "," << q.y;
}

TEST(PhotoOrientation, InkscapeAndChromiumShowTheWrittenSvgUpright) {
  for (const char* tool : {"inkscape", "chromium"})
    if (!haveTool(tool)) {
      // CI installs them: there a missing reader is a failure.
      if (std::getenv("CI") != nullptr) FAIL() << tool << " is not installed";
      GTEST_SKIP() << tool << " is not installed";
    }
  const fs::path dir = outFolder("orientation-svg");
  std::unique_ptr<Document> doc = photoPage(dir);
  ASSERT_TRUE(doc);
  const std::string page = (dir / "page.svg").string();
  std::string err;
  ASSERT_TRUE(svg::writeSvgFile(*doc, page, &err)) << err;

  // Read back, each photo is where and as large as it was: not turned twice.
  svg::ReadResult back = svg::readSvgFile(page);
  ASSERT_TRUE(back.doc) << back.error;
  const std::vector<const ArtObject*> was = placedArt(*doc), is = placedArt(*back.doc);
  ASSERT_EQ(is.size(), was.size());
  for (size_t i = 0; i < is.size(); ++i) {
    EXPECT_NEAR(is[i]->placed.width, was[i]->placed.width, 1e-6) << "i:" << i;
    EXPECT_NEAR(is[i]->placed.height, was[i]->placed.height, 1e-6) << "i:" << i;
    const Matrix &m = is[i]->placed.matrix, &n = was[i]->placed.matrix;
    for (auto [x, y] :
         {std::pair{m.a, n.a}, {m.b, n.b}, {m.c, n.c}, {m.d, n.d}, {m.tx, n.tx}, {m.ty, n.ty}})
      EXPECT_NEAR(x, y, 1e-4) << "i:" << i;
  }

  // Each with a profile of its own in the test's folder. Neither shows TIFF
  // in SVG alike (Chromium not at all), so the JPEG cells are checked.
  const std::string d = dir.string();
  fs::create_directories(dir / "home" / "r");
  fs::permissions(dir / "home" / "r", fs::perms::owner_all);
  const std::string env = "HOME='" + d + "/home' XDG_CONFIG_HOME='" + d +
                          "/home/c' XDG_CACHE_HOME='" + d + "/home/k' XDG_DATA_HOME='" + d +
                          "/home/d' XDG_RUNTIME_DIR='" + d + "/home/r' ";
  ASSERT_EQ(std::system((env + "timeout 180 inkscape '" + page +
                         "' --export-type=png --export-area-page --export-dpi=144 "
                         "--export-background=white --export-background-opacity=1 "
                         "--export-filename='" +
                         d + "/inkscape.png' >/dev/null 2>&1")
                            .c_str()),
            0);
  Pixels ink;
  ASSERT_TRUE(readPng(d + "/inkscape.png", &ink));
  checkCells(ink, 2, "inkscape", false);

  // A point is 4/3 CSS pixels; at 1.5 device pixels to one, 2 pixels. The
  // page shows in less than the window's height: a taller window, white below.
  const int cssWidth = static_cast<int>(std::ceil(kPageWidth * 4 / 3)),
            cssHeight = static_cast<int>(std::ceil(80.0 * 4 / 3)) + 300;
  ASSERT_EQ(std::system((env +
                         "timeout 180 chromium --headless --no-sandbox --disable-gpu "
                         "--hide-scrollbars --force-device-scale-factor=1.5 "
                         "--user-data-dir='" +
                         d + "/home/chromium' --window-size=" + std::to_string(cssWidth) + "," +
                         std::to_string(cssHeight) + " --screenshot='" + d +
                         "/chromium.png' 'file://" + page + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  Pixels chromium;
  ASSERT_TRUE(readPng(d + "/chromium.png", &chromium));
  checkCells(chromium, 2, "chromium", false);
}

}  // namespace
}  // namespace host::testing

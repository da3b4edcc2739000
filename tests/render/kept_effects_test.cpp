// What Inkscape designs are drawn with beyond plain paint: gradients,
// patterns, blur filters (drop shadows) and clip paths (a photo cropped to a
// circle). The model keeps them as the file says; the PNG page and both PDFs
// must print them as Inkscape shows the template, which is the reader each
// output is compared with here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"
#include "host/svg/svg.h"
#include "png_pixels.h"
#include "stored_photo.h"
#include "temp_folder.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// 800 x 100 points; every effect in a cell of 100 of its own: the photo (a
// phone's, stored turned) cropped to a circle by a clip path, then the same
// in a turned group (kept as SVG, its link relative to the template), text
// painted with a gradient, a line ending in an arrowhead (a marker), and a
// square and a letter outlined under their fill (paint-order).
const char kTemplate[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
 xmlns:xlink="http://www.w3.org/1999/xlink" width="800pt" height="100pt" viewBox="0 0 800 100">
<defs>
 <linearGradient id="fade"><stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient>
 <pattern id="dots" width="20" height="20" patternUnits="userSpaceOnUse"><rect width="10" height="10" fill="#ff0000"/></pattern>
 <filter id="shadow" x="-0.5" y="-0.5" width="2" height="2"><feGaussianBlur stdDeviation="4"/></filter>
 <clipPath id="round"><circle cx="350" cy="50" r="40"/></clipPath>
 <clipPath id="round2"><circle cx="450" cy="50" r="40"/></clipPath>
 <marker id="arrow" orient="auto" refX="5" refY="5" style="overflow:visible"><path d="M 0,0 L 10,5 L 0,10 z" fill="#ff0000"/></marker>
</defs>
<rect x="10" y="10" width="80" height="80" style="fill:url(#fade)"/>
<rect x="110" y="10" width="80" height="80" fill="url(#dots)"/>
<rect x="230" y="30" width="40" height="40" fill="#000000" filter="url(#shadow)"/>
<image x="310" y="10" width="80" height="80" preserveAspectRatio="none" xlink:href="photo.jpg"
 clip-path="url(#round)"/>
<g transform="rotate(5 450 50)"><image x="410" y="10" width="80" height="80"
 preserveAspectRatio="none" xlink:href="photo.jpg" clip-path="url(#round2)"/></g>
<path d="M 610,50 L 680,50" stroke="#000000" stroke-width="2" marker-end="url(#arrow)"/>
<rect x="710" y="10" width="35" height="35" fill="#ffff00" stroke="#000000" stroke-width="10"
 style="paint-order:stroke"/>
<text x="750" y="90" style="font-family:'DejaVu Sans';font-size:50px;fill:#ffff00;stroke:#000000;stroke-width:8;paint-order:stroke">A</text>
<text x="505" y="70" style="font-family:'DejaVu Sans';font-size:60px;font-weight:bold;fill:url(#fade)">Ab</text>
</svg>)svg";

struct Probe {
  const char* what;
  int x, y;  // points
};
// Where a renderer that ignores the effect differs most from Inkscape.
const Probe kProbes[] = {
    {"gradient, its red end", 14, 50},     {"gradient, its blue end", 86, 50},
    {"pattern, a red cell", 115, 15},      {"pattern, a white cell", 125, 15},
    {"shadow, its blurred edge", 226, 50}, {"shadow, its core", 250, 50},
    {"photo, cut off corner", 314, 14},    {"photo, red corner seen", 372, 22},
    {"photo, blue inside", 330, 70},       {"arrowhead", 684, 50},
};

const uint8_t* at(const Pixels& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// Each probe's colour within tol of Inkscape's, and the pages' mean
// difference small: antialiasing and the blur's kernel differ a little.
void expectLikeInkscape(const Pixels& p, const Pixels& ink, double scale, const std::string& who) {
  ASSERT_EQ(p.width, ink.width) << who;
  ASSERT_EQ(p.height, ink.height) << who;
  for (const Probe& q : kProbes) {
    const int x = static_cast<int>(q.x * scale), y = static_cast<int>(q.y * scale);
    const uint8_t *a = at(p, x, y), *b = at(ink, x, y);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(a[c], b[c], 40) << who << ": " << q.what << ", channel " << c;
  }
  // Each cell's mean colour: what is left out, or drawn in one colour, shows.
  const int cell = static_cast<int>(100 * scale);
  for (int c0 = 0; c0 + cell <= p.width; c0 += cell) {
    double mean[2][3] = {};
    for (int y = 0; y < p.height; ++y)
      for (int x = c0; x < c0 + cell; ++x)
        for (int c = 0; c < 3; ++c) {
          mean[0][c] += at(p, x, y)[c];
          mean[1][c] += at(ink, x, y)[c];
        }
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(mean[0][c] / (cell * p.height), mean[1][c] / (cell * p.height), 3)
          << who << ": the cell from x " << c0 / scale << ", channel " << c;
  }
}

TEST(KeptEffects, GradientsPatternsFiltersAndClipsPrintAsInkscapeShowsThem) {
  for (const char* tool : {"inkscape", "pdftoppm"})
    if (!haveTool(tool)) {
      if (std::getenv("CI") != nullptr) FAIL() << tool << " is not installed";
      GTEST_SKIP() << tool << " is not installed";
    }
  TempDir dir("varda-effects");
  const fs::path d = dir.dir();
  StoredPhoto photo;
  photo.orientation = 6;
  ASSERT_TRUE(WriteJpegPhoto((d / "photo.jpg").string(), photo));
  WriteFileBytes((d / "effects.svg").string(), kTemplate);
  svg::ReadResult r = svg::readSvgFile((d / "effects.svg").string());
  ASSERT_TRUE(r.doc) << r.error;

  const std::string env = "HOME='" + d.string() + "' XDG_CONFIG_HOME='" + d.string() +
                          "/c' XDG_CACHE_HOME='" + d.string() + "/k' ";
  ASSERT_EQ(std::system((env + "timeout 180 inkscape '" + (d / "effects.svg").string() +
                         "' --export-type=png --export-area-page --export-dpi=144 "
                         "--export-background=white --export-background-opacity=1 "
                         "--export-filename='" +
                         (d / "inkscape.png").string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  Pixels ink;
  ASSERT_TRUE(readPng((d / "inkscape.png").string(), &ink));

  std::string err;
  Pixels png;
  ASSERT_TRUE(render::writePng(*r.doc, (d / "page.png").string(), 144, &err)) << err;
  ASSERT_TRUE(readPng((d / "page.png").string(), &png));
  expectLikeInkscape(png, ink, 2, "png");

  const auto pdfPage = [&](const std::string& pdf, Pixels* out) {
    const std::string base = pdf.substr(0, pdf.size() - 4);
    return std::system(("pdftoppm -r 144 -png -singlefile '" + pdf + "' '" + base + "'").c_str()) ==
               0 &&
           readPng(base + ".png", out);
  };
  Pixels print, cairo;
  ASSERT_TRUE(pdf::writePdf({r.doc.get()}, (d / "print.pdf").string(), {}, &err)) << err;
  ASSERT_TRUE(pdfPage((d / "print.pdf").string(), &print));
  expectLikeInkscape(print, ink, 2, "print pdf");
  ASSERT_TRUE(render::writePdf({r.doc.get()}, (d / "cairo.pdf").string(), &err)) << err;
  ASSERT_TRUE(pdfPage((d / "cairo.pdf").string(), &cairo));
  expectLikeInkscape(cairo, ink, 2, "cairo pdf");
}

}  // namespace
}  // namespace host::testing

// Pages as a print shop gets them, read back with poppler (pdftotext,
// pdftoppm), never with our own code: no raw tag on any page, one page per
// record for a one-unit ticket, the images print shops send, what paginate
// says it did, --strict, --dpi, and the problems check and paginate report.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cli_run.h"
#include "cp932.h"
#include "stored_photo.h"

namespace fs = std::filesystem;

namespace {

// Tests copy what they need from here into their own directory, so nothing is written into the
// source tree.
const fs::path kFixtures = fs::path(VARDA_SOURCE_DIR) / "tests/cli/fixtures";

// gtest builds a new fixture object for each test, so tests can reuse names such as d.csv or
// ticket.svg without seeing each other's files.
class CliPages : public ::testing::Test {
 protected:
  // Only joins the name to the directory and creates nothing. The same strings serve as arguments
  // and inside expected messages, so a message must print the path exactly as it is built here.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A fixture copied beside the data, as a user keeps images with the CSV.
  std::string Copy(const std::string& name) {
    // Without overwrite_existing, copy_file throws when the target is already there.
    fs::copy_file(kFixtures / name, dir_ / name, fs::copy_options::overwrite_existing);
    return Path(name);
  }
  // Must stay declared before dir_: members are initialised in the order of declaration, and dir_
  // is read from this one.
  TempDir temp_{"varda-cli-test"};
  const fs::path dir_ = temp_.dir();
};

// The text poppler reads from one page (from 1).
std::string PageText(const std::string& pdf, int page) {
  // The same number for -f and -l keeps the text to one page, and the final "-" sends it to
  // standard output, which RunProgram hands back in out.
  const CliResult r = RunProgram(
      {"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void. After
  // a failure the caller goes on with whatever text came back.
  EXPECT_EQ(r.status, 0) << "pdftotext " << pdf << ": " << r.err;
  return r.out;
}

// Gives -1 when pdfinfo prints no page count, so callers that compare the result or ask for at
// least one page fail instead of passing on nothing.
int Pages(const std::string& pdf) {
  const CliResult r = RunProgram({"pdfinfo", pdf});
  EXPECT_EQ(r.status, 0) << r.err;
  const size_t at = r.out.find("Pages:");
  // Steps over the six characters of "Pages:"; atoi skips the blanks that follow, so "Pages:   2"
  // gives 2.
  return at == std::string::npos ? -1 : std::atoi(r.out.c_str() + at + 6);
}

// Channels run from 0 to 255, and -1 means that no pixel was read. As Near allows a difference of
// 40, an expected colour needs at least one channel of 40 or more for an unread pixel to fail.
struct Rgb {
  int r = -1, g = -1, b = -1;
};

// The colour poppler renders at a point of a page (millimetres from the top left).
Rgb PixelAt(const std::string& pdf, int page, double xMm, double yMm) {
  // With no output name pdftoppm writes the image to standard output. At 72 dpi one pixel is one
  // point of the page.
  const CliResult r = RunProgram(
      {"pdftoppm", "-r", "72", "-f", std::to_string(page), "-l", std::to_string(page), pdf});
  EXPECT_EQ(r.status, 0) << r.err;
  // Binary PPM: "P6\nW H\n255\n" then the pixels.
  int w = 0, h = 0, max = 0, n = 0;
  // %n stores how many characters were read and is not counted in the result, hence 3 and not 4.
  // Anything else than a PPM header gives the unread colour.
  if (std::sscanf(r.out.c_str(), "P6 %d %d %d%n", &w, &h, &max, &n) != 3) return {};
  // Exactly one whitespace character separates the header from the pixels. For "P6\n595
  // 842\n255\n" n is 14, the end of "255", and the pixels start at 15.
  const size_t data = static_cast<size_t>(n) + 1;
  // Truncation picks the pixel that contains the point: 87 mm is 246.6 pixels, so column 246.
  const int x = static_cast<int>(xMm / 25.4 * 72), y = static_cast<int>(yMm / 25.4 * 72);
  const size_t at = data + (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 3;
  // This must come before any byte is read: a negative x or y has already wrapped in the unsigned
  // offset above, and the last test catches output that ends before the pixel.
  if (x < 0 || y < 0 || x >= w || y >= h || at + 2 >= r.out.size()) return {};
  // char may be signed, and without the cast a full channel would come out as -1 instead of 255.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(r.out[i]); };
  return {byte(at), byte(at + 1), byte(at + 2)};
}

// The same of a PNG page, decoded by cairo's own PNG reader.
Rgb PngPixelAt(const std::string& png, double dpi, double xMm, double yMm) {
  // cairo returns an error surface rather than null when the file is missing or damaged. The
  // status test below then leaves the colour unread, and destroying such a surface is allowed.
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  Rgb out;
  const int x = static_cast<int>(xMm / 25.4 * dpi), y = static_cast<int>(yMm / 25.4 * dpi);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
    // Rows are stepped by the stride, since cairo may pad a row beyond width times four bytes.
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    uint32_t p = 0;
    // cairo keeps a pixel as a 32-bit integer in the machine's byte order, so it is copied whole
    // and split by shifts, which works on either order. Alpha is ignored; with premultiplied
    // pixels the channels are the page's colours only where it is opaque.
    std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
    out = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
           static_cast<int>(p & 0xFF)};
  }
  cairo_surface_destroy(s);
  return out;
}

// Each channel may be off by 40, which absorbs lossy JPEG data and differing colour conversions.
// The colours told apart here lie much further apart: the yellow disc and the blue field differ by
// 255 in red alone.
bool Near(const Rgb& got, const Rgb& want) {
  return std::abs(got.r - want.r) <= 40 && std::abs(got.g - want.g) <= 40 &&
         std::abs(got.b - want.b) <= 40;
}

std::string Describe(const Rgb& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(CliPages, TheExamplesPrintNoRawTagOnAnyPage) {
  const struct {
    const char* templ;
    const char* data;
    const char* by;
    const char* lastPageHolds;  // a record of the last page, so that it is not blank
  } cases[] = {
      // make run: 12 members on sheets of 10, the second sheet 8 cards short.
      {"cards/cards.svg", "cards/members.csv", "order", "山本 彩"},
      {"cards/cards.svg", "cards/members-en.csv", "order", "Lena Vogel"},
      {"labels/labels.svg", "labels/addresses.csv", "keys", "橋本 剛"},
      {"labels/labels.svg", "labels/addresses.csv", "order", "様"},
  };
  // The row number goes into the output name, so rows cannot read each other's PDF, and into each
  // message, as the rows share the same assertions.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string out = Path("out" + std::to_string(i) + ".pdf");
    const CliResult r = RunVarda({"paginate", Example(cases[i].templ).string(), "--data",
                                  Example(cases[i].data).string(), "--by", cases[i].by, "-o", out});
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    const int pages = Pages(out);
    // Stops here on 0 or -1 pages, where the loop below would look at nothing and still pass.
    ASSERT_GE(pages, 1) << "i:" << i;
    for (int p = 1; p <= pages; ++p)
      EXPECT_EQ(PageText(out, p).find("<!--"), std::string::npos)
          << "i:" << i << " page " << p << ":\n"
          << PageText(out, p);
    EXPECT_NE(PageText(out, pages).find(cases[i].lastPageHolds), std::string::npos) << "i:" << i;
  }
}

TEST_F(CliPages, UnitsWithoutARecordAreHiddenWholeAndSaidSo) {
  const CliResult r = RunVarda({"paginate", Example("cards/cards.svg").string(), "--data",
                                Example("cards/members.csv").string(), "-o", Path("p.svg")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Two sheets of ten cards are 20 units, and 12 records leave 8. Only part of the output is
  // compared, since the test does not fix the rest of the line.
  EXPECT_NE(r.out.find("12 records on 2 pages (8 unit(s) without a record left blank)"),
            std::string::npos)
      << r.out;
  // SVG output is one file per page, numbered before the extension: p.svg becomes p-0001.svg and
  // p-0002.svg.
  const nlohmann::json last = Inspect(Path("p-0002.svg"));
  const auto& cards = last["layers"][0]["art"];
  // Guards the indexing below. With ten cards, indexes 0 to 7 must be hidden, and 8 and 9 carry
  // records 11 and 12.
  ASSERT_EQ(cards.size(), 10u);
  // Topmost first: the file's first two cards, which hold the records, come last.
  for (size_t c = 0; c < cards.size(); ++c) EXPECT_EQ(cards[c]["hidden"], c < 8) << "card " << c;
  // A full page hides nothing.
  const nlohmann::json full = Inspect(Path("p-0001.svg"));
  for (const auto& card : full["layers"][0]["art"]) EXPECT_EQ(card["hidden"], false);
}

TEST_F(CliPages, AOneUnitTicketGetsAPagePerRecord) {
  const std::string ticket = Copy("ticket.svg");
  // Shift-JIS with CRLF, as the plug-in reads data.
  WriteFile(Path("t.csv"),
            Cp932FromUtf8("Event,Seat,Holder\r\nJazz Night,A-12,山田 太郎\r\n"
                          "Jazz Night,A-13,佐藤 花子\r\nJazz Night,B-1,Cy Diaz\r\n"));
  // --records counts from 1 and includes both ends, so "2:3" leaves out the first holder and keeps
  // the other two.
  const struct {
    std::vector<std::string> extra;
    std::vector<std::string> holders;  // page by page
  } cases[] = {
      {{}, {"山田 太郎", "佐藤 花子", "Cy Diaz"}},
      {{"--records", "2:3"}, {"佐藤 花子", "Cy Diaz"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string out = Path("t" + std::to_string(i) + ".pdf");
    std::vector<std::string> args{"paginate", ticket, "--data", Path("t.csv"), "-o", out};
    args.insert(args.end(), cases[i].extra.begin(), cases[i].extra.end());
    const CliResult r = RunVarda(args);
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    // The page count must match before the loop asks poppler for each page by number.
    ASSERT_EQ(Pages(out), static_cast<int>(cases[i].holders.size())) << "i:" << i;
    for (size_t p = 0; p < cases[i].holders.size(); ++p) {
      const std::string text = PageText(out, static_cast<int>(p) + 1);
      EXPECT_NE(text.find(cases[i].holders[p]), std::string::npos) << "i:" << i << " p:" << p;
      // All three records share this event, so a count of 2 would mean that two records landed on
      // one page.
      EXPECT_EQ(Count(text, "Jazz Night"), 1) << "i:" << i << " p:" << p << text;
      EXPECT_EQ(text.find("<!--"), std::string::npos) << "i:" << i << " p:" << p;
    }
  }
  // The same ticket and data must also pass check with nothing to report, and without a note that
  // something was left unchecked.
  const CliResult check = RunVarda({"check", ticket, "--data", Path("t.csv")});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.err.find("not checked"), std::string::npos) << check.err;
}

TEST_F(CliPages, CheckWarnsOfTaggedFramesLeftOutsideTheirCard) {
  // The image column is present but empty, so the sheets can be checked without any image file
  // adding lines to the output.
  WriteFile(Path("b.csv"), "Name,Company,varda:image\r\nAnn,Varda,\r\nBo,Print,\r\n");
  // Two loose frames with the same tag: each is a complete label, so a unit per frame is right and
  // no warning is due.
  WriteFile(Path("alike.svg"),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <text id="a" x="10" y="20" font-size="10">&lt;!--Name--&gt;</text>
  <text id="b" x="10" y="60" font-size="10">&lt;!--Name--&gt;</text>
</svg>)");
  // Eight badges of three loose frames each give the 24.
  const std::string warning =
      "layer \"Badges\": 24 text frame(s) with tags lie outside any group, and each becomes a "
      "unit (a record) of its own: group the frames of one card\n";
  const struct {
    std::string templ;
    bool warned;
  } cases[] = {
      {Copy("badges-loose.svg"), true},  // name, company and photo frames of eight badges
      {Copy("badges.svg"), false},       // the same, grouped by badge
      {Path("alike.svg"), false},        // labels of one frame each
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CliResult r = RunVarda({"check", cases[i].templ, "--data", Path("b.csv")});
    // A warning alone is enough to turn the exit status of check to 1.
    EXPECT_EQ(r.status, cases[i].warned ? 1 : 0) << "i:" << i << " " << r.out << r.err;
    EXPECT_EQ(r.out.find("outside any group") != std::string::npos, cases[i].warned)
        << "i:" << i << " " << r.out;
    if (cases[i].warned) {
      // The whole output is compared, so the warning must come once for the layer and not once per
      // frame.
      EXPECT_EQ(r.out, warning) << "i:" << i;
    }
  }
}

TEST_F(CliPages, PaginateSaysWhatItDidAndStrictStopsOnProblems) {
  const std::string badges = Copy("badges.svg");
  // The CSV names its images by bare file name, so the image has to lie in the test directory with
  // the CSV and the template.
  Copy("cmyk.jpg");
  WriteFile(Path("good.csv"),
            "Name,Company,varda:image\r\nAnn,Varda,cmyk.jpg\r\nBo,Print,\r\nCy,Varda,cmyk.jpg\r\n");
  WriteFile(Path("gone.csv"),
            "Name,Company,varda:image\r\nAnn,Varda,cmyk.jpg\r\nBo,Print,gone.png\r\n");
  // Bo is record 2 and fills the second badge, whose photo frame is photo2. The bare name from the
  // CSV is reported as a full path.
  const std::string gone = "record 2, frame photo2: <!--varda:image=[Path]-->: the image file " +
                           Path("gone.png") + " is missing";
  // A sheet holds eight badges, so 3 records leave 5 blank and 2 leave 6. The names o0, o2 and o3
  // in the expected texts are row numbers: inserting or moving a row means renumbering them.
  const struct {
    std::string data;
    std::vector<std::string> extra;
    int status;
    std::string out;  // the whole standard output
    std::string err;  // a line standard error must hold ("" none)
    bool written;
  } cases[] = {
      {"good.csv",
       {},
       0,
       "varda paginate: 3 records on 1 page (5 unit(s) without a record left blank): " +
           Path("o0.pdf") + "\n",
       "",
       true},
      {"good.csv", {"--quiet"}, 0, "", "", true},
      {"good.csv",
       {"--strict"},
       0,
       "varda paginate: 3 records on 1 page (5 unit(s) without a record left blank): " +
           Path("o2.pdf") + "\n",
       "",
       true},
      {"gone.csv",
       {},
       0,
       "varda paginate: 2 records on 1 page (6 unit(s) without a record left blank), 1 "
       "warning(s): " +
           Path("o3.pdf") + "\n",
       "varda paginate: warning: " + gone,
       true},
      {"gone.csv", {"--strict"}, 1, "", "varda paginate: warning: " + gone, false},
      {"gone.csv", {"--strict", "--quiet"}, 1, "", "stopped (--strict)", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string out = Path("o" + std::to_string(i) + ".pdf");
    std::vector<std::string> args{"paginate", badges, "--data", Path(cases[i].data), "-o", out};
    args.insert(args.end(), cases[i].extra.begin(), cases[i].extra.end());
    const CliResult r = RunVarda(args);
    EXPECT_EQ(r.status, cases[i].status) << "i:" << i << " " << r.err;
    // Compared in full, so --quiet must print nothing at all on success, and a run stopped by
    // --strict must not claim any pages.
    EXPECT_EQ(r.out, cases[i].out) << "i:" << i;
    if (!cases[i].err.empty()) {
      EXPECT_NE(r.err.find(cases[i].err), std::string::npos) << "i:" << i << r.err;
    }
    EXPECT_EQ(fs::exists(out), cases[i].written) << "i:" << i;
    // No file with the .part suffix may remain beside the output, whether the run finished or
    // stopped.
    EXPECT_FALSE(fs::exists(out + ".part")) << "i:" << i;
  }
  // A problem on the second sheet: the first sheet's file is not kept either.
  std::string ten = "Name,Company,varda:image\r\n";
  // Records 1 to 8 fill the first sheet and 9 starts the second, so record 10 is the second badge
  // there. That is why the message pairs record 10 with photo2: records count through the run,
  // frames within a sheet.
  for (int n = 1; n <= 9; ++n) ten += "N" + std::to_string(n) + ",C,cmyk.jpg\r\n";
  WriteFile(Path("ten.csv"), ten + "N10,C,gone.png\r\n");
  const CliResult r =
      RunVarda({"paginate", badges, "--data", Path("ten.csv"), "-o", Path("s.svg"), "--strict"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("record 10, frame photo2"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("s-0001.svg")));
  EXPECT_FALSE(fs::exists(Path("s-0002.svg")));
}

TEST_F(CliPages, ImagesAPrintShopSendsAreDrawn) {
  const std::string badges = Copy("badges.svg");
  for (const char* f : {"cmyk.jpg", "cmyk.tif", "flyer.pdf"}) Copy(f);
  WriteFile(Path("d.csv"),
            "Name,Company,varda:image\r\nAnn,A,cmyk.jpg\r\nBo,B,cmyk.tif\r\nCy,C,flyer.pdf\r\n");
  // Each image is a blue field with a yellow disc, fitted into its badge's
  // photo area (24 x 30 mm at badge x + 60, y + 6): 24 x 16 mm, centred.
  const struct {
    // Must match the badge positions in badges.svg, in the order in which records fill them: the
    // first two side by side, the third below the first.
    double x, y;  // the badge's top left, millimetres
  } badgesAt[] = {{15, 20}, {105, 20}, {15, 85}};
  for (const char* ext : {"pdf", "png"}) {
    const std::string out = Path(std::string("i.") + ext);
    // With --strict an image that cannot be drawn stops the run with its message, instead of
    // showing up only as a wrong colour below.
    const CliResult r =
        RunVarda({"paginate", badges, "--data", Path("d.csv"), "-o", out, "--strict"});
    ASSERT_EQ(r.status, 0) << ext << " " << r.err;
    const bool png = std::string(ext) == "png";
    for (size_t b = 0; b < std::size(badgesAt); ++b) {
      const double x = badgesAt[b].x, y = badgesAt[b].y;
      // The centre of the photo area: 60 + 12 mm across and 6 + 15 mm down. PNG pages are read at
      // 300 dpi because no --dpi is given; a change of that default would move the sampled points.
      const Rgb disc = png ? PngPixelAt(Path("i-0001.png"), 300, x + 72, y + 21)
                           : PixelAt(out, 1, x + 72, y + 21);
      // 1.5 mm inside the picture's left edge at mid height, clear of the disc. The picture covers
      // y + 13 to y + 29 mm.
      const Rgb field = png ? PngPixelAt(Path("i-0001.png"), 300, x + 61.5, y + 21)
                            : PixelAt(out, 1, x + 61.5, y + 21);
      EXPECT_TRUE(Near(disc, {255, 208, 0})) << ext << " badge " << b << ": " << Describe(disc);
      EXPECT_TRUE(Near(field, {0, 144, 208})) << ext << " badge " << b << ": " << Describe(field);
    }
  }
}

TEST_F(CliPages, APortraitPhonePhotoIsFittedUpright) {
  // Stored 60 x 40 pixels, seen a quarter turn clockwise: 40 wide, 60 high,
  // the stored top left corner (red) at the top right.
  StoredPhoto photo;
  photo.orientation = 6;
  // Without the photo on disk the checks below would say nothing about orientation, so the test
  // ends here.
  ASSERT_TRUE(WriteJpegPhoto(Path("phone.jpg"), photo));
  const std::string badges = Copy("badges.svg");
  WriteFile(Path("d.csv"), "Name,Company,varda:image\r\nAnn,A,phone.jpg\r\n");
  // Fitted into the first badge's photo area (24 x 30 mm at 75, 26): 20 x 30
  // mm, centred, so from 77 to 97 mm across; turned the wrong way it would be
  // 24 x 16 mm, from 33 to 49 mm down.
  const struct {
    // The scale is the smaller of 24/40 and 30/60, so 0.5 mm a pixel, which gives 20 x 30 mm with
    // 2 mm free on each side. A landscape fit would cover 75 to 99 mm, so the point at 76 mm tells
    // the two apart as well as the one at 53 mm.
    double x, y;
    Rgb colour;
  } points[] = {
      {92, 29, {230, 20, 20}},    // the top right corner
      {82, 29, {40, 60, 200}},    // the top left
      {87, 53, {40, 60, 200}},    // below where a landscape picture ends
      {76, 41, {244, 244, 244}},  // the badge, left of the picture
  };
  for (const char* ext : {"pdf", "png"}) {
    const std::string out = Path(std::string("p.") + ext);
    const CliResult r =
        RunVarda({"paginate", badges, "--data", Path("d.csv"), "-o", out, "--strict"});
    ASSERT_EQ(r.status, 0) << ext << " " << r.err;
    for (size_t i = 0; i < std::size(points); ++i) {
      const Rgb got = std::string(ext) == "png"
                          ? PngPixelAt(Path("p-0001.png"), 300, points[i].x, points[i].y)
                          : PixelAt(out, 1, points[i].x, points[i].y);
      EXPECT_TRUE(Near(got, points[i].colour)) << ext << " i:" << i << ": " << Describe(got);
    }
  }
  // The composed page's placed image, as inspect gives it, is 20 x 30 mm.
  const CliResult r =
      RunVarda({"paginate", badges, "--data", Path("d.csv"), "-o", Path("p.svg"), "--strict"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CliResult inspect = RunVarda({"inspect", Path("p-0001.svg")});
  ASSERT_EQ(inspect.status, 0) << inspect.err;
  const size_t at = inspect.out.find("placed [");
  // Must hold before the position is added to the text pointer below.
  ASSERT_NE(at, std::string::npos) << inspect.out;
  double left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(std::sscanf(inspect.out.c_str() + at, "placed [%lf, %lf, %lf, %lf]", &left, &top,
                        &right, &bottom),
            4)
      << inspect.out;
  // Inspect gives points, 72 to the inch: 20 mm is about 56.69 points. There is no abs here, so a
  // picture whose left and right are swapped fails.
  EXPECT_NEAR((right - left) / 72 * 25.4, 20, 0.05) << inspect.out;
  // abs makes the check independent of whether the vertical axis runs up or down; 30 mm is about
  // 85.04 points.
  EXPECT_NEAR(std::abs(top - bottom) / 72 * 25.4, 30, 0.05) << inspect.out;
}

TEST_F(CliPages, ImagesThatCannotBeUsedAreReportedByCheckAndPaginate) {
  const std::string badges = Copy("badges.svg");
  for (const char* f : {"bomb.png", "claims-huge.png", "cut.jpg"}) Copy(f);
  // Has the extension of an image but plain text inside: the type must be judged by content and
  // not by name.
  WriteFile(Path("notes.png"), "not an image\n");
  // Exists, yet is no regular file, which has to be told apart from a missing one.
  fs::create_directory(Path("folder.png"));
  const struct {
    // Written unquoted into the CSV, so a value here must hold no comma, quote or line break. The
    // /etc/passwd row needs a system where that file exists and can be read.
    std::string value;
    // 20000 x 20000 is 400 megapixels, four times the limit. 100000 x 100000 is 10,000,000,000
    // pixels, more than a 32-bit integer holds, so that row also fails if the product is computed
    // too narrowly.
    std::string said;  // what the line says after the tag
  } cases[] = {
      {"gone.png", "the image file " + Path("gone.png") + " is missing"},
      {"http://example.com/a.png",
       "http://example.com/a.png is a web address: images are never fetched, give a file's path"},
      {"file:///etc/passwd", "file:///etc/passwd is a URL, not a path: give the file's path"},
      {"/etc/passwd",
       "the image file /etc/passwd is not an image file (PNG, JPEG, TIFF, SVG or PDF)"},
      {"notes.png", "the image file " + Path("notes.png") +
                        " is not an image file (PNG, JPEG, TIFF, SVG or PDF)"},
      {"folder.png", "the image file " + Path("folder.png") + " is not a file"},
      {"bomb.png", "the image file " + Path("bomb.png") +
                       " is 20000 x 20000 pixels, over the limit of 100 megapixels"},
      {"claims-huge.png", "the image file " + Path("claims-huge.png") +
                              " is 100000 x 100000 pixels, over the limit of 100 megapixels"},
      {"cut.jpg",
       "the image file " + Path("cut.jpg") + " cannot be read as JPEG (the file is damaged)"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Rewritten for each row. Record 1 has an empty image, which must go unreported, so the
    // expected line always names record 2.
    WriteFile(Path("d.csv"),
              "Name,Company,varda:image\r\nAnn,A,\r\nBo,B," + cases[i].value + "\r\n");
    const std::string line =
        "record 2, frame photo2: <!--varda:image=[Path]-->: " + cases[i].said + "\n";
    const CliResult check = RunVarda({"check", badges, "--data", Path("d.csv")});
    EXPECT_EQ(check.status, 1) << "i:" << i << " " << check.err;
    EXPECT_EQ(check.out, line) << "i:" << i;
    const CliResult warn =
        RunVarda({"paginate", badges, "--data", Path("d.csv"), "-o", Path("w.pdf")});
    // Without --strict the same problem is only a warning, and the page is still made.
    EXPECT_EQ(warn.status, 0) << "i:" << i << " " << warn.err;
    EXPECT_NE(warn.err.find("varda paginate: warning: " + line), std::string::npos)
        << "i:" << i << " " << warn.err;
    const CliResult strict =
        RunVarda({"paginate", badges, "--data", Path("d.csv"), "-o", Path("s.pdf"), "--strict"});
    EXPECT_EQ(strict.status, 1) << "i:" << i;
    // The name s.pdf is shared by all rows, which works because no strict run here may leave it
    // behind.
    EXPECT_FALSE(fs::exists(Path("s.pdf"))) << "i:" << i;
  }
}

TEST_F(CliPages, AMissingFontIsReportedOnceWithItsSubstitute) {
  std::string ticket = ReadFile(kFixtures / "ticket.svg");
  // The 11 replaced characters include both quotes. The new name does not contain the old one, so
  // searching again from the same place comes to an end.
  for (size_t at = ticket.find("'IPAGothic'"); at != std::string::npos;
       at = ticket.find("'IPAGothic'", at))
    ticket.replace(at, 11, "'Hiragino Kaku Gothic Pro'");
  WriteFile(Path("ticket.svg"), ticket);
  WriteFile(Path("t.csv"), "Event,Seat,Holder\r\nJazz,A-1,Ann\r\nJazz,A-2,Bo\r\n");
  // Holds only on a machine that lacks the first font and where DejaVu Sans is the substitute
  // chosen.
  const std::string line =
      "font \"Hiragino Kaku Gothic Pro\" is not installed: its text is set in DejaVu Sans "
      "instead\n";
  const CliResult check = RunVarda({"check", Path("ticket.svg"), "--data", Path("t.csv")});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, line);
  const CliResult r =
      RunVarda({"paginate", Path("ticket.svg"), "--data", Path("t.csv"), "-o", Path("t.pdf")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The run makes two pages, and the font must still be named once and not once per page.
  EXPECT_EQ(Count(r.err, "Hiragino"), 1) << r.err;
  EXPECT_NE(r.err.find("varda paginate: warning: " + line), std::string::npos) << r.err;
  // The families CSS names generically are no missing font.
  std::string generic = ReadFile(kFixtures / "ticket.svg");
  // The generic name goes in without quotes, because CSS reads a quoted 'sans-serif' as the name
  // of an actual font family.
  for (size_t at = generic.find("'IPAGothic'"); at != std::string::npos;
       at = generic.find("'IPAGothic'", at))
    generic.replace(at, 11, "sans-serif");
  WriteFile(Path("generic.svg"), generic);
  const CliResult ok = RunVarda({"check", Path("generic.svg"), "--data", Path("t.csv")});
  EXPECT_EQ(ok.status, 0) << ok.out;
}

TEST_F(CliPages, PngPagesAtTheChosenResolution) {
  const std::string ticket = Copy("ticket.svg");
  WriteFile(Path("t.csv"), "Event,Seat,Holder\r\nJazz,A-1,Ann\r\n");
  const struct {
    std::vector<std::string> extra;
    // The first row passes no option, so it fixes the default of 300.
    int dpi;
  } cases[] = {{{}, 300}, {{"--dpi", "72"}, 72}, {{"--dpi", "150"}, 150}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string out = Path("p" + std::to_string(i) + ".png");
    std::vector<std::string> args{"paginate", ticket, "--data", Path("t.csv"), "-o", out};
    args.insert(args.end(), cases[i].extra.begin(), cases[i].extra.end());
    const CliResult r = RunVarda(args);
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    // The PNG header (IHDR) gives the page's pixels: A4 at the resolution.
    const std::string png = ReadFile(Path("p" + std::to_string(i) + "-0001.png"));
    // Width and height take up bytes 16 to 23, after the 8-byte signature and the chunk's 4-byte
    // length and 4-byte type. Anything shorter would be read past its end.
    ASSERT_GT(png.size(), 24u) << "i:" << i;
    // PNG stores its integers with the highest byte first. The casts keep bytes above 127 from
    // being widened as negative numbers.
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) |
             (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) |
             static_cast<unsigned char>(png[at + 3]);
    };
    // A part of a pixel counts as a whole one, so the page is never cut: at 300 dpi 210 mm is
    // 2480.3 pixels and gives 2481, and at 72 dpi 595.3 gives 596.
    EXPECT_EQ(be32(16), static_cast<int>(std::ceil(210 / 25.4 * cases[i].dpi))) << "i:" << i;
    EXPECT_EQ(be32(20), static_cast<int>(std::ceil(297 / 25.4 * cases[i].dpi))) << "i:" << i;
  }
  // An unusable option value exits with 2, apart from the 1 that stands for problems found in the
  // data.
  EXPECT_EQ(
      RunVarda({"paginate", ticket, "--data", Path("t.csv"), "-o", Path("x.png"), "--dpi", "0"})
          .status,
      2);
}

}  // namespace

// Our PDF read back by qpdf and poppler: the document's colours as its own
// operators and spaces, embedded font subsets that copy out as the composed
// text, each image once, and PDF/X-4 with its output intent and boxes.
#include "host/pdf/pdf_writer.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "host/svg/svg.h"
#include "pdf_reader.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;
const std::string kFixtures = VARDA_SOURCE_DIR "/tests/pdf/fixtures/";
constexpr double kMm = 72 / 25.4;

fs::path outDir() {
  fs::path d = fs::path(VARDA_BINARY_DIR) / "tests" / "pdf-out";
  fs::create_directories(d);
  return d;
}

// The fixture composed into a PDF with the options; the file's path.
std::string writeFixture(const std::string& name, const pdf::PdfOptions& options) {
  svg::ReadResult r = svg::readSvgFile(kFixtures + "colours.svg");
  EXPECT_TRUE(r.doc) << r.error;
  if (!r.doc) return "";
  std::string path = (outDir() / name).string();
  std::string err;
  EXPECT_TRUE(pdf::writePdf({r.doc.get()}, path, options, &err)) << err;
  return path;
}

QPDFObjectHandle firstPage(QPDF& q) {
  return QPDFPageDocumentHelper(q).getAllPages().at(0).getObjectHandle();
}

bool near(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-4) return false;
  return true;
}

// qpdf finds no fault, and poppler draws every page without a complaint.
void expectReadersAccept(const std::string& path) {
  int status = 0;
  std::string out = runCommand("qpdf --check '" + path + "' 2>&1", &status);
  EXPECT_EQ(0, status) << out;
  EXPECT_NE(std::string::npos, out.find("No syntax or stream encoding errors")) << out;
  out = runCommand("pdftoppm -r 20 '" + path + "' '" + path + "-drawn' 2>&1", &status);
  EXPECT_EQ(0, status) << out;
  EXPECT_EQ("", out);
}

TEST(PdfColours, EachColourIsWrittenInItsOwnSpace) {
  std::string path = writeFixture("colours.pdf", {});
  QPDF q;
  q.processFile(path.c_str());
  QPDFObjectHandle page = firstPage(q);
  std::vector<ContentOp> ops = pageOps(page);
  struct Row {
    const char* op;
    std::vector<double> values;
  };
  const Row rows[] = {
      {"g", {0.75}},                // gray 25 %: DeviceGray counts white
      {"k", {0.1, 0.2, 0.3, 0.4}},  // process CMYK as it is
      {"scn", {0.4}},               // the spot colour at its tint
      {"rg", {1, 0, 0}},            // RGB stays RGB
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    bool found = false;
    for (const ContentOp& o : ops)
      found = found || (o.op == rows[i].op && near(o.numbers(), rows[i].values));
    EXPECT_TRUE(found) << "i:" << i << " " << rows[i].op;
  }
  // The spot colour: a separation of its own name, its CMYK at full tint.
  std::string spaceName;
  for (size_t i = 0; i + 1 < ops.size(); ++i)
    if (ops[i].op == "cs" && ops[i + 1].op == "scn" && near(ops[i + 1].numbers(), {0.4}))
      spaceName = ops[i].operands.at(0).getName();
  ASSERT_FALSE(spaceName.empty());
  QPDFObjectHandle sep = resource(page, "/ColorSpace", spaceName);
  ASSERT_TRUE(sep.isArray());
  EXPECT_EQ("/Separation", sep.getArrayItem(0).getName());
  EXPECT_EQ("/PANTONE 185 C", sep.getArrayItem(1).getName());
  EXPECT_EQ("/DeviceCMYK", sep.getArrayItem(2).getName());
  QPDFObjectHandle fn = sep.getArrayItem(3);
  EXPECT_TRUE(near(numbers(fn.getKey("/C0")), {0, 0, 0, 0}));
  EXPECT_TRUE(near(numbers(fn.getKey("/C1")), {0, 0.91, 0.76, 0}));
  // The four swatches are rectangles, not curves.
  int rects = 0, curves = 0;
  for (const ContentOp& o : ops) {
    rects += o.op == "re";
    curves += o.op == "c";
  }
  EXPECT_EQ(5, rects);
  EXPECT_EQ(0, curves);
  // Art at half opacity: a transparency group drawn at 0.5.
  bool group = false;
  for (size_t i = 0; i + 1 < ops.size(); ++i) {
    if (ops[i].op != "gs" || ops[i + 1].op != "Do") continue;
    QPDFObjectHandle gs = resource(page, "/ExtGState", ops[i].operands.at(0).getName());
    QPDFObjectHandle form = resource(page, "/XObject", ops[i + 1].operands.at(0).getName());
    group = group || (gs.getKey("/ca").getNumericValue() == 0.5 &&
                      form.getDict().getKey("/Group").getKey("/S").unparse() == "/Transparency");
  }
  EXPECT_TRUE(group);
  expectReadersAccept(path);
}

// An SVG save (and Inkscape's save of it) and a read give the same exact
// colours, so a composed SVG still prints its separations.
TEST(PdfColours, SpotAndCmykSurviveAnSvgRoundTrip) {
  svg::ReadResult r = svg::readSvgFile(kFixtures + "colours.svg");
  ASSERT_TRUE(r.doc) << r.error;
  std::string saved = (outDir() / "round.svg").string(), err;
  ASSERT_TRUE(svg::writeSvgFile(*r.doc, saved, &err)) << err;
  // Inkscape's save of our file keeps our attributes, when it is installed.
  int status = 0;
  runCommand("command -v inkscape >/dev/null", &status);
  if (status == 0) {
    std::string ink = (outDir() / "round-inkscape.svg").string();
    std::string out = runCommand(
        "inkscape '" + saved + "' --export-type=svg --export-filename='" + ink + "' 2>&1", &status);
    ASSERT_EQ(0, status) << out;
    saved = ink;
  }
  svg::ReadResult back = svg::readSvgFile(saved);
  ASSERT_TRUE(back.doc) << back.error;
  const char* ids[] = {"gray", "cmyk", "spot", "rgb"};
  for (size_t i = 0; i < std::size(ids); ++i) {
    const ArtObject* a = nullptr;
    const ArtObject* b = nullptr;
    r.doc->forEachArt([&](ArtObject* o) { a = o->id == ids[i] ? o : a; });
    back.doc->forEachArt([&](ArtObject* o) { b = o->id == ids[i] ? o : b; });
    ASSERT_TRUE(a && b) << "i:" << i;
    EXPECT_EQ(a->style.fillColor, b->style.fillColor) << "i:" << i;
  }
  ASSERT_EQ(1u, back.doc->customColors().size());
  const CustomColorObject& spot = *back.doc->customColors()[0];
  EXPECT_EQ("PANTONE 185 C", spot.name);
  EXPECT_TRUE(spot.spot);
  EXPECT_FLOAT_EQ(0.91f, static_cast<float>(spot.m));
}

TEST(PdfText, FontsAreEmbeddedSubsetsAndTheTextCopiesOut) {
  std::string path = writeFixture("text.pdf", {});
  QPDF q;
  q.processFile(path.c_str());
  QPDFObjectHandle fonts = firstPage(q).getKey("/Resources").getKey("/Font");
  ASSERT_TRUE(fonts.isDictionary());
  ASSERT_EQ(2u, fonts.getKeys().size());
  for (const std::string& key : fonts.getKeys()) {
    SCOPED_TRACE(key);
    QPDFObjectHandle f = fonts.getKey(key);
    EXPECT_EQ("/Type0", f.getKey("/Subtype").getName());
    EXPECT_EQ("/Identity-H", f.getKey("/Encoding").getName());
    EXPECT_TRUE(f.getKey("/ToUnicode").isStream());
    QPDFObjectHandle cid = f.getKey("/DescendantFonts").getArrayItem(0);
    EXPECT_EQ("/CIDFontType2", cid.getKey("/Subtype").getName());
    std::string base = cid.getKey("/BaseFont").getName();
    // "/ABCDEF+Name": a subset.
    ASSERT_GT(base.size(), 8u);
    EXPECT_EQ('+', base[7]) << base;
    QPDFObjectHandle file = cid.getKey("/FontDescriptor").getKey("/FontFile2");
    ASSERT_TRUE(file.isStream());
    // A subset of a few glyphs is a small part of the font.
    size_t embedded = file.getStreamData(qpdf_dl_generalized)->getSize();
    EXPECT_GT(embedded, 1000u);
    EXPECT_LT(embedded, 200000u);
  }
  int status = 0;
  std::string text = runCommand("pdftotext -layout '" + path + "' -", &status);
  EXPECT_EQ(0, status);
  EXPECT_NE(std::string::npos, text.find("Print shop")) << text;
  EXPECT_NE(std::string::npos, text.find("印刷所の名刺")) << text;
  expectReadersAccept(path);
}

// An 8 by 8 CMYK JPEG as Photoshop writes them (Adobe marker, inverted).
void writeCmykJpeg(const std::string& path) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  jpeg_stdio_dest(&c, f);
  c.image_width = 8;
  c.image_height = 8;
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  unsigned char row[32];
  for (int i = 0; i < 32; ++i) row[i] = static_cast<unsigned char>(i * 8);
  JSAMPROW r = row;
  for (int y = 0; y < 8; ++y) jpeg_write_scanlines(&c, &r, 1);
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

TEST(PdfImages, EachImageIsOneObjectAndJpegGoesInAsItIs) {
  std::string cmyk = (outDir() / "cmyk.jpg").string();
  writeCmykJpeg(cmyk);
  svg::ReadResult r = svg::readSvgFile(kFixtures + "colours.svg");
  ASSERT_TRUE(r.doc) << r.error;
  // The second JPEG becomes the CMYK one.
  r.doc->forEachArt([&](ArtObject* a) {
    if (a->id == "jpg2") a->placed.file = cmyk;
  });
  std::string path = (outDir() / "images.pdf").string(), err;
  // Two pages place the same images: still one object each.
  ASSERT_TRUE(pdf::writePdf({r.doc.get(), r.doc.get()}, path, {}, &err)) << err;
  QPDF q;
  q.processFile(path.c_str());
  int images = 0, masks = 0;
  for (QPDFObjectHandle o : q.getAllObjects()) {
    if (!o.isStream() || o.getDict().getKey("/Subtype").unparse() != "/Image") continue;
    ++images;
    masks += o.getDict().getKey("/SMask").isStream();
  }
  // PNG, its alpha, the RGB JPEG and the CMYK JPEG; the photo is opaque, so
  // it has no mask.
  EXPECT_EQ(3 + masks, images);
  EXPECT_LE(masks, 1);
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(q).getAllPages();
  ASSERT_EQ(2u, pages.size());
  for (auto& p : pages) {
    QPDFObjectHandle page = p.getObjectHandle();
    auto isImage = [&](const std::string& name) {
      return resource(page, "/XObject", name).getDict().getKey("/Subtype").unparse() == "/Image";
    };
    int named = 0, draws = 0;
    for (const std::string& key : page.getKey("/Resources").getKey("/XObject").getKeys())
      named += isImage(key);
    EXPECT_EQ(3, named);
    for (ContentOp& o : pageOps(page)) draws += o.op == "Do" && isImage(o.operands.at(0).getName());
    EXPECT_EQ(4, draws);
  }
  QPDFObjectHandle xobjects = pages[0].getObjectHandle().getKey("/Resources").getKey("/XObject");
  int jpegs = 0;
  for (const std::string& key : xobjects.getKeys()) {
    QPDFObjectHandle img = xobjects.getKey(key);
    QPDFObjectHandle dict = img.getDict();
    if (!dict.getKey("/Filter").isName() || dict.getKey("/Filter").unparse() != "/DCTDecode")
      continue;
    ++jpegs;
    std::string raw(reinterpret_cast<const char*>(img.getRawStreamData()->getBuffer()),
                    img.getRawStreamData()->getSize());
    bool isCmyk = dict.getKey("/ColorSpace").unparse() == "/DeviceCMYK";
    EXPECT_EQ(readFileBytes(isCmyk ? cmyk : kFixtures + "photo.jpg"), raw) << key;
    if (isCmyk)
      EXPECT_TRUE(near(numbers(dict.getKey("/Decode")), {1, 0, 1, 0, 1, 0, 1, 0}));
    else
      EXPECT_EQ("/DeviceRGB", dict.getKey("/ColorSpace").unparse());
  }
  EXPECT_EQ(2, jpegs);
  expectReadersAccept(path);
}

TEST(PdfImages, AnUnreadableImageIsLeftOutWithAWarning) {
  svg::ReadResult r = svg::readSvgFile(kFixtures + "colours.svg");
  ASSERT_TRUE(r.doc) << r.error;
  const std::string broken = VARDA_SOURCE_DIR "/tests/document/fixtures/broken.png";
  r.doc->forEachArt([&](ArtObject* a) {
    if (a->id == "png2") a->placed.file = broken;
  });
  std::string path = (outDir() / "broken.pdf").string(), err;
  std::vector<std::string> warnings;
  ASSERT_TRUE(pdf::writePdf({r.doc.get(), r.doc.get()}, path, {}, &err, &warnings)) << err;
  ASSERT_EQ(1u, warnings.size());
  EXPECT_EQ("page 1: " + broken + ": the image cannot be read; it is left out", warnings[0]);
  expectReadersAccept(path);
}

std::vector<double> box(QPDFObjectHandle page, const char* key) {
  return numbers(page.getKey(key));
}

TEST(PdfX, OutputIntentBoxesAndMetadata) {
  pdf::PdfOptions o;
  o.pdfx = true;
  o.bleed = 3 * kMm;
  o.marks = true;
  std::string path = writeFixture("pdfx.pdf", o);
  QPDF q;
  q.processFile(path.c_str());
  EXPECT_EQ("1.6", q.getPDFVersion());
  QPDFObjectHandle root = q.getRoot();
  QPDFObjectHandle intent = root.getKey("/OutputIntents").getArrayItem(0);
  EXPECT_EQ("/GTS_PDFX", intent.getKey("/S").getName());
  QPDFObjectHandle profile = intent.getKey("/DestOutputProfile");
  ASSERT_TRUE(profile.isStream());
  EXPECT_EQ(4, profile.getDict().getKey("/N").getIntValue());
  // An ICC profile says what it is at byte 16: a CMYK output profile.
  auto icc = profile.getStreamData(qpdf_dl_generalized);
  ASSERT_GT(icc->getSize(), 20u);
  EXPECT_EQ("CMYK", std::string(reinterpret_cast<const char*>(icc->getBuffer()) + 16, 4));
  QPDFObjectHandle meta = root.getKey("/Metadata");
  ASSERT_TRUE(meta.isStream());
  auto xmp = meta.getStreamData(qpdf_dl_generalized);
  std::string x(reinterpret_cast<const char*>(xmp->getBuffer()), xmp->getSize());
  EXPECT_NE(std::string::npos, x.find("<pdfxid:GTS_PDFXVersion>PDF/X-4<"));
  EXPECT_EQ("/False", q.getTrailer().getKey("/Info").getKey("/Trapped").unparse());
  EXPECT_TRUE(q.getTrailer().getKey("/ID").isArray());

  QPDFObjectHandle page = firstPage(q);
  const double w = 200 * kMm, h = 100 * kMm, b = 3 * kMm;
  std::vector<double> trim = box(page, "/TrimBox"), bleed = box(page, "/BleedBox"),
                      media = box(page, "/MediaBox");
  ASSERT_EQ(4u, trim.size());
  EXPECT_NEAR(w, trim[2] - trim[0], 0.01);
  EXPECT_NEAR(h, trim[3] - trim[1], 0.01);
  EXPECT_TRUE(near(bleed, {trim[0] - b, trim[1] - b, trim[2] + b, trim[3] + b}));
  // The marks lie outside the bleed, on the media.
  EXPECT_LT(media[0], bleed[0] - 5 * kMm);
  EXPECT_GT(media[2], bleed[2] + 5 * kMm);
  // RGB through an ICC profile, never device RGB beside a CMYK intent.
  std::vector<ContentOp> ops = pageOps(page);
  bool marks = false;
  for (ContentOp& op : ops) {
    EXPECT_NE("rg", op.op);
    EXPECT_NE("RG", op.op);
    if (op.op == "CS") {
      QPDFObjectHandle space = resource(page, "/ColorSpace", op.operands.at(0).getName());
      marks = marks || (space.isArray() && space.getArrayItem(1).getName() == "/All");
    }
  }
  EXPECT_TRUE(marks);
  for (const std::string& key : page.getKey("/Resources").getKey("/ColorSpace").getKeys()) {
    QPDFObjectHandle s = resource(page, "/ColorSpace", key);
    if (s.getArrayItem(0).getName() == "/ICCBased") {
      EXPECT_EQ(3, s.getArrayItem(1).getDict().getKey("/N").getIntValue());
    }
  }
  // The page blends its transparency in the printing condition's CMYK.
  EXPECT_EQ("/DeviceCMYK", page.getKey("/Group").getKey("/CS").unparse());
  expectReadersAccept(path);
}

// Art past the page's edge shows in the bleed; the page's own corner does
// not move.
TEST(PdfBleed, ArtRunningOffThePageIsKeptInTheBleed) {
  pdf::PdfOptions o;
  o.bleed = 3 * kMm;
  std::string path = writeFixture("bleed.pdf", o);
  std::string ppm = (outDir() / "bleed").string();
  int status = 0;
  runCommand("pdftoppm -r 72 -singlefile '" + path + "' '" + ppm + "'", &status);
  ASSERT_EQ(0, status);
  std::string img = readFileBytes(ppm + ".ppm");
  int w = 0, h = 0, max = 0, used = 0;
  ASSERT_EQ(3, std::sscanf(img.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used));
  EXPECT_NEAR(200 * kMm + 6 * kMm, w, 1.5);
  auto pixel = [&](int x, int y) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(img.data()) + used + 1 +
                             (static_cast<size_t>(y) * w + x) * 3;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // One point inside the bleed at the bottom left corner: the cyan rectangle.
  std::vector<int> c = pixel(2, h - 3);
  EXPECT_LT(c[0], 100);
  EXPECT_GT(c[2], 150);
  // The same distance off the top left corner: paper.
  std::vector<int> paper = pixel(2, 2);
  EXPECT_GT(paper[0], 240);
}

}  // namespace
}  // namespace host::testing

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "host/svg/svg.h"
#include "model_compare.h"

namespace host::testing {
namespace {

const std::string kTemplates = VARDA_SOURCE_DIR "/examples/templates/";

class TemplateRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(TemplateRoundTrip, WriteAndReadGiveTheSameDocumentAndTheSameBytes) {
  std::string path = kTemplates + GetParam();
  svg::ReadResult first = svg::readSvgFile(path);
  ASSERT_TRUE(first.doc) << first.error;
  std::string s1 = svg::writeSvg(*first.doc);
  svg::ReadResult second = svg::readSvg(s1, path);
  ASSERT_TRUE(second.doc) << second.error;
  EXPECT_EQ("", ModelCompare::diff(*first.doc, *second.doc));
  std::string s2 = svg::writeSvg(*second.doc);
  EXPECT_EQ(s1, s2);
  EXPECT_TRUE(second.warnings.empty()) << second.warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Examples, TemplateRoundTrip,
                         ::testing::Values("card.svg", "cards-3x3.svg", "notice.svg", "seal.svg"));

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// What composition leaves on a template (string tags, styled runs, paragraph
// features, spot and CMYK colours, blend values, a chain of linked frames)
// travels through a write and a read.
TEST(SvgRoundTrip, EverythingTheHostKnowsComesBack) {
  svg::ReadResult r = svg::readSvgFile(kTemplates + "card.svg");
  ASSERT_TRUE(r.doc) << r.error;
  Document& d = *r.doc;
  CustomColorObject spot;
  spot.name = "Brand Blue";
  spot.c = 1;
  spot.m = 0.6f;
  d.addCustomColor(spot);
  int n = 0;
  d.forEachArt([&](ArtObject* a) {
    ++n;
    a->tags.push_back({"QVTagID", "string", std::to_string(n)});
    if (a->kind == ArtKind::kPath) {
      Color cmyk;
      cmyk.kind = ColorKind::kCmyk;
      cmyk.c = 0.1f;
      cmyk.m = 0.2f;
      cmyk.y = 0.3f;
      cmyk.k = 0.4f;
      a->style.fillColor = cmyk;
      Color brand;
      brand.kind = ColorKind::kCustom;
      brand.name = "Brand Blue";
      brand.tint = 0.35f;
      a->style.strokeColor = brand;
      a->blend.mode = 1;
      a->blend.knockout = 1;
      a->blend.alphaIsShape = true;
    }
    if (a->kind != ArtKind::kTextFrame) return;
    text::Story* story = d.textStore()->story(d.textStore()->storyOf(a->textFrame));
    ASSERT_NE(nullptr, story);
    text::CharFeatures bold;
    bold.font = "DejaVuSans-Bold";
    bold.horizontalScale = 0.8333f;
    bold.tracking = -50;
    Color brand;
    brand.kind = ColorKind::kCustom;
    brand.name = "Brand Blue";
    bold.fillColor = brand;
    story->addCharFeatures(0, 4, bold);
    text::ParaFeatures para;
    para.kinsoku = "Hard";
    para.burasagariType = text::BurasagariType::kForced;
    para.justification = text::Justification::kFullJustifyLastLineLeft;
    para.autoHyphenate = true;
    para.preHyphenSize = 3;
    story->setParaFeatures(0, 0, para);
    d.textStore()->invalidate(d.textStore()->storyOf(a->textFrame));
  });
  // A second frame linked to the first text frame's story.
  ArtObject* firstText = nullptr;
  d.forEachArt([&](ArtObject* a) {
    if (!firstText && a->kind == ArtKind::kTextFrame) firstText = a;
  });
  ASSERT_NE(nullptr, firstText);
  text::TextFrame area;
  area.kind = text::FrameKind::kArea;
  area.path = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
  text::FrameId linked = d.textStore()->createLinkedFrame(firstText->textFrame, area);
  ArtObject* art = d.newTextArt(linked);
  ASSERT_EQ(EditResult::kOk, d.place(art, PaintOrder::kBelow, firstText));

  std::string s1 = svg::writeSvg(d);
  svg::ReadResult back = svg::readSvg(s1, kTemplates + "card.svg");
  ASSERT_TRUE(back.doc) << back.error;
  EXPECT_EQ("", ModelCompare::diff(d, *back.doc));
  EXPECT_EQ(s1, svg::writeSvg(*back.doc));
  const CustomColorObject* again = back.doc->findCustomColor("Brand Blue");
  ASSERT_NE(nullptr, again);
  EXPECT_FLOAT_EQ(0.6f, static_cast<float>(again->m));
  // The chain is one story in two frames again.
  ArtObject* t = nullptr;
  back.doc->forEachArt([&](ArtObject* a) {
    if (!t && a->kind == ArtKind::kTextFrame) t = a;
  });
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(2u,
            back.doc->textStore()->framesOf(back.doc->textStore()->storyOf(t->textFrame)).size());
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

TEST(SvgRoundTrip, SavedTagsComeBackWhenTheFileIsOpenedAgain) {
  DocumentStore store;
  std::string err;
  Document* d = svg::openDocument(store, kTemplates + "card.svg", &err);
  ASSERT_NE(nullptr, d) << err;
  EXPECT_EQ(d, store.current());
  ArtObject* card = d->layers()[1]->group->first;
  card->tags.push_back({"QVTagID", "string", "12"});
  std::string path = VARDA_BINARY_DIR "/tests/saved-card.svg";
  ASSERT_TRUE(svg::writeSvgFile(*d, path, &err)) << err;
  EXPECT_FALSE(d->modified());
  Document* again = svg::openDocument(store, path, &err);
  ASSERT_NE(nullptr, again) << err;
  ArtObject* back = again->layers()[1]->group->first;
  ASSERT_NE(nullptr, back->findTag("QVTagID"));
  EXPECT_EQ("12", back->findTag("QVTagID")->value);
  // The image link was made relative to the new folder and still finds it.
  const ArtObject* logo = nullptr;
  again->forEachArt([&](ArtObject* a) {
    if (a->kind == ArtKind::kPlaced) logo = a;
  });
  ASSERT_NE(nullptr, logo);
  EXPECT_TRUE(std::filesystem::exists(logo->placed.file)) << logo->placed.file;
  EXPECT_EQ(std::string::npos, svg::writeSvg(*again).find(VARDA_SOURCE_DIR));
  EXPECT_EQ(nullptr, svg::openDocument(store, VARDA_BINARY_DIR "/tests/none.svg", &err));
  EXPECT_EQ(VARDA_BINARY_DIR "/tests/none.svg:0: cannot be read", err);
}

TEST(SvgRoundTrip, TextOnAPathAndTurnedText) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"200pt\" height=\"100pt\" viewBox=\"0 0 200 100\">\n"
      "<path id=\"arc\" d=\"M 10,80 C 60,0 140,0 190,80\" style=\"fill:none\"/>\n"
      "<text style=\"font-size:10px;font-family:'DejaVu Sans'\"><textPath "
      "xlink:href=\"#arc\">Along &lt;!--Name--&gt;</textPath></text>\n"
      "<text x=\"20\" y=\"20\" transform=\"rotate(30)\">Turned</text>\n"
      "</svg>\n";
  svg::ReadResult r = svg::readSvg(svg, "/nowhere/t.svg");
  ASSERT_TRUE(r.doc) << r.error;
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
  // Turned clockwise on the page: the frame's matrix turns its own
  // coordinates by -30 degrees in artwork coordinates (y up).
  const text::TextFrame* turned =
      r.doc->textStore()->frame(r.doc->layers()[0]->group->first->textFrame);
  ASSERT_NE(nullptr, turned);
  EXPECT_NEAR(turned->matrix[0], std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(turned->matrix[1], -0.5, 1e-6);
  EXPECT_NEAR(turned->matrix[2], 0.5, 1e-6);
  const ArtObject* onPath = r.doc->layers()[0]->group->first->next;
  ASSERT_EQ(ArtKind::kTextFrame, onPath->kind);
  const text::TextFrame* f = r.doc->textStore()->frame(onPath->textFrame);
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(text::FrameKind::kOnPath, f->kind);
  EXPECT_GT(f->path.size(), 10u);
  EXPECT_EQ(u"Along <!--Name-->",
            r.doc->textStore()->story(r.doc->textStore()->storyOf(onPath->textFrame))->text());
  std::string s1 = svg::writeSvg(*r.doc);
  svg::ReadResult back = svg::readSvg(s1, "/nowhere/t.svg");
  ASSERT_TRUE(back.doc) << back.error;
  EXPECT_EQ("", ModelCompare::diff(*r.doc, *back.doc));
  EXPECT_EQ(s1, svg::writeSvg(*back.doc));
}

// A document made in code can hold what no file gives: a page size out of
// range, a number that is not finite. It is written as a file that reads
// without a complaint: on the default page when its own size cannot be one,
// a number that is not finite as 0, as SVG attributes have it.
TEST(SvgRoundTrip, ValuesNoFileHoldsAreWrittenAsAFileThatReads) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    double width, height;
    float anchor;         // the frame's anchor, both coordinates
    double readW, readH;  // the page read back
    float readAnchor;     // the anchor read back
  };
  const Row rows[] = {
      {200, 100, 20, 200, 100, 20},
      {-5, 100, 20, 612, 792, 20},
      {0, 0, 20, 612, 792, 20},
      {1e30, 100, 20, 612, 792, 20},
      {nan, 100, 20, 612, 792, 20},
      {inf, inf, 20, 612, 792, 20},
      {200, 1e-9, 20, 612, 792, 20},
      {200, 100, static_cast<float>(inf), 200, 100, 0},
      {200, 100, static_cast<float>(nan), 200, 100, 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    Document d;
    d.width = rows[i].width;
    d.height = rows[i].height;
    text::TextFrame f;
    f.anchor = {rows[i].anchor, rows[i].anchor};
    text::TextStore& store = *d.textStore();
    text::FrameId id = store.createFrame(f);
    ArtObject* a = d.newTextArt(id);
    linkChild(d.addLayer("Layer 1")->group, a, nullptr);
    const std::string out = svg::writeSvg(d);
    EXPECT_EQ(std::string::npos, out.find("null")) << out;
    svg::ReadResult r = svg::readSvg(out, "/nowhere/p.svg");
    ASSERT_TRUE(r.doc) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    EXPECT_EQ(rows[i].readW, r.doc->width);
    EXPECT_EQ(rows[i].readH, r.doc->height);
    const text::TextFrame* back =
        r.doc->textStore()->frame(r.doc->layers()[0]->group->first->textFrame);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(rows[i].readAnchor, back->anchor.h);
    EXPECT_EQ(rows[i].readAnchor, back->anchor.v);
  }
}

// Colours without a name (made in code) come back as they were, without a
// complaint: whatever colour our attributes say reads back.
TEST(SvgRoundTrip, ColoursWithoutANameComeBack) {
  Document d;
  LayerObject* layer = d.addLayer("Layer 1");
  ArtObject* p = d.newArt(ArtKind::kPath);
  p->segments = {{{0, 0}, {0, 0}, {0, 0}, true}, {{10, 0}, {10, 0}, {10, 0}, true}};
  p->style.fillColor = Color{};
  p->style.fillColor.kind = ColorKind::kGradient;
  p->style.stroke = true;
  p->style.strokeColor = Color{};
  p->style.strokeColor.kind = ColorKind::kCustom;
  p->style.strokeColor.tint = 0.5f;
  linkChild(layer->group, p, nullptr);
  text::TextFrame f;
  f.anchor = {20, 700};
  text::TextStore& store = *d.textStore();
  text::FrameId id = store.createFrame(f);
  text::Story* story = store.story(store.storyOf(id));
  story->insert(0, u"Hi");
  text::CharFeatures pattern;
  pattern.fillColor = Color{};
  pattern.fillColor->kind = ColorKind::kPattern;
  story->setCharFeatures(0, 2, pattern);
  store.invalidate(store.storyOf(id));
  linkChild(layer->group, d.newTextArt(id), nullptr);

  const std::string out = svg::writeSvg(d);
  svg::ReadResult r = svg::readSvg(out, "/nowhere/c.svg");
  ASSERT_TRUE(r.doc) << r.error;
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
  EXPECT_EQ("", ModelCompare::diff(d, *r.doc));
  const ArtObject* path = r.doc->layers()[0]->group->first;
  ASSERT_EQ(ArtKind::kPath, path->kind);
  EXPECT_EQ(p->style.fillColor, path->style.fillColor);
  EXPECT_EQ(p->style.strokeColor, path->style.strokeColor);
  ASSERT_EQ(ArtKind::kTextFrame, path->next->kind);
  const text::TextStore& backStore = *r.doc->textStore();
  EXPECT_EQ(pattern.fillColor,
            backStore.story(backStore.storyOf(path->next->textFrame))->charFeaturesAt(0).fillColor);
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// Text painted with a gradient, as Inkscape writes it, keeps the gradient
// through a read, a write and a read (it was read as black).
TEST(SvgRoundTrip, TextPaintedWithAGradientKeepsIt) {
  const std::string file =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs>"
      "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
      "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient></defs>"
      "<text x=\"10\" y=\"50\" style=\"font-size:20px\"><tspan style=\"fill:url(#g)\">Hi</tspan>"
      "</text></svg>";
  svg::ReadResult first = svg::readSvg(file, "/nowhere/g.svg");
  ASSERT_TRUE(first.doc) << first.error;
  svg::ReadResult second = svg::readSvg(svg::writeSvg(*first.doc), "/nowhere/g.svg");
  ASSERT_TRUE(second.doc) << second.error;
  for (const Document* d : {first.doc.get(), second.doc.get()}) {
    const ArtObject* frame = d->layers()[0]->group->first;
    ASSERT_EQ(ArtKind::kTextFrame, frame->kind);
    const text::TextStore& store = *d->textStore();
    const std::optional<Color> fill =
        store.story(store.storyOf(frame->textFrame))->charFeaturesAt(0).fillColor;
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(ColorKind::kGradient, fill->kind);
    EXPECT_EQ("g", fill->name);
  }
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// A photo in art kept as SVG (a clip in a turned group) is linked from
// wherever the document is written, as placed images are: the link names the
// same file from a page written in another folder, and the same bytes come
// back beside the template.
TEST(SvgRoundTrip, ImagesInKeptArtAreLinkedFromWhereTheFileIsWritten) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "varda-kept-links";
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  const std::string file =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"100\" height=\"100\" viewBox=\"0 0 100 100\"><defs><clipPath id=\"c\">"
      "<circle cx=\"50\" cy=\"50\" r=\"30\"/></clipPath></defs><g transform=\"rotate(5)\">"
      "<image x=\"10\" y=\"10\" width=\"80\" height=\"80\" xlink:href=\"photo%20one.png\" "
      "clip-path=\"url(#c)\"/></g></svg>";
  const std::string templ = (dir / "t.svg").string();
  std::ofstream(templ) << file;
  std::ofstream(dir / "photo one.png") << "not read here";
  svg::ReadResult r = svg::readSvgFile(templ);
  ASSERT_TRUE(r.doc) << r.error;
  const auto link = [](const std::string& svg) {
    const size_t at = svg.find("xlink:href=\"");
    return at == std::string::npos ? std::string()
                                   : svg.substr(at + 12, svg.find('"', at + 12) - at - 12);
  };
  svg::WriteOptions elsewhere;
  elsewhere.baseFolder = (dir / "out").string();
  EXPECT_EQ("../photo one.png", link(svg::writeSvg(*r.doc, elsewhere)));
  EXPECT_EQ("photo one.png", link(svg::writeSvg(*r.doc)));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace host::testing

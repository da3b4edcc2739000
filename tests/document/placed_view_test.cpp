/*
 * Checks how image files are measured and placed, how a document view converts points, and how
 * custom colours keep their identity. The first tests call the image probe directly with fixture
 * files. The placing tests send a request through the placed suite and follow the new art into the
 * transform suite or the document tree. The view and colour tests set up state on the fixture's
 * document and compare what the suites and the host's converters return.
 */
#include <cmath>
#include <string>

#include "host/document/color_convert.h"
#include "host/image/image_info.h"
#include "suite_fixture.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_custom_color.h"
#include "varda_sdk/ai_document_view.h"
#include "varda_sdk/ai_placed.h"
#include "varda_sdk/ai_transform_art.h"

namespace host::testing {
namespace {

// The macro must expand to a string literal, because it is joined to the path after it at compile
// time.
const std::string kFixtures = VARDA_SOURCE_DIR "/tests/document/fixtures/";

TEST(ImageInfoTest, SizesComeFromTheFileAtItsResolution) {
  struct Row {
    const char* file;
    bool placed;
    double width, height;
  };
  // Sizes are in points, pixels times 72 over the resolution: 60 pixels at 150 per inch give 28.8.
  // For hires.png, 5906 per metre is 150.0124 per inch, so 300 pixels give 143.9881 and not 144.
  const Row rows[] = {
      {"wide.png", true, 40, 20},              // no resolution: 72 per inch
      {"hires.png", true, 143.9881, 71.9940},  // 5906 per metre (150 per inch)
      {"photo.jpg", true, 86, 45},             // JFIF 72 per inch
      {"logo.svg", true, 85.0394, 60},         // 30 mm, and 60 CSS pixels as points
      {"broken.png", false, 0, 0},             // cut short after its header
      {"missing.png", false, 0, 0},
      {"placed_view_test.cpp", false, 0, 0},  // not an image
      // What print shops send (tests/cli/fixtures): 60 x 40 pixels at 150 per inch.
      {"../../cli/fixtures/cmyk.jpg", true, 28.8, 19.2},  // CMYK, Adobe's inverted inks
      {"../../cli/fixtures/cmyk.tif", true, 28.8, 19.2},  // CMYK, LZW
      {"../../cli/fixtures/flyer.pdf", true, 90, 60},     // its first page
      {"../../cli/fixtures/bomb.png", false, 0, 0},       // 400 megapixels in 48 KB
      {"../../cli/fixtures/claims-huge.png", false, 0, 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    // This source file lies one folder above the fixtures. Looked up among them it would be one
    // more missing file, and the case of a file that exists but is no image would go untested.
    std::string path = rows[i].placed || std::string(rows[i].file) != "placed_view_test.cpp"
                           ? kFixtures + rows[i].file
                           : VARDA_SOURCE_DIR "/tests/document/placed_view_test.cpp";
    auto info = image::probeImage(path);
    ASSERT_EQ(rows[i].placed, info.has_value());
    // Refused files have no size to compare; the assertion above has already checked that the
    // refusal was expected.
    if (!info) continue;
    // The expected sizes are rounded to four decimals, hence the tolerance.
    EXPECT_NEAR(rows[i].width, info->widthPt, 1e-3);
    EXPECT_NEAR(rows[i].height, info->heightPt, 1e-3);
  }
}

TEST(ImageInfoTest, ThePixelLimitIsASetting) {
  const std::string jpeg = kFixtures + "../../cli/fixtures/cmyk.jpg";  // 2,400 pixels
  ASSERT_TRUE(image::probeImage(jpeg));
  // One less than the picture's 60 x 40 = 2,400 pixels, so the smallest possible excess is
  // refused. The limit outlasts the call, so it is put back before any check, and later tests see
  // the default.
  image::setMaxPixels(2399);
  const image::Probe refused = image::probeImageFile(jpeg);
  image::setMaxPixels(image::kDefaultMaxPixels);
  EXPECT_FALSE(refused.info);
  EXPECT_EQ(refused.problem, "is 60 x 40 pixels, over the limit of 2399 pixels");
  // The same file is accepted again, so the earlier refusal was not remembered.
  EXPECT_TRUE(image::probeImage(jpeg));
}

class PlacedTest : public SuiteTest {
 protected:
  // Places a file by its name under the fixtures and returns the new art, or null on failure,
  // since the request starts zeroed. The request only points at the path, so the local string has
  // to live until the call returns.
  AIArtHandle place(const std::string& file, ASErr* err = nullptr) {
    const auto* placed = suite<AIPlacedSuite>(kAIPlacedSuite);
    AIPlaceRequestData req = {};
    req.m_lPlaceMode = kVanillaPlace;
    std::string path = kFixtures + file;
    req.m_pFilePath = path.c_str();
    ASErr e = placed->ExecPlaceRequest(&req);
    if (err) *err = e;
    return req.m_hNewArt;
  }
};

TEST_F(PlacedTest, FittingAWideImageIntoASquareCentresIt) {
  const auto* art = suite<AIArtSuite>(kAIArtSuite);
  const auto* xform = suite<AITransformArtSuite>(kAITransformArtSuite);
  AIArtHandle img = place("wide.png");
  ASSERT_NE(nullptr, img);
  AIRealRect b;
  art->GetArtBounds(img, &b);
  EXPECT_EQ((AIRealRect{0, 20, 40, 0}.right), b.right);
  // The merge's fitting: centre to origin, scale by the smaller ratio, move
  // to the centre of the square 0..100.
  AIRealMatrix toOrigin = {1, 0, 0, 1, -(b.left + b.right) / 2, -(b.top + b.bottom) / 2};
  // For the 40 x 20 image this is the smaller of 2.5 and 5. The larger would fill the height and
  // make the picture 200 wide.
  float s = std::min(100 / (b.right - b.left), 100 / (b.top - b.bottom));
  AIRealMatrix scale = {s, 0, 0, s, 0, 0};
  AIRealMatrix toCentre = {1, 0, 0, 1, 50, 50};
  // The order matters: the scale works about the origin, so the image's centre must be there
  // first, and the move to 50, 50 comes last. The result is 100 wide and 50 high, from 25 to 75.
  for (const AIRealMatrix* m : {&toOrigin, &scale, &toCentre})
    ASSERT_EQ(kNoErr, xform->TransformArt(img, m, s, 31));
  art->GetArtBounds(img, &b);
  EXPECT_NEAR(0, b.left, 1e-4);
  EXPECT_NEAR(100, b.right, 1e-4);
  EXPECT_NEAR(75, b.top, 1e-4);
  EXPECT_NEAR(25, b.bottom, 1e-4);
}

TEST_F(PlacedTest, AnUnreadableFilePlacesNothing) {
  ASErr err = kNoErr;
  EXPECT_EQ(nullptr, place("missing.png", &err));
  EXPECT_EQ(kPlaceFailedErr, err);
  EXPECT_EQ(nullptr, place("broken.png", &err));
  // The document is checked too, as a failed placing must not leave an empty object behind in the
  // layer.
  EXPECT_EQ(nullptr, doc_->layers()[0]->group->first);
}

TEST_F(SuiteTest, ViewConvertsArtworkWindowAndScreenPoints) {
  const auto* view = suite<AIDocumentViewSuite>(kAIDocumentViewSuite);
  // The window's size and place are set on the document directly; the suite calls below pass a
  // null view and work on this one.
  doc_->view.windowWidth = 400;
  doc_->view.windowHeight = 300;
  doc_->view.windowOrigin = {1000, 50};
  AIRealPoint c = {100, 200};
  ASSERT_EQ(kNoErr, view->SetDocumentViewCenter(nullptr, &c));
  ASSERT_EQ(kNoErr, view->SetDocumentViewZoom(nullptr, 2));
  struct Row {
    AIRealPoint art;
    ASPoint window;
  };
  // The centre 100, 200 falls in the middle of the window, 200, 150. A point 10 right of and 10
  // above it moves 20 each way at zoom 2, to 220, 130, since window coordinates grow downwards.
  // The last row lands at 550, below the 300-high window: points are converted without clipping.
  const Row rows[] = {{{100, 200}, {200, 150}}, {{110, 210}, {220, 130}}, {{0, 0}, {0, 550}}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    ASPoint w;
    ASSERT_EQ(kNoErr, view->ArtworkPointToViewPoint(nullptr, &rows[i].art, &w));
    EXPECT_EQ(rows[i].window.h, w.h);
    EXPECT_EQ(rows[i].window.v, w.v);
    AIRealPoint back;
    view->ViewPointToArtworkPoint(nullptr, &w, &back);
    EXPECT_EQ(rows[i].art.h, back.h);
    EXPECT_EQ(rows[i].art.v, back.v);
  }
  // Only the window's origin is taken off: 1220 - 1000 and 180 - 50.
  ASPoint screen = {1220, 180}, win;
  view->ScreenPointToViewPoint(nullptr, &screen, &win);
  EXPECT_EQ(220, win.h);
  EXPECT_EQ(130, win.v);
  // At zoom 0 all artwork would fall on one point, and no window point could be converted back.
  EXPECT_EQ(kSPBadParameterError, view->SetDocumentViewZoom(nullptr, 0));
}

TEST_F(SuiteTest, OverlayFramesAreExclusiveOr) {
  const auto* view = suite<AIDocumentViewSuite>(kAIDocumentViewSuite);
  ASRect a = {10, 10, 50, 50}, b = {20, 20, 30, 30};
  view->InvertViewFrame(nullptr, &a, 2);
  view->InvertViewFrame(nullptr, &b, 2);
  EXPECT_EQ(2u, doc_->view.overlay().size());
  view->InvertViewFrame(nullptr, &a, 2);  // erases the first
  ASSERT_EQ(1u, doc_->view.overlay().size());
  // The left edge of 20 shows that the second frame is the one that remained.
  EXPECT_EQ(20, doc_->view.overlay()[0].rect.left);
}

TEST_F(SuiteTest, CustomColoursKeepTheirNameAndShowWithTheirTint) {
  const auto* cc = suite<AICustomColorSuite>(kAICustomColorSuite);
  AICustomColor def = {};
  def.kind = kCustomFourColor;
  def.c.f = {0, 1, 1, 0};  // red
  def.flag = kCustomSpotColor;
  AICustomColorHandle h = nullptr;
  ASSERT_EQ(kNoErr, cc->NewCustomColor(&def, "Spot Red", &h));
  AICustomColorHandle again = nullptr;
  // Names identify custom colours within the document, so a second definition with the same name
  // is refused even when it is identical.
  EXPECT_EQ(kNameInUseErr, cc->NewCustomColor(&def, "Spot Red", &again));
  AIColor ai = {};
  ai.kind = kCustomColor;
  ai.c.c = {h, 0.5f};
  // The host's colour carries the name in place of the handle; toAIColor below must find the same
  // handle again.
  Color c = fromAIColor(*doc_, ai);
  EXPECT_EQ(ColorKind::kCustom, c.kind);
  EXPECT_EQ("Spot Red", c.name);
  Rgb rgb = displayRgb(*doc_, c);
  // Full magenta and yellow leave the red channel at 1, and half a tint takes green from 0 halfway
  // to white.
  EXPECT_DOUBLE_EQ(1, rgb.r);
  EXPECT_DOUBLE_EQ(0.5, rgb.g);
  AIColor back = toAIColor(*doc_, c);
  EXPECT_EQ(h, back.c.c.color);
  EXPECT_EQ(0.5f, back.c.c.tint);
}

}  // namespace
}  // namespace host::testing

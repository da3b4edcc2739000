/*
 * Maps an image rectangle through the matrix from FitImageIntoBounds and compares the four edges
 * with the expected ones, then checks how ResolveTagPath joins a tag's path to the data folder.
 * Rectangles list left, top, right, bottom, and top is the larger vertical value.
 */
#include "merge_engine/image_fit.h"

#include <gtest/gtest.h>

namespace varda {
namespace {

// Uses only the scale and shift terms, so a rotation or skew in the matrix would not show here.
AIRealRect Apply(const AIRealMatrix& m, const AIRealRect& r) {
  return {m.a * r.left + m.tx, m.d * r.top + m.ty, m.a * r.right + m.tx, m.d * r.bottom + m.ty};
}

TEST(ImageFit, LargestProportionalFitCentred) {
  struct Case {
    AIRealRect image, frame, want;
  };
  // In the second row the image is 10 by 40 and the frame 100 by 10. The scale is 10 / 40 = 0.25,
  // the width 2.5, and centring gives a left edge of 50 - 1.25 = 48.75.
  const Case cases[] = {
      // Twice as wide as tall into a square of side 100: width 100, centred vertically.
      {{0, 50, 200, -50}, {0, 100, 100, 0}, {0, 75, 100, 25}},
      // Tall image into a wide frame: height fills.
      {{10, 40, 20, 0}, {0, 10, 100, 0}, {48.75f, 10, 51.25f, 0}},
      // Smaller image is enlarged.
      {{0, 1, 1, 0}, {-5, 5, 5, -5}, {-5, 5, 5, -5}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto fit = FitImageIntoBounds(cases[i].image, cases[i].frame);
    ASSERT_TRUE(fit.has_value()) << "i:" << i;
    const AIRealRect got = Apply(fit->Matrix(), cases[i].image);
    EXPECT_NEAR(got.left, cases[i].want.left, 1e-4) << "i:" << i;
    EXPECT_NEAR(got.top, cases[i].want.top, 1e-4) << "i:" << i;
    EXPECT_NEAR(got.right, cases[i].want.right, 1e-4) << "i:" << i;
    EXPECT_NEAR(got.bottom, cases[i].want.bottom, 1e-4) << "i:" << i;
  }
  // An image of height 0 has no usable scale, so no fit is returned.
  EXPECT_FALSE(FitImageIntoBounds({0, 0, 10, 0}, {0, 10, 10, 0}).has_value());
}

TEST(ImageFit, TagPaths) {
  EXPECT_EQ(ResolveTagPath("photos/a.jpg", "/data/cards"), "/data/cards/photos/a.jpg");
  EXPECT_EQ(ResolveTagPath("a.jpg", "/data/cards/"), "/data/cards/a.jpg");
  EXPECT_EQ(ResolveTagPath("/img/a.png", "/data"), "/img/a.png");
}

}  // namespace
}  // namespace varda

// Text at sizes no page can show (a barcode tag's ELEMENTSIZE=99999999999
// once gave its text such a size): the outputs are still written, and the
// sanitizer build sees no block kept by cairo's failed font.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "host/render/render.h"
#include "host/svg/svg.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

TEST(RenderHugeText, SizesBeyondAnyPageDrawNothingAndLeakNothing) {
  const double sizes[] = {1e11, 1e30, INFINITY, 20000};
  const fs::path dir = fs::path(VARDA_BINARY_DIR) / "tests" / "render-out";
  fs::create_directories(dir);
  for (size_t i = 0; i < std::size(sizes); ++i) {
    svg::ReadResult r = svg::readSvgFile(VARDA_SOURCE_DIR "/examples/templates/card.svg");
    ASSERT_TRUE(r.doc) << r.error;
    r.doc->forEachArt([&](ArtObject* a) {
      if (a->kind != ArtKind::kTextFrame) return;
      text::TextStore& store = *r.doc->textStore();
      text::Story* s = store.story(store.storyOf(a->textFrame));
      text::CharFeatures huge;
      huge.fontSize = static_cast<float>(sizes[i]);
      s->addCharFeatures(0, s->size(), huge);
      store.invalidate(store.storyOf(a->textFrame));
    });
    std::string err;
    EXPECT_TRUE(render::writePng(*r.doc, (dir / "huge.png").string(), 72, &err))
        << "i:" << i << err;
    EXPECT_TRUE(render::writePdf({r.doc.get()}, (dir / "huge.pdf").string(), &err))
        << "i:" << i << err;
  }
}

}  // namespace
}  // namespace host::testing

// A document copied in memory is the document read from the file: the same
// model, the same bytes when written, and a life of its own.
#include <gtest/gtest.h>

#include "host/svg/svg.h"
#include "host/text/text_store.h"
#include "model_compare.h"

namespace host::testing {
namespace {

const std::string kTemplates = VARDA_SOURCE_DIR "/examples/templates/";

class DocumentCopy : public ::testing::TestWithParam<const char*> {};

TEST_P(DocumentCopy, TheCopyIsTheDocumentAndChangesApart) {
  svg::ReadResult read = svg::readSvgFile(kTemplates + GetParam());
  ASSERT_TRUE(read.doc) << read.error;
  const std::string written = svg::writeSvg(*read.doc);
  std::unique_ptr<Document> copy = read.doc->copy();
  EXPECT_EQ("", ModelCompare::diff(*read.doc, *copy));
  EXPECT_EQ(svg::writeSvg(*copy), written);
  EXPECT_FALSE(copy->modified());

  // Changing the copy's art and text leaves the original as it was read.
  size_t changed = 0;
  copy->forEachArt([&](ArtObject* a) {
    if (a->kind == ArtKind::kTextFrame) {
      text::TextStore& store = *copy->textStore();
      store.insert(store.storyOf(a->textFrame), 0, u"copied ");
      ++changed;
    }
    a->tags.push_back({"QVTagID", "string", "7"});
  });
  EXPECT_GT(changed, 0u);
  EXPECT_NE(svg::writeSvg(*copy), written);
  EXPECT_EQ(svg::writeSvg(*read.doc), written);
  // The copy's handles are its own.
  copy->forEachArt([&](ArtObject* a) {
    EXPECT_EQ(a->doc, copy.get());
    EXPECT_FALSE(read.doc->ownsArtMemory(a));
  });
}

INSTANTIATE_TEST_SUITE_P(Examples, DocumentCopy,
                         ::testing::Values("card.svg", "cards-3x3.svg", "notice.svg", "seal.svg"));

}  // namespace
}  // namespace host::testing

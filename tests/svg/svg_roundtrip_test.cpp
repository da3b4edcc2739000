#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
                         ::testing::Values("card.svg", "cards-3x3.svg", "notice.svg"));

}  // namespace
}  // namespace host::testing

// The bounded reading of a "QVTag" record's text, which `varda check` uses to
// tell a code tag's placeholder from an image's.
#include "composed_problems.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTagText, ReadsTheTextUpToItsEndOrTheFirstBadPair) {
  const std::string full(600, 'A');  // 300 bytes of 0xAA, no NUL
  const struct {
    std::string hex;
    std::string text;
  } cases[] = {
      {"3C212D2D00414141", "<!--"},  // the text ends at its NUL; the bounds follow
      {"3C21", "<!"},
      {"3C2", "<"},     // a lone last digit is no byte
      {"3C2d41", "<"},  // the plug-in writes upper-case digits only
      {"3CZZ41", "<"},
      {"", ""},
      {full, std::string(275, '\xAA')},  // never past the text field
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(varda_cli::imageTagText(cases[i].hex), cases[i].text) << "i:" << i;
}

}  // namespace

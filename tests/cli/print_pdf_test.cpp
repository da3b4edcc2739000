// The sheet a print shop gets: `paginate --pdfx --bleed --marks` on the
// bundled cards, read back by poppler and qpdf, and joined by qpdf as worker
// outputs are.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// "TrimBox: x0 y0 x1 y1" of pdfinfo's first page.
std::vector<double> Box(const std::string& info, const std::string& name) {
  std::vector<double> v;
  const size_t at = info.find(name + ":");
  if (at == std::string::npos) return v;
  std::istringstream in(info.substr(at + name.size() + 1));
  double x;
  for (int i = 0; i < 4 && in >> x; ++i) v.push_back(x);
  return v;
}

TEST(CliPrintPdf, PdfxWithBleedAndMarksReadsBackAndJoins) {
  const fs::path dir = TempFolder();
  const std::string pdf = (dir / "cards.pdf").string();
  const CliResult r = RunVarda({"paginate", Example("cards/cards.svg").string(), "--data",
                                Example("cards/members.csv").string(), "-o", pdf, "--pdfx",
                                "--bleed", "3", "--marks", "--quiet"});
  ASSERT_EQ(0, r.status) << r.err;
  int status = 0;
  std::string out = Shell("qpdf --check '" + pdf + "' 2>&1", &status);
  EXPECT_EQ(0, status) << out;
  const std::string info = Shell("pdfinfo -box '" + pdf + "'", &status);
  ASSERT_EQ(0, status) << info;
  const std::vector<double> trim = Box(info, "TrimBox"), bleed = Box(info, "BleedBox"),
                            media = Box(info, "MediaBox");
  ASSERT_EQ(4u, trim.size()) << info;
  ASSERT_EQ(4u, bleed.size()) << info;
  const double mm3 = 3 * 72 / 25.4;
  for (int i = 0; i < 4; ++i) {
    const double outward = i < 2 ? -1 : 1;
    EXPECT_NEAR(trim[i] + outward * mm3, bleed[i], 0.02) << "i:" << i;
    EXPECT_LT(outward * bleed[i], outward * media[i]) << "i:" << i;
  }
  // poppler reads the file's metadata as PDF/X-4.
  EXPECT_NE(std::string::npos, info.find("PDF/X-4")) << info;
  const std::string text = Shell("pdftotext '" + pdf + "' -", &status);
  EXPECT_NE(std::string::npos, text.find("山田 太郎")) << text;

  // Two runs joined page by page keep their fonts and text.
  const std::string joined = (dir / "joined.pdf").string();
  out = Shell("qpdf --empty --pages '" + pdf + "' '" + pdf + "' -- '" + joined + "' 2>&1", &status);
  ASSERT_EQ(0, status) << out;
  out = Shell("qpdf --check '" + joined + "' 2>&1", &status);
  EXPECT_EQ(0, status) << out;
  EXPECT_EQ(2 * PdfPages(pdf), PdfPages(joined));
  const std::string joinedText = Shell("pdftotext '" + joined + "' -", &status);
  EXPECT_NE(joinedText.find("山田 太郎"), joinedText.rfind("山田 太郎"));
  fs::remove_all(dir);
}

}  // namespace

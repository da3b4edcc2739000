// The codes of a printed sheet, as the print shop gets it: the bundled cards
// paginated to PDF, the pages rasterised by poppler (pdftoppm) and every QR
// code read by zxing-cpp, each holding its member's Url exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "cli_run.h"
#include "code_reader.h"

namespace fs = std::filesystem;

namespace {

TEST(CliCodes, EveryCardOfTheExamplePrintsAQRCodeOfItsUrl) {
  if (!fs::exists(fs::path(VARDA_BINARY_DIR) / "plugins" / "VARDAQRCode.so"))
    GTEST_SKIP() << "the companion code plug-ins are not built (VARDA_CODES=OFF)";
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  const CliResult data = RunVarda({"data", Example("cards/members.csv").string(), "--json"});
  ASSERT_EQ(data.status, 0) << data.err;
  const nlohmann::json j = nlohmann::json::parse(data.out);
  const auto& titles = j["titles"];
  const auto url = std::find(titles.begin(), titles.end(), "Url");
  ASSERT_NE(url, titles.end());
  std::vector<std::string> want;
  for (const auto& r : j["records"]) want.push_back(r[url - titles.begin()].get<std::string>());

  const CliResult r = RunVarda({"paginate", Example("cards/cards.svg").string(), "--data",
                                Example("cards/members.csv").string(), "-o",
                                (dir / "cards.pdf").string(), "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string command = "pdftoppm -r 200 -png '" + (dir / "cards.pdf").string() + "' '" +
                              (dir / "page").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> read;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".png") continue;
    for (const code_reader::ReadCode& c : code_reader::ReadPng(e.path().string())) {
      EXPECT_EQ(c.format, "QRCode") << e.path();
      read.push_back(c.text);
    }
  }
  std::sort(want.begin(), want.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, want);
}

}  // namespace

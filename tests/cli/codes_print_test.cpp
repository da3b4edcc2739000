// The codes of a printed sheet, as the print shop gets it: the bundled cards
// paginated to PDF, the pages rasterised by poppler (pdftoppm) and every QR
// code read by zxing-cpp, each holding its member's Url exactly; and a value
// longer than a code holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "cli_run.h"
#include "code_reader.h"

namespace fs = std::filesystem;

namespace {

// The texts of every code zxing reads in the PNG pages in dir, in order.
std::vector<std::string> CodesInPages(const fs::path& dir) {
  std::vector<std::string> read;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png")
      for (const code_reader::ReadCode& c : code_reader::ReadPng(e.path().string()))
        read.push_back(c.text);
  std::sort(read.begin(), read.end());
  return read;
}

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

// A code holds 511 bytes of data: a longer value is cut before the character
// that would cross them, so the code still reads as the value's first
// characters, and paginate and check name the record and frame it happened to.
TEST(CliCodes, AValueLongerThanACodeHoldsIsCutOnACharacterAndNamed) {
  if (!fs::exists(fs::path(VARDA_BINARY_DIR) / "plugins" / "VARDAQRCode.so"))
    GTEST_SKIP() << "the companion code plug-ins are not built (VARDA_CODES=OFF)";
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  WriteFile(
      dir / "codes.svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="400" viewBox="0 0 300 400">
  <text id="c1" x="20" y="40" font-size="10">&lt;!--varda:barcode TYPE=QRCODE DATA=[Code]--&gt;</text>
  <text id="c2" x="20" y="240" font-size="10">&lt;!--varda:barcode TYPE=QRCODE DATA=[Code]--&gt;</text>
</svg>)svg");
  std::string kana;  // 200 characters of 3 bytes each in UTF-8
  for (int i = 0; i < 200; ++i) kana += "あ";
  WriteFile(dir / "d.csv", "Name,Code\r\nA,短い\r\nB," + kana + "\r\n");
  const std::string line =
      "record 2, frame c2: <!--varda:barcode TYPE=QRCODE DATA=[Code]-->: the code data is 600 "
      "bytes; only the first 511 are encoded";

  const CliResult r = RunVarda({"paginate", (dir / "codes.svg").string(), "--data",
                                (dir / "d.csv").string(), "-o", (dir / "page.png").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("varda paginate: warning: " + line + "\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("record 1"), std::string::npos) << r.err;
  // The first 170 characters: 510 bytes, as the 171st would end at byte 513.
  EXPECT_EQ(CodesInPages(dir), (std::vector<std::string>{kana.substr(0, 510), "短い"}));

  const CliResult check =
      RunVarda({"check", (dir / "codes.svg").string(), "--data", (dir / "d.csv").string()});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.out, line + "\n") << check.err;
}

// The check judges the data as the merge makes it: the DATA key in any case
// and spacing the merge reads, and the value's entities decoded first, so a
// value that fits once decoded is printed whole and not warned about.
TEST(CliCodes, TheLengthCheckMeasuresTheDataTheMergeEncodes) {
  if (!fs::exists(fs::path(VARDA_BINARY_DIR) / "plugins" / "VARDAQRCode.so"))
    GTEST_SKIP() << "the companion code plug-ins are not built (VARDA_CODES=OFF)";
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  WriteFile(
      dir / "codes.svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="700" viewBox="0 0 300 700">
  <text id="c1" x="20" y="200" font-size="10">&lt;!--varda:barcode type=QRCODE data = "[Code]"--&gt;</text>
  <text id="c2" x="20" y="480" font-size="10">&lt;!--varda:barcode type=QRCODE data = "[Code]"--&gt;</text>
</svg>)svg");
  const std::string fits = std::string(508, 'x') + "&amp;&amp;";  // 518 bytes, 510 decoded
  const std::string over = std::string(512, 'y');
  WriteFile(dir / "d.csv", "Name,Code\r\nA," + fits + "\r\nB," + over + "\r\n");

  const CliResult check =
      RunVarda({"check", (dir / "codes.svg").string(), "--data", (dir / "d.csv").string()});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.out,
            "record 2, frame c2: <!--varda:barcode type=QRCODE data = \"[Code]\"-->: the code "
            "data is 512 bytes; only the first 511 are encoded\n")
      << check.err;

  const CliResult r = RunVarda({"paginate", (dir / "codes.svg").string(), "--data",
                                (dir / "d.csv").string(), "-o", (dir / "page.png").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CodesInPages(dir),
            (std::vector<std::string>{std::string(508, 'x') + "&&", over.substr(0, 511)}));
}

}  // namespace

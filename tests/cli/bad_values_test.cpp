// Template values the code plug-in refuses (numbers past their types'
// ranges or past any print) are reported by check, one line a frame, and
// paginate still writes the other codes.
#include <gtest/gtest.h>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// The tag sits in both frames between escaped comment marks, so the parsed text reads <!--tag-->.
// It goes in unescaped, so it must hold no < or &.
std::string CodeTemplate(const std::string& tag) {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <text id="c1" x="10" y="20" font-size="10">&lt;!--)svg" +
         tag + R"svg(--&gt;</text>
  <text id="c2" x="10" y="120" font-size="10">&lt;!--)svg" +
         tag + R"svg(--&gt;</text>
</svg>)svg";
}

TEST(CliBadValues, CheckReportsCodeParametersThePlugInRefuses) {
  if (!fs::exists(fs::path(VARDA_BINARY_DIR) / "plugins" / "VARDABarcode.so"))
    GTEST_SKIP() << "built without the code plug-ins (VARDA_CODES=OFF)";
  const fs::path dir = TempFolder();
  WriteFile(dir / "d.csv", "Code\r\n490123456789\r\n");
  // VERSION 40 and 41 test both sides of the limit. 522222222 would fit a 32-bit integer and must
  // still be refused, whereas 99999999999 does not fit one and 1e300 is past a float. The JAN_LONG
  // case with status 0 shows that ELEMENTSIZE and TRUNCHEIGHT are accepted at ordinary values.
  const struct {
    std::string tag;
    int status;
  } cases[] = {
      {"varda:barcode TYPE=QRCODE VERSION=522222222 DATA=[Code]", 1},
      {"varda:barcode TYPE=QRCODE VERSION=41 DATA=[Code]", 1},
      {"varda:barcode TYPE=QRCODE CELLSIZE=1e300 DATA=[Code]", 1},
      {"varda:barcode TYPE=JAN_LONG ELEMENTSIZE=99999999999 DATA=[Code]", 1},
      {"varda:barcode TYPE=JAN_LONG TRUNCHEIGHT=1e9 DATA=[Code]", 1},
      {"varda:barcode TYPE=JAN_LONG ELEMENTSIZE=2 TRUNCHEIGHT=20 DATA=[Code]", 0},
      {"varda:barcode TYPE=QRCODE VERSION=40 DATA=[Code]", 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFile(dir / "t.svg", CodeTemplate(cases[i].tag));
    const CliResult r =
        RunVarda({"check", (dir / "t.svg").string(), "--data", (dir / "d.csv").string()});
    EXPECT_EQ(r.status, cases[i].status) << "i:" << i << " " << r.out << r.err;
    // The message quotes the tag as written in the template, and the single data row makes it
    // record 1.
    const std::string line = "record 1, frame (placeholder): <!--" + cases[i].tag +
                             "-->: the code plug-in refused the data\n";
    EXPECT_EQ(r.out, cases[i].status == 0 ? "" : line) << "i:" << i << " " << r.err;
    // The sanitizer build checks what paginate does with the same values.
    const CliResult p = RunVarda({"paginate", "-q", (dir / "t.svg").string(), "--data",
                                  (dir / "d.csv").string(), "-o", (dir / "o.pdf").string()});
    // Paginate must exit with 0 even for the values that make check exit with 1.
    EXPECT_EQ(p.status, 0) << "i:" << i << " " << p.err;
  }
  // TempFolder leaves deletion to its caller. The EXPECT checks above don't end the test, so a
  // failed case still gets here.
  fs::remove_all(dir);
}

}  // namespace

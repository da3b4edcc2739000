// The commands that drive the merge plug-in: data, paginate, compose,
// writeback and check, on the examples and on small fixtures. A build whose
// plug-in cannot yet list records or compose answers status 3 with its reason;
// these tests are then skipped with that reason.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli_run.h"
#include "cp932.h"

namespace fs = std::filesystem;

namespace {

// A command that says it cannot run in this build fails the test at once.
#define ASSERT_AVAILABLE(r) ASSERT_NE((r).status, kUnavailable) << (r).err

class CliMerge : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  TempDir temp_{"varda-cli-test"};
  const fs::path dir_ = temp_.dir();
};

// The texts of one card (a top-level group) of an inspected document; card
// counts in file order (the document lists the topmost, the file's last,
// first).
std::vector<std::string> CardTexts(const nlohmann::json& doc, size_t card) {
  std::vector<std::string> out;
  const auto& art = doc["layers"][0]["art"];
  for (const auto& c : art[art.size() - 1 - card]["children"])
    if (c.contains("text")) out.push_back(c["text"]);
  return out;
}

bool Holds(const std::vector<std::string>& texts, const std::string& s) {
  for (const auto& t : texts)
    if (t.find(s) != std::string::npos) return true;
  return false;
}

TEST_F(CliMerge, DataShowsTitlesRecordsAndEmptyValues) {
  // Shift-JIS, with an empty value in the last row.
  WriteFile(Path("d.csv"), Cp932FromUtf8("Code,名前\r\nA1,山田\r\nA2,\r\n"));
  const CliResult r = RunVarda({"data", Path("d.csv"), "--json"});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["titles"], (nlohmann::json{"Code", "名前"}));
  ASSERT_EQ(j["records"].size(), 2u);
  EXPECT_EQ(j["records"][0], (nlohmann::json{"A1", "山田"}));
  EXPECT_EQ(j["records"][1][0], "A2");
  EXPECT_TRUE(j["records"][1][1].is_null()) << j["records"][1];
  EXPECT_EQ(j["lineEnd"], "\r\n");
  EXPECT_TRUE(j["messages"].is_array());
}

TEST_F(CliMerge, DataReportsTheLineEndItFound) {
  const struct {
    const char* bytes;
    const char* lineEnd;
  } cases[] = {{"A,B\n1,2\n", "\n"}, {"A,B\r1,2\r", "\r"}, {"A,B\r\n1,2", "\r\n"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFile(Path("d.csv"), cases[i].bytes);
    const CliResult r = RunVarda({"data", Path("d.csv"), "--json"});
    ASSERT_AVAILABLE(r);
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["lineEnd"], cases[i].lineEnd) << "i:" << i;
    EXPECT_EQ(j["records"], nlohmann::json::parse(R"([["1", "2"]])")) << "i:" << i;
  }
}

TEST_F(CliMerge, PaginateCardsByOrderGivesAPdfPagePerCopy) {
  const struct {
    const char* data;
    const char* lang;
  } cases[] = {{"cards/members.csv", "ja"}, {"cards/members-en.csv", "en"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string out = Path(std::string("cards-") + cases[i].lang + ".pdf");
    const CliResult r =
        RunVarda({"paginate", Example("cards/cards.svg").string(), "--data",
                  Example(cases[i].data).string(), "--lang", cases[i].lang, "-o", out});
    ASSERT_AVAILABLE(r);
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    // 12 records on sheets of 10 cards.
    EXPECT_EQ(PdfPages(out), 2) << "i:" << i;
  }
}

TEST_F(CliMerge, PaginateToSvgNumbersThePagesAndSlicesContinueThem) {
  const std::string cards = Example("cards/cards.svg").string();
  const std::string data = Example("cards/members.csv").string();
  CliResult r = RunVarda({"paginate", cards, "--data", data, "-o", Path("all.svg")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json first = Inspect(Path("all-0001.svg"));
  EXPECT_TRUE(Holds(CardTexts(first, 0), "山田 太郎"));
  EXPECT_TRUE(Holds(CardTexts(first, 9), "加藤 恵"));
  const nlohmann::json second = Inspect(Path("all-0002.svg"));
  EXPECT_TRUE(Holds(CardTexts(second, 1), "山本 彩"));
  // More units than records: the rest keep their template, hidden.
  EXPECT_TRUE(Holds(CardTexts(second, 2), "<!--Name-->"));
  EXPECT_EQ(second["layers"][0]["art"][2]["hidden"], true);
  EXPECT_FALSE(fs::exists(Path("all-0003.svg")));

  r = RunVarda({"paginate", cards, "--data", data, "--records", "11:12", "-o", Path("part.svg")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(Path("part-0001.svg")));
  EXPECT_TRUE(Holds(CardTexts(Inspect(Path("part-0002.svg")), 0), "吉田 拓海"));
}

TEST_F(CliMerge, PaginateLabelsByKeys) {
  const CliResult r = RunVarda({"paginate", Example("labels/labels.svg").string(), "--data",
                                Example("labels/addresses.csv").string(), "--by", "keys", "-o",
                                Path("labels.svg")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json doc = Inspect(Path("labels.svg"));
  // Each label's key tag picked its record, whatever the file's order.
  EXPECT_TRUE(Holds(CardTexts(doc, 0), "山田 太郎 様"));
  EXPECT_TRUE(Holds(CardTexts(doc, 20), "橋本 剛 様"));
}

// A page composed before is composed again: its frames are reverted to
// their templates first, as pagination does.
TEST_F(CliMerge, PaginateByOrderRecomposesAComposedPage) {
  const fs::path fixtures = fs::path(VARDA_SOURCE_DIR) / "tests" / "cli" / "fixtures";
  const std::string data = (fixtures / "badges.csv").string();
  CliResult r = RunVarda({"paginate", (fixtures / "badge-pair.svg").string(), "--data", data, "-o",
                          Path("first.svg")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunVarda({"paginate", Path("first-0001.svg"), "--data", data, "--records", "2:5", "-o",
                Path("again.svg")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> texts = Texts(Inspect(Path("again-0001.svg")));
  // Topmost first: the fourth badge of the file holds the fourth record taken.
  EXPECT_EQ(texts, (std::vector<std::string>{"at Exa", "Ed Gray", "at Dyna", "Dee Fox", "at Cogs",
                                             "Cy Dunn", "at Brix & Co", "Bob Roy"}));
}

// An Inkscape document of two pages (front and back): the units of both
// are composed, and every copy gives both pages, in page order.
TEST_F(CliMerge, PaginateWritesEveryPageOfATwoPageTemplate) {
  const fs::path fixtures = fs::path(VARDA_SOURCE_DIR) / "tests" / "cli" / "fixtures";
  WriteFile(Path("n.csv"), "Name\r\nAnn\r\nBob\r\nCy\r\nDee\r\nEd\r\nFay\r\nGus\r\nHal\r\n");
  CliResult r = RunVarda({"paginate", (fixtures / "two-pages.svg").string(), "--data",
                          Path("n.csv"), "-o", Path("out.pdf")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(PdfPages(Path("out.pdf")), 4);
  // Rows from the top, left to right across both pages: the front takes
  // the first of each row, the back the second.
  const char* const want[] = {"Ann Cy", "Bob Dee", "Ed Gus", "Fay Hal"};
  for (int page = 1; page <= 4; ++page) {
    const std::string txt = Path("p" + std::to_string(page) + ".txt");
    ASSERT_EQ(std::system(("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                           " '" + Path("out.pdf") + "' '" + txt + "'")
                              .c_str()),
              0);
    std::string words, text = ReadFile(txt);
    for (char c : text) {
      if (c == '\n' || c == '\f' || c == ' ') {
        if (!words.empty() && words.back() != ' ') words += ' ';
      } else {
        words += c;
      }
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    EXPECT_EQ(words, want[page - 1]) << "page " << page;
  }
  r = RunVarda({"paginate", (fixtures / "two-pages.svg").string(), "--data", Path("n.csv"), "-o",
                Path("out.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(fs::exists(Path("out-000" + std::to_string(n) + ".png"))) << n;
  EXPECT_FALSE(fs::exists(Path("out-0005.png")));
}

TEST_F(CliMerge, ComposeDropsTheRecordOnTheCardUnderThePoint) {
  const nlohmann::json cards = Inspect(Example("cards/cards.svg").string());
  const auto& art = cards["layers"][0]["art"];
  const auto& b = art[art.size() - 1 - 2]["bounds"];
  const std::string at = std::to_string((b[0].get<double>() + b[2].get<double>()) / 2) + "," +
                         std::to_string((b[1].get<double>() + b[3].get<double>()) / 2);
  const CliResult r = RunVarda({"compose", Example("cards/cards.svg").string(), "--data",
                                Example("cards/members-en.csv").string(), "--record", "2", "--at",
                                at, "-o", Path("one.svg")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json doc = Inspect(Path("one.svg"));
  EXPECT_TRUE(Holds(CardTexts(doc, 2), "Bruno Costa"));
  EXPECT_TRUE(Holds(CardTexts(doc, 0), "<!--Name-->"));
}

TEST_F(CliMerge, WritebackOfAnUneditedCompositionKeepsTheData) {
  fs::copy(Example("labels/addresses-en.csv"), Path("a.csv"));
  CliResult r = RunVarda({"paginate", Example("labels/labels-en.svg").string(), "--data",
                          Path("a.csv"), "--by", "keys", "-o", Path("done.svg")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "-o", Path("new.csv")});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  const CliResult before = RunVarda({"data", Path("a.csv"), "--json"});
  const CliResult after = RunVarda({"data", Path("new.csv"), "--json"});
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(nlohmann::json::parse(before.out)["records"],
            nlohmann::json::parse(after.out)["records"]);
}

TEST_F(CliMerge, CheckReportsMissingColumnsAndImages) {
  WriteFile(Path("t.svg"),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
  <text id="a" x="10" y="20" font-size="10">&lt;!--Nmae--&gt;</text>
  <text id="b" x="10" y="40" font-size="10">&lt;!--varda:image=[Path]--&gt;</text>
</svg>)");
  WriteFile(Path("d.csv"), "Name,varda:image\r\nA,here.png\r\nB,gone.png\r\n");
  WriteFile(Path("here.png"), ReadFile(Example("cards/photos/photo1.png")));
  const CliResult r = RunVarda({"check", Path("t.svg"), "--data", Path("d.csv")});
  ASSERT_AVAILABLE(r);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("frame a: <!--Nmae-->: no column is titled \"Nmae\""), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("record 2, frame b"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("here.png"), std::string::npos) << r.out;

  const CliResult ok = RunVarda({"check", Example("cards/cards.svg").string(), "--data",
                                 Example("cards/members.csv").string()});
  EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
}

// Two units each: area frames one line high for overflow, code tags whose data
// the symbology checks (JAN_LONG takes 12 or 13 digits).
constexpr const char* kOverflowTemplate =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <rect id="area1" x="10" y="10" width="120" height="20" fill="none"/>
  <rect id="area2" x="10" y="110" width="120" height="20" fill="none"/>
  <text id="n1" style="shape-inside:url(#area1)" font-family="DejaVu Sans" font-size="12">&lt;!--Name--&gt;</text>
  <text id="n2" style="shape-inside:url(#area2)" font-family="DejaVu Sans" font-size="12">&lt;!--Name--&gt;</text>
</svg>)svg";
constexpr const char* kCodeTemplate =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <text id="c1" x="10" y="20" font-size="10">&lt;!--varda:barcode TYPE=JAN_LONG DATA=[Code]--&gt;</text>
  <text id="c2" x="10" y="120" font-size="10">&lt;!--varda:barcode TYPE=JAN_LONG DATA=[Code]--&gt;</text>
</svg>)svg";
constexpr const char* kLong = "A very long name that will never fit in this small frame";

TEST_F(CliMerge, CheckComposesEveryRecordAndNamesOverflowsRefusedAndEmptyCodes) {
  WriteFile(Path("overflow.svg"), kOverflowTemplate);
  WriteFile(Path("codes.svg"), kCodeTemplate);
  const std::string refused =
      ": <!--varda:barcode TYPE=JAN_LONG DATA=[Code]-->: the code "
      "plug-in refused the data";
  const struct {
    const char* templ;
    std::string data;
    int status;
    std::vector<std::string> lines;  // the whole output, in order
  } cases[] = {
      // Three records on two pages: the long value is the second record's,
      // then the third's, on the next page's first unit.
      {"overflow.svg",
       std::string("Name\r\nAl\r\n") + kLong + "\r\n" + kLong + "\r\n",
       1,
       {"record 2, frame n2: the text overflows its frame",
        "record 3, frame n1: the text overflows its frame"}},
      {"overflow.svg", "Name\r\nAl\r\nBo\r\nCy\r\n", 0, {}},
      {"codes.svg",
       "Code\r\n123456789012\r\nABC\r\n123456789012\r\n",
       1,
       {"record 2, frame (placeholder)" + refused}},
      {"codes.svg", "Code\r\n123456789012\r\n4901234567894\r\n", 0, {}},
      // An empty value draws no code: the record and the column are named.
      {"codes.svg",
       "Name,Code\r\nA,123456789012\r\nB,\r\nC,ABC\r\n",
       1,
       {"record 2, frame (placeholder): <!--varda:barcode TYPE=JAN_LONG DATA=[Code]-->: the "
        "column \"Code\" is empty: no code is drawn",
        "record 3, frame (placeholder)" + refused}},
  };
  // A build without the companion code plug-ins (VARDA_CODES=OFF) checks no code.
  const bool codes = fs::exists(fs::path(VARDA_BINARY_DIR) / "plugins" / "VARDABarcode.so");
  for (size_t i = 0; i < std::size(cases); ++i) {
    if (!codes && std::string(cases[i].templ) == "codes.svg") continue;
    WriteFile(Path("d.csv"), cases[i].data);
    const CliResult r = RunVarda({"check", Path(cases[i].templ), "--data", Path("d.csv")});
    ASSERT_AVAILABLE(r);
    EXPECT_EQ(r.status, cases[i].status) << "i:" << i << " " << r.out << r.err;
    std::string expected;
    for (const std::string& line : cases[i].lines) expected += line + "\n";
    EXPECT_EQ(r.out, expected) << "i:" << i << " " << r.err;
  }
}

// Without the code plug-ins, check says once that it checks no code, and a
// print would leave out every code: paginate and compose refuse.
TEST_F(CliMerge, WithoutTheCodePlugInsCheckSaysSoOnceAndPrintsAreRefused) {
  // A plug-ins folder holding the two main modules and their resources only.
  const fs::path plugins = dir_ / "plugins";
  fs::create_directories(plugins);
  const fs::path built = fs::path(VARDA_BINARY_DIR) / "plugins";
  for (const char* name : {"VARDA.so", "VARDATag.so", "resources"})
    fs::create_symlink(built / name, plugins / name);
  WriteFile(Path("codes.svg"), kCodeTemplate);
  WriteFile(Path("d.csv"), "Code\r\nABC\r\nABC\r\n");
  const CliResult r = RunVarda(
      {"--plugins", plugins.string(), "check", Path("codes.svg"), "--data", Path("d.csv")});
  ASSERT_AVAILABLE(r);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  const std::string note = "code data not checked";
  const size_t at = r.err.find(note);
  EXPECT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(note, at + 1), std::string::npos) << r.err;

  for (const char* command : {"paginate", "compose"}) {
    const std::string out = Path(std::string(command) + ".pdf");
    std::vector<std::string> args = {"--plugins", plugins.string(), command, Path("codes.svg"),
                                     "--data",    Path("d.csv"),    "-o",    out};
    if (std::string(command) == "compose")
      args.insert(args.end(), {"--record", "1", "--at", "50,50"});
    const CliResult p = RunVarda(args);
    EXPECT_EQ(p.status, kUnavailable) << command << ": " << p.out << p.err;
    EXPECT_NE(p.err.find("VARDABarcode.so and VARDAQRCode.so are not both loaded"),
              std::string::npos)
        << command << ": " << p.err;
    EXPECT_FALSE(fs::exists(out)) << command;
  }
}

}  // namespace

namespace {

// A template as an older exporter wrote it, in ISO-8859-1, prints its
// accented text; what the reader of a template leaves out or reads as other
// characters than the file's is a warning of every command, and one of the
// problems check names.
TEST_F(CliMerge, TemplatesInOtherEncodingsPrintAndWhatTheReaderDroppedIsAWarning) {
  WriteFile(dir_ / "d.csv", "Name\r\nAnn\r\n");
  WriteFile(dir_ / "latin1.svg",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" "
            "viewBox=\"0 0 300 200\">\n<text id=\"t\" x=\"20\" y=\"40\" font-size=\"12\">Caf\xE9 "
            "&lt;!--Name--&gt;</text>\n</svg>\n");
  CliResult r = RunVarda(
      {"paginate", Path("latin1.svg"), "--data", Path("d.csv"), "-o", Path("out.pdf"), "--quiet"});
  ASSERT_AVAILABLE(r);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string text = Shell("pdftotext -enc UTF-8 '" + Path("out.pdf") + "' -");
  EXPECT_NE(text.find("Caf\xC3\xA9 Ann"), std::string::npos) << text;

  WriteFile(dir_ / "odd.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" "
            "viewBox=\"0 0 300 200\">\n<script>alert(1)</script>\n"
            "<text id=\"t\" x=\"20\" y=\"40\" font-size=\"12\">Caf\xE9 "
            "&lt;!--Name--&gt;</text>\n</svg>\n");
  const std::string dropped = Path("odd.svg") + ":2: script dropped: nothing in a document is run";
  const std::string bytes =
      Path("odd.svg") + ":3: bytes that are not UTF-8 are read as \"\xEF\xBF\xBD\"";
  r = RunVarda({"check", Path("odd.svg"), "--data", Path("d.csv")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, bytes + "\n" + dropped + "\n") << r.err;
  r = RunVarda({"compose", Path("odd.svg"), "--data", Path("d.csv"), "--record", "1", "--at",
                "30,122", "-o", Path("one.svg")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("varda compose: warning: " + dropped + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("varda compose: warning: " + bytes + "\n"), std::string::npos) << r.err;
}

}  // namespace

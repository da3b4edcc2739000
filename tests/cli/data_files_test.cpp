// Data files as users have them: saved by a spreadsheet as UTF-8 with a BOM
// and CR LF, with trailing commas and quoted line breaks, or as Shift-JIS; in
// folders with non-ASCII names. What the plug-in reads, what it refuses (with
// the line, the column and the character), and a save that keeps the file's
// own encoding byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "cli_run.h"
#include "cp932.h"

namespace fs = std::filesystem;

namespace {

// The three bytes of a UTF-8 byte order mark. They stay a literal of their own because a hex
// escape takes in hex digits that follow it: in "\xBFCode" the C would become part of the escape.
constexpr char kBOM[] = "\xEF\xBB\xBF";

// Gives each test its own folder. The tests reuse names such as d.csv, a.csv and done.svg inside
// it, so a step may depend on what an earlier step of the same test left there, but not on another
// test.
class CliDataFiles : public ::testing::Test {
 protected:
  // TearDown also runs after a failed ASSERT, so the folder goes even when a test stops halfway.
  void SetUp() override { dir_ = TempFolder(); }
  void TearDown() override { fs::remove_all(dir_); }
  // Only joins the name to the folder and creates nothing. It returns a string because the
  // argument lists of RunVarda hold strings.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// An empty part is found in every text, so a case that expects no message has to be compared with
// "" instead of going through here.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Records as rows of values (nlohmann's braces would take a pair for a key
// and its value).
nlohmann::json Rows(const std::vector<std::vector<nlohmann::json>>& rows) {
  // Starts as an array so that Rows({}) is [] and not null, which is what a file with titles and
  // no records must give.
  nlohmann::json out = nlohmann::json::array();
  // The parentheses turn each vector into one inner array as it stands; a nullptr in a row becomes
  // the JSON null that an empty field reads as.
  for (const auto& r : rows) out.push_back(nlohmann::json(r));
  return out;
}

// The text poppler reads from a PDF.
std::string PdfText(const fs::path& pdf) {
  // The last "-" sends the text to standard output, which Shell returns. The path stands in single
  // quotes, so it must hold none itself. The exit status is not asked for: a failed pdftotext
  // shows up as missing text in the caller's check.
  return Shell("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
}

// A file that is read only in part still exits with 0: the records before the trouble are listed
// and one message tells where the reading stopped. With "Name", "A", an empty line, "B" and "C",
// the result is the record A and a message that counts 2 unread lines.
TEST_F(CliDataFiles, DataReadsWhatSpreadsheetsSave) {
  // The listing in --json has to give all 1000 characters back, uncut.
  const std::string longValue(1000, 'x');
  const struct {
    const char* what;
    // A std::string because the bytes may hold a NUL. That case passes its length, 15, which
    // reaches from "Name" to the "D" past the NUL; without a length the literal would end at "B".
    std::string bytes;
    std::vector<std::string> args;
    // A flat list of strings in braces becomes a JSON array, so titles need no helper, while
    // records are nested and go through Rows. In the first case the trailing comma makes a third,
    // empty title, which is dropped; the quoted CR LF comes back as a single CR, and Ann's empty
    // Title as null.
    nlohmann::json titles, records;
    std::string message;  // a part of the one message, or empty for none
  } cases[] = {
      {"UTF-8, BOM, CR LF, trailing commas, quoted break",
       std::string(kBOM) + "Name,Title,\r\n山田 太郎,\"部長\r\n営業部\",\r\nAnn,,\r\n",
       {},
       {"Name", "Title"},
       Rows({{"山田 太郎", "部長\r営業部"}, {"Ann", nullptr}}),
       ""},
      {"UTF-8 without BOM", "Name\n佐藤〜花子\n", {}, {"Name"}, Rows({{"佐藤〜花子"}}), ""},
      {"Shift-JIS", Cp932FromUtf8("Name\r\n山田\r\n"), {}, {"Name"}, Rows({{"山田"}}), ""},
      {"Shift-JIS named",
       Cp932FromUtf8("Name\r\n山田\r\n"),
       {"--encoding", "cp932"},
       {"Name"},
       Rows({{"山田"}}),
       ""},
      {"a UTF-8 file read as Shift-JIS when told",
       "Name\r\n\xE5\xB1\xB1\r\n",
       {"--encoding", "cp932"},
       {"Name"},
       Rows({{"螻ｱ"}}),
       ""},
      {"a value longer than the list draws",
       "Name,Note\r\nA," + longValue + "\r\n",
       {},
       {"Name", "Note"},
       Rows({{"A", longValue}}),
       ""},
      {"titles and no records",
       std::string(kBOM) + "Name,Title\r\n",
       {},
       {"Name", "Title"},
       Rows({}),
       ""},
      {"an empty line ends the data",
       "Name\r\nA\r\n\r\nB\r\nC\r\n",
       {},
       {"Name"},
       Rows({{"A"}}),
       "Line 3 is empty, and an empty line ends the data: the lines after it were not read (2 "
       "lines)."},
      {"a value under an empty title",
       std::string(kBOM) + "Name,Title,\r\nA,x,\r\nB,y,z\r\n",
       {},
       {"Name", "Title"},
       Rows({{"A", "x"}}),
       "Line 3 has a value in column 3, but column 3 of the title row is empty"},
      {"a NUL byte",
       std::string("Name\r\nA\r\nB\0C\r\nD\r\n", 15),
       {},
       {"Name"},
       Rows({{"A"}, {"B"}}),
       "Line 3 holds a NUL byte, which ends the data"},
  };
  // In the case told to read UTF-8 as Shift-JIS, the three bytes of one character come out as two
  // characters, a two-byte one and a one-byte one. This shows that --encoding overrides any guess
  // from the bytes.
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFile(Path("d.csv"), cases[i].bytes);
    std::vector<std::string> args = {"data", Path("d.csv"), "--json"};
    args.insert(args.end(), cases[i].args.begin(), cases[i].args.end());
    const CliResult r = RunVarda(args);
    // Stops the whole test, as the output of a failed run may not be JSON and the parse below
    // would throw.
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << cases[i].what << " " << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["titles"], cases[i].titles) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(j["records"], cases[i].records) << "i:" << i << " " << cases[i].what;
    // No message means an empty array and nothing at all on standard error, a stricter check than
    // searching for a part.
    if (cases[i].message.empty()) {
      EXPECT_EQ(j["messages"], nlohmann::json::array()) << "i:" << i << " " << cases[i].what;
      EXPECT_EQ(r.err, "") << "i:" << i;
    } else {
      // The count is asserted before the first message is indexed. The same text must reach both
      // readers: the JSON on standard output and the warning on standard error.
      ASSERT_EQ(j["messages"].size(), 1u) << "i:" << i << " " << cases[i].what;
      EXPECT_TRUE(Contains(j["messages"][0], cases[i].message)) << "i:" << i << " " << j;
      EXPECT_TRUE(Contains(r.err, cases[i].message)) << "i:" << i << " " << r.err;
    }
  }
}

TEST_F(CliDataFiles, CharactersShiftJISLacksAreErrorsThatSayWhere) {
  const std::string cards = Example("cards/cards.svg").string();
  const std::string head = std::string(kBOM) + "Name,Title\r\n山田,部長\r\n";
  // A named pipe that nobody writes to. An ordinary open for reading would wait on it without end,
  // so the program has to refuse it by its file type.
  ASSERT_EQ(mkfifo(Path("fifo.csv").c_str(), 0600), 0);
  const struct {
    std::string bytes;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {head + "Zoé,Chef\r\n",
       {},
       "line 3, column 1 (\"Name\"): the character \"é\" (U+00E9) has no Shift-JIS (CP932) form"},
      {head + "A,\"two\r\nlines 𠮷\"\r\n",
       {},
       "line 4, column 2 (\"Title\"): the character \"𠮷\" (U+20BB7) has no Shift-JIS"},
      {head + "A,😀\r\n", {}, "line 3, column 2 (\"Title\"): the character \"😀\" (U+1F600)"},
      // CP932 writes the yen sign as the backslash byte, which reads back as "\".
      {head + "A,¥100\r\n", {}, "line 3, column 2 (\"Title\"): the character \"¥\" (U+00A5)"},
      {Cp932FromUtf8("Name\r\n山田\r\n"),
       {"--encoding", "utf-8"},
       "line 2, column 1 (\"Name\"): the bytes are not UTF-8"},
      {"", {"--data-is-fifo"}, "fifo.csv: is not a regular file"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string data = Path("d.csv");
    std::vector<std::string> extra = cases[i].args;
    // A marker of this table, not an option of varda. It picks the pipe as the data file and is
    // cleared so that it never reaches the command line.
    if (!extra.empty() && extra[0] == "--data-is-fifo") {
      data = Path("fifo.csv");
      extra.clear();
    } else {
      // Not done for the pipe: opening it for writing would block too, with no reader at the other
      // end.
      WriteFile(data, cases[i].bytes);
    }
    // Both commands must refuse the data in the same words; only the command name at the start of
    // the message differs.
    for (const std::string command : {"data", "paginate"}) {
      std::vector<std::string> args =
          command == std::string("data")
              ? std::vector<std::string>{"data", data}
              : std::vector<std::string>{"paginate", cards, "--data", data, "-o", Path("o.pdf")};
      args.insert(args.end(), extra.begin(), extra.end());
      const CliResult r = RunVarda(args);
      EXPECT_EQ(r.status, 1) << "i:" << i << " " << command << " " << r.err;
      EXPECT_TRUE(Contains(r.err, "varda " + std::string(command) + ": data file "))
          << "i:" << i << " " << r.err;
      EXPECT_TRUE(Contains(r.err, cases[i].message)) << "i:" << i << " " << r.err;
      EXPECT_TRUE(r.out.empty()) << "i:" << i << " " << r.out;
      // The output file is never removed between cases, so one that appeared in any run would make
      // the following checks fail as well.
      EXPECT_FALSE(fs::exists(Path("o.pdf"))) << "i:" << i;
    }
  }
}

// The labels by keys, Japanese; the composed name of record A017 is edited.
class CliWriteback : public CliDataFiles {
 protected:
  // The data as the plug-in saves it (every value quoted), so that a save
  // that changes one value changes nothing else.
  static std::string Saved(bool bom, const char* name) {
    return std::string(bom ? kBOM : "") +
           "\"Code\",\"Zip\",\"Address\",\"Name\"\r\n"
           "\"A001\",\"100-0001\",\"東京都千代田区丸の内1〜2\",\"山田 太郎\"\r\n"
           "\"A017\",\"219-1629\",\"京都府京都市下京区四条通17−19\",\"" +
           name + "\"\r\n";
  }
  // Fills the labels from the data into done.svg, then changes the shown name there. The result is
  // that of paginate, so callers can check its status and its warnings; the edit itself reports
  // nothing.
  CliResult Compose(const std::string& data, const char* from, const char* to) {
    const CliResult r = RunVarda({"paginate", Example("labels/labels.svg").string(), "--data", data,
                                  "--by", "keys", "-o", Path("done.svg")});
    // A failed run may have left no done.svg to edit.
    if (r.status != 0) return r;
    // As Inkscape edits it: the text a line shows, right after its tag.
    std::string svg = ReadFile(Path("done.svg"));
    // The ">" limits the match to text that starts right after a tag, so the same name inside an
    // attribute or later in a line stays as it was composed.
    const std::string shown = std::string(">") + from, edited = std::string(">") + to;
    // The search goes on one byte further because the new text can start with the old one: ">清水
    // 浩二" contains ">清水 浩", and a search from the same place would find it again forever.
    for (size_t at = svg.find(shown); at != std::string::npos; at = svg.find(shown, at + 1))
      svg.replace(at, shown.size(), edited);
    WriteFile(Path("done.svg"), svg);
    return r;
  }
};

TEST_F(CliWriteback, ASaveKeepsTheFilesEncodingByteForByte) {
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"UTF-8 with BOM", Saved(true, "清水 浩"), Saved(true, "清水 浩二")},
      {"UTF-8 without BOM", Saved(false, "清水 浩"), Saved(false, "清水 浩二")},
  };
  // The copy is written before the save in place. In the other order a.csv would already hold the
  // edit, and the copy would prove nothing.
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFile(Path("a.csv"), cases[i].before);
    CliResult r = Compose(Path("a.csv"), "清水 浩", "清水 浩二");
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "-o", Path("new.csv")});
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    EXPECT_EQ(ReadFile(Path("new.csv")), cases[i].after) << "i:" << i << " " << cases[i].what;
    r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "--in-place"});
    ASSERT_EQ(r.status, 0) << "i:" << i << " " << r.err;
    EXPECT_EQ(ReadFile(Path("a.csv")), cases[i].after) << "i:" << i << " " << cases[i].what;
    // Checks the run in place, the last one: a plain edit is saved without any warning.
    EXPECT_EQ(r.err, "") << "i:" << i;
  }
  // Shift-JIS stays Shift-JIS.
  WriteFile(Path("s.csv"), Cp932FromUtf8("\"Code\",\"Name\"\r\n\"A017\",\"清水 浩\"\r\n"));
  // The SVG holds UTF-8 whatever the data's encoding, so the names are passed unconverted. This
  // data has no Zip column although the labels have a Zip tag, and composing still succeeds.
  CliResult r = Compose(Path("s.csv"), "清水 浩", "清水 浩二");
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunVarda({"writeback", Path("done.svg"), "--data", Path("s.csv"), "--in-place"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Compares raw bytes, so a file turned into UTF-8 on saving would fail here even though its text
  // is the same.
  EXPECT_EQ(ReadFile(Path("s.csv")),
            Cp932FromUtf8("\"Code\",\"Name\"\r\n\"A017\",\"清水 浩二\"\r\n"));
}

// An edit holding a character Shift-JIS lacks stays out of the data, never as
// a "?", and the user hears which record and frame.
TEST_F(CliWriteback, AnEditTheDataCannotHoldIsLeftOutWithAWarning) {
  // The data is UTF-8, which could hold the "é"; the edit is refused all the same, since the limit
  // is that of Shift-JIS whatever the file's encoding.
  WriteFile(Path("a.csv"), Saved(false, "清水 浩"));
  CliResult r = Compose(Path("a.csv"), "清水 浩", "Année 浩");
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "-o", Path("new.csv")});
  // Record 2 is A017, counted without the title row. The exit status is not checked here, and the
  // frame's name is left open.
  EXPECT_TRUE(Contains(r.err, "varda writeback: warning: record 2, frame ")) << r.err;
  EXPECT_TRUE(Contains(r.err, "holds \"é\", which Shift-JIS data cannot hold")) << r.err;
  // Whether a file is written when its only edit was left out is open. If there is one, it must
  // hold the old name whole; "Ann" also catches an edit saved with the "é" replaced or dropped.
  if (fs::exists(Path("new.csv"))) {
    const std::string saved = ReadFile(Path("new.csv"));
    EXPECT_FALSE(Contains(saved, "Ann")) << saved;
    EXPECT_TRUE(Contains(saved, "清水 浩")) << saved;
  }
}

// A data file whose reading stopped early is never saved over silently.
TEST_F(CliWriteback, InPlaceRefusesAPartialReadingUnlessForced) {
  // A NUL at the start of line 4: the record after it is not read.
  const std::string data =
      Saved(true, "清水 浩") + std::string(1, '\0') + "\"A002\",\"1\",\"x\",\"y\"\r\n";
  WriteFile(Path("a.csv"), data);
  CliResult r = Compose(Path("a.csv"), "清水 浩", "清水 浩二");
  ASSERT_EQ(r.status, 0) << r.err;
  // Composing from a partial reading is allowed and only warns. The refusal comes when the source
  // would be overwritten.
  EXPECT_TRUE(Contains(r.err, "Line 4 holds a NUL byte")) << r.err;

  r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "--in-place"});
  // A save in place would write just the records that were read and so delete A002.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Contains(r.err, "\"a.csv\" was not read in full (from line 4 on)")) << r.err;
  EXPECT_TRUE(Contains(r.err, "it was not read in full")) << r.err;
  EXPECT_TRUE(Contains(r.err, "--force saves anyway")) << r.err;
  // The refused run must leave the file as it was, down to the NUL and the unread record.
  EXPECT_EQ(ReadFile(Path("a.csv")), data);

  // A copy under a new name loses nothing of the original: no question.
  r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "-o", Path("new.csv")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(Contains(r.err, "was not read in full")) << r.err;

  // Has to come last, as it changes a.csv: the forced save drops the NUL and the record A002,
  // leaving the three lines that Saved builds.
  r = RunVarda({"writeback", Path("done.svg"), "--data", Path("a.csv"), "--in-place", "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(Path("a.csv")), Saved(true, "清水 浩二"));
}

TEST_F(CliDataFiles, FoldersWithNonAsciiNamesWorkInEveryCommand) {
  // Shift-JIS can write the first name but not the "é" of the second. Paths given on the command
  // line must work either way, unlike a path within a tag, tested after the loop.
  for (const char* folder : {"データ", "Café"}) {
    const fs::path d = dir_ / folder;
    fs::create_directories(d);
    // Copies the contents of the example, subfolders included, so that the template and its data
    // both lie under the tested name.
    fs::copy(Example("cards"), d, fs::copy_options::recursive);
    const std::string svg = (d / "cards.svg").string(), csv = (d / "members.csv").string();
    CliResult r = RunVarda({"data", csv, "--json"});
    ASSERT_EQ(r.status, 0) << folder << " " << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["records"][0][0], "山田 太郎") << folder;

    r = RunVarda({"paginate", svg, "--data", csv, "-q", "-o", (d / "out.pdf").string()});
    ASSERT_EQ(r.status, 0) << folder << " " << r.err;
    // With -q a clean run prints nothing, so even a warning about a file not found under this
    // folder would fail the test.
    EXPECT_EQ(r.err, "") << folder;
    EXPECT_TRUE(Contains(PdfText(d / "out.pdf"), "山田 太郎")) << folder;

    r = RunVarda({"check", svg, "--data", csv});
    EXPECT_EQ(r.status, 0) << folder << " " << r.out << r.err;

    r = RunVarda({"compose", svg, "--data", csv, "--record", "1", "--at", "100,700", "-o",
                  (d / "one.svg").string()});
    EXPECT_EQ(r.status, 0) << folder << " " << r.err;

    r = RunVarda({"paginate", svg, "--data", csv, "-q", "-o", (d / "p.svg").string()});
    ASSERT_EQ(r.status, 0) << folder << " " << r.err;
    // Here paginate numbers its SVG sheets, p.svg becoming p-0001.svg. Nothing was edited, and
    // writeback with -o still has to write the new file.
    r = RunVarda(
        {"writeback", (d / "p-0001.svg").string(), "--data", csv, "-o", (d / "new.csv").string()});
    EXPECT_EQ(r.status, 0) << folder << " " << r.err;
    EXPECT_TRUE(fs::exists(d / "new.csv")) << folder;
  }
  // The plug-in reads tags in Shift-JIS: a path in a tag that Shift-JIS cannot
  // write would lose its "é" (and the image) without a word.
  WriteFile(Path("t.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200">
  <g><text id="a" x="10" y="20" font-size="10">&lt;!--Name--&gt;</text>
  <text id="b" x="10" y="60" font-size="10">&lt;!--varda:image=Café/photos/photo1.png--&gt;</text></g>
  <g><text id="c" x="210" y="20" font-size="10">&lt;!--Name--&gt;</text></g>
</svg>)");
  // Two records, one for each group of the template.
  WriteFile(Path("d.csv"), "Name\r\nA\r\nB\r\n");
  for (const std::string command : {"check", "paginate"}) {
    std::vector<std::string> args = {command, Path("t.svg"), "--data", Path("d.csv")};
    // Only paginate gets an output; check is run without one.
    if (command == "paginate") args.insert(args.end(), {"-o", Path("o.pdf")});
    const CliResult r = RunVarda(args);
    // A tag that cannot be encoded is an error on standard error for check too, unlike its
    // findings about the data, which go to standard output with the same status.
    EXPECT_EQ(r.status, 1) << command << " " << r.err;
    EXPECT_TRUE(Contains(r.err,
                         "t.svg: frame b: the tag <!--varda:image=Café/photos/photo1.png-->: "
                         "the character \"é\" (U+00E9) has no Shift-JIS (CP932) form"))
        << command << " " << r.err;
    EXPECT_FALSE(fs::exists(Path("o.pdf")));
  }
}

}  // namespace

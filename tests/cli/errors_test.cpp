// Every command's one-line error and exit status on bad files, options and values.
#include <gtest/gtest.h>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// Status 2 stands for a command line that is wrong in itself, such as a missing option or a value
// out of range, and 1 for a well-formed call that fails on its files or their contents. A new case
// has to keep to this split.
TEST(CliErrors, OneLineMessageAndStatus) {
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  const std::string cards = Example("cards/cards.svg").string();
  const std::string csv = Example("cards/members.csv").string();
  const std::string broken = (dir / "broken.svg").string();
  // The g element is never closed, so this is not well-formed XML. The cases ask only for the
  // file's name in the message and leave the wording of the parse error open.
  WriteFile(broken, "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g>\n</svg>\n");
  // Shared by the cases as the output that must never appear.
  const std::string out = (dir / "out.pdf").string();
  // Each paginate case holds a single mistake in an otherwise complete call, so the message can be
  // tied to it. The ranges are tried just past their end, as with --direction 6 where 5 is the
  // last, and "9:3" shows that a backward range is refused like one that is not numeric.
  const struct {
    std::vector<std::string> args;
    int status;
    // A part of the message, not the whole; where it is just a value or an option, such as
    // "chance", the case asks only that the message names it.
    const char* message;
  } cases[] = {
      {{}, 2, "A subcommand is required"},
      {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
      {{"inspect"}, 2, "DOC is required"},
      {{"inspect", "/no/such.svg"}, 1, "varda inspect: document /no/such.svg: no such file"},
      {{"inspect", dir.string()}, 1, "is a folder, not a file"},
      {{"inspect", broken}, 1, "broken.svg:"},
      {{"inspect", cards, "--bogus"}, 2, "--bogus"},
      {{"paginate", cards, "-o", out}, 2, "--data is required"},
      {{"paginate", cards, "--data", csv}, 2, "--output is required"},
      {{"paginate", cards, "--data", csv, "-o", out, "--direction", "6"}, 2, "not in range 0 to 5"},
      {{"paginate", cards, "--data", csv, "-o", out, "--by", "chance"}, 2, "chance"},
      {{"paginate", cards, "--data", csv, "-o", out, "--from", "0"}, 2, "--from"},
      {{"paginate", cards, "--data", csv, "-o", out, "--records", "9:3"}, 2, "expected START:END"},
      {{"paginate", cards, "--data", csv, "-o", out, "--records", "a:b"}, 2, "expected START:END"},
      {{"paginate", cards, "--data", csv, "-o", out, "--by", "keys", "--records", "1:2"},
       2,
       "apply to --by order only"},
      {{"paginate", cards, "--data", csv, "-o", out, "--lang", "fr"}, 2, "fr"},
      {{"paginate", cards, "--data", csv, "-o", (dir / "out.doc").string()},
       2,
       "unknown output type"},
      {{"paginate", cards, "--data", csv, "-o", (dir / "out.svg").string(), "--pdfx"},
       2,
       "--pdfx, --bleed and --marks need a PDF output"},
      {{"paginate", cards, "--data", csv, "-o", out, "--bleed", "200"}, 2, "--bleed"},
      {{"paginate", cards, "--data", csv, "-o", (dir / "none/out.pdf").string()},
       1,
       "does not exist"},
      {{"paginate", cards, "--data", "/no/data.csv", "-o", out},
       1,
       "data file /no/data.csv: no such file"},
      {{"paginate", "/no/t.svg", "--data", csv, "-o", out}, 1, "template /no/t.svg: no such file"},
      {{"paginate", broken, "--data", csv, "-o", out}, 1, "broken.svg:"},
      {{"compose", cards, "--data", csv, "--record", "1", "--at", "10;20", "-o", out},
       2,
       "expected X,Y"},
      {{"compose", cards, "--data", csv, "--record", "-1", "--at", "1,2", "-o", out},
       2,
       "--record"},
      {{"compose", cards, "--data", csv, "--at", "1,2", "-o", out}, 2, "--record is required"},
      {{"writeback", cards, "--data", csv}, 2, "either -o NEW.csv or --in-place"},
      {{"writeback", cards, "--data", csv, "-o", "x.csv", "--in-place"}, 2, "excludes"},
      {{"writeback", cards, "--data", csv, "-o", (dir / "x.csv").string()},
       1,
       "no composed frame, nothing to write back"},
      {{"data"}, 2, "DATA is required"},
      {{"data", "/no/data.csv"}, 1, "varda data: data file /no/data.csv: no such file"},
      {{"check", cards}, 2, "--data is required"},
      {{"check", cards, "--data", "/no/data.csv"}, 1, "no such file"},
  };
  // The checks in this loop do not stop the test, so one run shows every failing case by its
  // index.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CliResult r = RunVarda(cases[i].args);
    EXPECT_EQ(r.status, cases[i].status) << "i:" << i << " " << r.err;
    EXPECT_NE(r.err.find(cases[i].message), std::string::npos) << "i:" << i << " " << r.err;
    // One line: the message ends the output.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "i:" << i << " " << r.err;
    // Looked for after each case: a refused call must not leave even an empty or partly written
    // PDF behind.
    EXPECT_FALSE(fs::exists(out)) << "i:" << i;
  }
}

// Help that was asked for is a success: it goes to standard output with status 0, while calling
// varda with no arguments is an error with status 2.
TEST(CliErrors, HelpListsTheCommands) {
  const CliResult r = RunVarda({"--help"});
  EXPECT_EQ(r.status, 0);
  // Looks for the bare names, so the layout and the descriptions may change freely.
  for (const char* c : {"paginate", "compose", "writeback", "data", "inspect", "check"})
    EXPECT_NE(r.out.find(c), std::string::npos) << c;
  // Help must win over the check for required arguments: without --help this call would lack its
  // template, --data and --output.
  const CliResult p = RunVarda({"paginate", "--help"});
  EXPECT_EQ(p.status, 0);
  // A sample of the options, not the full list; --pdfx and --bleed, for instance, are not looked
  // for.
  for (const char* o : {"--data", "--by", "--direction", "--from", "--text-only", "--fit-overflow",
                        "--records", "--output"})
    EXPECT_NE(p.out.find(o), std::string::npos) << o;
}

}  // namespace

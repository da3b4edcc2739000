// A composed page's round trip through Inkscape, as a designer makes it:
// compose, let Inkscape open and save the page, retype a value there, write
// it back into the data, compose the next record on the edited page.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "cli_run.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

const fs::path kFixtures = fs::path(VARDA_SOURCE_DIR) / "tests" / "cli" / "fixtures";

bool HaveInkscape() {
  return std::system("command -v inkscape >/dev/null 2>&1") == 0;
}

// Inkscape run headless, its profile in a folder of its own so that the
// user's is never read or changed (and the run stays quick).
bool InkscapeSave(const fs::path& in, const fs::path& out, const fs::path& home,
                  const std::string& type = "svg") {
  fs::create_directories(home / "run");
  fs::permissions(home / "run", fs::perms::owner_all);
  std::vector<std::string> env{
      "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
      "XDG_CACHE_HOME=" + (home / "cache").string(), "XDG_DATA_HOME=" + (home / "data").string(),
      "XDG_RUNTIME_DIR=" + (home / "run").string()};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("PATH=", 0) == 0 || v.rfind("LANG=", 0) == 0 || v.rfind("FONTCONFIG", 0) == 0)
      env.push_back(v);
  }
  std::vector<std::string> args{"inkscape", in.string(), "--export-type=" + type,
                                "--export-filename=" + out.string()};
  if (type == "png") args.push_back("--export-dpi=288");
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, "inkscape", &actions, nullptr, argv.data(), envp.data()) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status == 0 && fs::exists(out);
}

// The text element of id with its content replaced by one line as Inkscape
// writes a retyped text: a tspan of role "line" at the first line's place in
// place of the old ones, the element's own attributes kept.
std::string Retyped(const std::string& svg, const std::string& id, const std::string& value) {
  const size_t at = svg.find("id=\"" + id + "\"");
  if (at == std::string::npos) return svg;
  const size_t body = svg.find('>', at) + 1;
  const size_t close = svg.find("</text>", body);
  if (close == std::string::npos) return svg;
  const std::string old = svg.substr(body, close - body);
  auto attribute = [&](const std::string& name) {
    const size_t a = old.find(" " + name + "=\"");
    if (a == std::string::npos) return std::string();
    const size_t b = a + name.size() + 3;
    return old.substr(b, old.find('"', b) - b);
  };
  return svg.substr(0, body) + "<tspan sodipodi:role=\"line\" id=\"tspan9001\" x=\"" +
         attribute("x") + "\" y=\"" + attribute("y") + "\">" + value + "</tspan>" +
         svg.substr(close);
}

const nlohmann::json* Unit(const nlohmann::json& doc, const std::string& id) {
  for (const auto& layer : doc["layers"])
    for (const auto& art : layer["art"])
      if (art.value("id", "") == id) return &art;
  return nullptr;
}

std::string Centre(const nlohmann::json& doc, const std::string& id) {
  const auto& b = (*Unit(doc, id))["bounds"];
  return std::to_string((b[0].get<double>() + b[2].get<double>()) / 2) + "," +
         std::to_string((b[1].get<double>() + b[3].get<double>()) / 2);
}

// The texts of the unit whose id is given, in file order.
std::vector<std::string> UnitTexts(const nlohmann::json& doc, const std::string& id) {
  std::vector<std::string> out;
  if (const nlohmann::json* unit = Unit(doc, id))
    for (const auto& c : (*unit)["children"])
      if (c.contains("text")) out.insert(out.begin(), c["text"].get<std::string>());
  return out;
}

class InkscapeRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempFolder();
    if (!HaveInkscape()) {
      // CI installs Inkscape: there its absence is a failure.
      if (std::getenv("CI") != nullptr) FAIL() << "inkscape is not installed";
      GTEST_SKIP() << "inkscape is not installed";
    }
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(InkscapeRoundTrip, ARetypedValueGoesBackIntoTheDataAndTheNextRecordComposes) {
  // The data file is a link into another folder, as a shared one often is.
  fs::create_directories(dir_ / "shared");
  fs::copy(kFixtures / "badges.csv", dir_ / "shared" / "badges.csv");
  fs::create_symlink("shared/badges.csv", dir_ / "badges.csv");
  const std::string data = (dir_ / "badges.csv").string();
  const fs::path tmpl = kFixtures / "badge-pair.svg";
  const nlohmann::json blank = Inspect(tmpl.string());

  // Record 2 ("Brix &amp; Co") on the first badge, record 1 on the second.
  CliResult r = RunVarda({"compose", tmpl.string(), "--data", data, "--record", "2", "--at",
                          Centre(blank, "badge1"), "-o", (dir_ / "one.svg").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunVarda({"compose", (dir_ / "one.svg").string(), "--data", data, "--record", "1", "--at",
                Centre(blank, "badge2"), "-o", (dir_ / "two.svg").string()});
  ASSERT_EQ(r.status, 0) << r.err;

  ASSERT_TRUE(InkscapeSave(dir_ / "two.svg", dir_ / "saved.svg", dir_ / "home"));
  // Inkscape rewrote the file but kept what composition left on the frames.
  const std::string saved = ReadFile(dir_ / "saved.svg");
  ASSERT_NE(saved.find("varda:tags"), std::string::npos);
  EXPECT_EQ(UnitTexts(Inspect((dir_ / "saved.svg").string()), "badge2"),
            (std::vector<std::string>{"Ann Lee", "at Acme"}));

  WriteFile(dir_ / "edited.svg", Retyped(saved, "name2", "Anne Leigh"));
  EXPECT_EQ(UnitTexts(Inspect((dir_ / "edited.svg").string()), "badge2")[0], "Anne Leigh");
  r = RunVarda({"writeback", (dir_ / "edited.svg").string(), "--data", data, "--in-place"});
  ASSERT_EQ(r.status, 0) << r.err;

  // Saved through the link; the retyped value is in its record, the value
  // with an entity that no one touched is byte for byte what it was.
  EXPECT_TRUE(fs::is_symlink(dir_ / "badges.csv"));
  const std::string bytes = ReadFile(dir_ / "shared" / "badges.csv");
  EXPECT_NE(bytes.find("\"Anne Leigh\",\"Acme\"\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\"Bob Roy\",\"Brix &amp; Co\"\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("Ann Lee"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("<!--"), std::string::npos) << bytes;

  // The edited page composes again: the next record on its first badge.
  r = RunVarda({"compose", (dir_ / "edited.svg").string(), "--data", data, "--record", "3", "--at",
                Centre(blank, "badge1"), "-o", (dir_ / "next.svg").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json next = Inspect((dir_ / "next.svg").string());
  EXPECT_EQ(UnitTexts(next, "badge1"), (std::vector<std::string>{"Cy Dunn", "at Cogs"}));
  EXPECT_EQ(UnitTexts(next, "badge2"), (std::vector<std::string>{"Anne Leigh", "at Acme"}));
  EXPECT_EQ(UnitTexts(next, "badge3"),
            (std::vector<std::string>{"<!--Name-->", "at <!--Company-->"}));
}

// A name set along a path is drawn glyph by glyph: Inkscape keeps each
// glyph's text, its space included; a glyph retyped there goes back into
// the data, and the rest of the value with it as it was.
TEST_F(InkscapeRoundTrip, AGlyphRetypedOnAPathGoesBackIntoTheData) {
  WriteFile(
      dir_ / "arc.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"200pt\" height=\"100pt\" viewBox=\"0 0 200 100\">\n"
      "<path id=\"arc\" d=\"M 10,80 C 60,0 140,0 190,80\" style=\"fill:none\"/>\n"
      "<text id=\"along\" style=\"font-size:10px;font-family:'DejaVu Sans'\"><textPath "
      "xlink:href=\"#arc\">&lt;!--Name--&gt;</textPath></text>\n</svg>\n");
  WriteFile(dir_ / "names.csv", "Name\r\nAnn Lee\r\nBob Ray\r\n");
  const std::string data = (dir_ / "names.csv").string();
  const nlohmann::json blank = Inspect((dir_ / "arc.svg").string());
  CliResult r = RunVarda({"compose", (dir_ / "arc.svg").string(), "--data", data, "--record", "1",
                          "--at", Centre(blank, "along"), "-o", (dir_ / "one.svg").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(InkscapeSave(dir_ / "one.svg", dir_ / "saved.svg", dir_ / "home"));

  // Unedited, the value goes back as it was.
  r = RunVarda({"writeback", (dir_ / "saved.svg").string(), "--data", data, "-o",
                (dir_ / "same.csv").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir_ / "same.csv"), "\"Name\"\r\n\"Ann Lee\"\r\n\"Bob Ray\"\r\n");

  // The "A" retyped as Inkscape writes it: a line tspan in the glyph's text.
  std::string saved = ReadFile(dir_ / "saved.svg");
  const size_t chars = saved.find("varda:chars=\"0 1\"");
  ASSERT_NE(chars, std::string::npos) << saved;
  const size_t body = saved.find('>', chars) + 1;
  ASSERT_EQ(saved.compare(body, 8, "A</text>"), 0) << saved.substr(chars, 80);
  saved.replace(body, 1, "<tspan sodipodi:role=\"line\" id=\"tspan9\">E</tspan>");
  WriteFile(dir_ / "edited.svg", saved);
  r = RunVarda({"writeback", (dir_ / "edited.svg").string(), "--data", data, "-o",
                (dir_ / "edited.csv").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir_ / "edited.csv"), "\"Name\"\r\n\"Enn Lee\"\r\n\"Bob Ray\"\r\n");
}

}  // namespace

// `varda join` on PDFs as other writers make them: page trees of several
// levels whose nodes hand down the media box, resources and rotation, and
// parts long enough that the joiner opens them more than once. Read back with
// poppler and checked by qpdf.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

// A PDF of `pages` pages, each showing "<label>-<n>", under a tree of groups
// of `group` pages. The root gives a media box of 300 x 400 and the font;
// every third group is turned 90 degrees and has a media box of its own;
// the last page of every group has its own media box again.
std::string TreePdf(const std::string& label, int pages, int group) {
  std::vector<std::string> objects(3);  // 1 catalog, 2 root, 3 font
  const int groups = (pages + group - 1) / group;
  std::vector<int> groupIds;
  for (int g = 0; g < groups; ++g) {
    objects.emplace_back();  // filled once its kids are known
    groupIds.push_back(static_cast<int>(objects.size()));
    std::string kids;
    int count = 0;
    for (int p = g * group; p < std::min(pages, (g + 1) * group); ++p, ++count) {
      const std::string text =
          "BT /F1 12 Tf 20 20 Td (" + label + "-" + std::to_string(p + 1) + ") Tj ET";
      objects.push_back("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text +
                        "\nendstream");
      const int content = static_cast<int>(objects.size());
      const bool own = p == std::min(pages, (g + 1) * group) - 1;
      objects.push_back("<< /Type /Page /Parent " + std::to_string(groupIds.back()) +
                        " 0 R /Contents " + std::to_string(content) + " 0 R" +
                        (own ? " /MediaBox [0 0 100 150]" : "") + " >>");
      kids += std::to_string(objects.size()) + " 0 R ";
    }
    objects[static_cast<size_t>(groupIds.back() - 1)] =
        "<< /Type /Pages /Parent 2 0 R /Count " + std::to_string(count) + " /Kids [" + kids + "]" +
        (g % 3 == 2 ? " /Rotate 90 /MediaBox [0 0 200 250]" : "") + " >>";
  }
  std::string kids;
  for (int id : groupIds) kids += std::to_string(id) + " 0 R ";
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] = "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + kids +
               "] /MediaBox [0 0 300 400] /Resources << /Font << /F1 3 0 R >> >> >>";
  objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// pdfinfo's "Page N size/rot" lines for pages first to last: each page's
// "WxH rot".
std::vector<std::string> PageShapes(const std::string& pdf, int first, int last) {
  const std::string info = Shell("pdfinfo -f " + std::to_string(first) + " -l " +
                                 std::to_string(last) + " '" + pdf + "'");
  std::vector<std::string> shapes;
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    double w = 0, h = 0;
    int rot = 0, page = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf pts", &page, &w, &h) == 3) {
      shapes.push_back(std::to_string(static_cast<int>(w)) + "x" +
                       std::to_string(static_cast<int>(h)));
    } else if (std::sscanf(line.c_str(), "Page %d rot: %d", &page, &rot) == 2 && !shapes.empty()) {
      shapes.back() += " " + std::to_string(rot);
    }
  }
  return shapes;
}

TEST(CliJoin, PagesOfDeepTreesJoinInOrderWithWhatTheirTreesGaveThem) {
  TempDir dir;
  const std::string a = (dir.dir() / "a.pdf").string(), b = (dir.dir() / "b.pdf").string();
  const std::string out = (dir.dir() / "joined.pdf").string();
  // More pages than the joiner reads at one opening, in groups that do not
  // divide them.
  WriteFile(a, TreePdf("A", 1234, 97));
  WriteFile(b, TreePdf("B", 5, 2));
  const CliResult r = RunVarda({"join", "-o", out, a, b});
  ASSERT_EQ(r.status, 0) << r.err;
  int status = 0;
  const std::string check = Shell("qpdf --check '" + out + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << check;

  std::string text = Shell("pdftotext '" + out + "' -");
  std::vector<std::string> got;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\f', at);
    if (end == std::string::npos) break;
    std::string page = text.substr(at, end - at);
    while (!page.empty() && (page.back() == '\n' || page.back() == ' ')) page.pop_back();
    got.push_back(page);
    at = end + 1;
  }
  std::vector<std::string> want;
  for (int p = 1; p <= 1234; ++p) want.push_back("A-" + std::to_string(p));
  for (int p = 1; p <= 5; ++p) want.push_back("B-" + std::to_string(p));
  EXPECT_EQ(got, want);

  // The third group (pages 195-291) is turned and smaller, the last page of
  // a group has a box of its own, the fourth group takes the root's again.
  const std::vector<std::string> shapes = PageShapes(out, 193, 292);
  ASSERT_EQ(shapes.size(), 100u);
  EXPECT_EQ(shapes[0], "300x400 0");    // page 193
  EXPECT_EQ(shapes[1], "100x150 0");    // page 194, the last of the second group
  EXPECT_EQ(shapes[2], "200x250 90");   // page 195
  EXPECT_EQ(shapes[97], "200x250 90");  // page 290
  EXPECT_EQ(shapes[98], "100x150 90");  // page 291, the last of the third group
  EXPECT_EQ(shapes[99], "300x400 0");   // page 292
  // The second part's pages B-3 to B-5.
  EXPECT_EQ(PageShapes(out, 1237, 1239),
            (std::vector<std::string>{"300x400 0", "100x150 0", "100x150 90"}));
}

TEST(CliJoin, APartThatIsNoPdfFailsAndLeavesNothing) {
  TempDir dir;
  const std::string good = (dir.dir() / "good.pdf").string();
  const std::string bad = (dir.dir() / "bad.pdf").string();
  const std::string out = (dir.dir() / "joined.pdf").string();
  WriteFile(good, TreePdf("A", 3, 2));
  WriteFile(bad, "not a PDF at all\n");
  const struct {
    std::vector<std::string> parts;
    const char* named;
  } cases[] = {{{good, bad}, "bad.pdf"}, {{good, (dir.dir() / "none.pdf").string()}, "none.pdf"}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"join", "-o", out};
    args.insert(args.end(), c.parts.begin(), c.parts.end());
    const CliResult r = RunVarda(args);
    EXPECT_NE(r.status, 0) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.named;
    EXPECT_FALSE(fs::exists(out + ".part")) << c.named;
  }
}

}  // namespace

// varda inspect on the examples and on a fixture that holds every kind of node.
#include <gtest/gtest.h>

#include <cmath>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMm = 72.0 / 25.4;

TEST(CliInspect, CardExampleListsTenCardsWithTheirTags) {
  const nlohmann::json doc = Inspect(Example("cards/cards.svg").string());
  ASSERT_EQ(doc["layers"].size(), 1u);
  const auto& layer = doc["layers"][0];
  EXPECT_EQ(layer["name"], "Cards");
  EXPECT_EQ(layer["locked"], false);
  ASSERT_EQ(layer["art"].size(), 10u);
  // Topmost first, as Inkscape stacks them: the last card of the file.
  const auto& card = layer["art"][0];
  EXPECT_EQ(card["id"], "card10");
  EXPECT_EQ(card["kind"], "group");
  // A card is 91 x 55 mm, in artwork coordinates (y up: top above bottom).
  const auto& b = card["bounds"];
  EXPECT_NEAR(b[2].get<double>() - b[0].get<double>(), 91 * kMm, 0.5);
  EXPECT_NEAR(b[1].get<double>() - b[3].get<double>(), 55 * kMm, 0.5);
  std::vector<std::string> kinds, texts;
  for (const auto& c : card["children"]) {
    kinds.push_back(c["kind"]);
    if (c.contains("text")) texts.push_back(c["text"]);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"text", "text", "text", "text", "text", "text", "path",
                                             "path"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"<!--varda:barcode TYPE=QRCODE DATA=[Url]-->",
                                             "<!--varda:image=[Path]-->", "<!--Address-->",
                                             "<!--Company-->", "<!--Title-->", "<!--Name-->"}));
}

TEST(CliInspect, LabelsKeepTheirJapaneseTextAndKeyTags) {
  const nlohmann::json doc = Inspect(Example("labels/labels.svg").string());
  const std::vector<std::string> texts = Texts(doc);
  ASSERT_EQ(texts.size(), 21u * 4);
  // Topmost first: the last label of the file, its last text first.
  EXPECT_EQ(texts[0], "<!--Name--> 様");
  EXPECT_EQ(texts[2], "〒<!--Zip-->");
  EXPECT_EQ(texts[3], "<!--Code=A021-->");
  EXPECT_EQ(texts[4 * 20 + 3], "<!--Code=A001-->");
}

// One of each: a locked layer, a hidden path, a placed image, tags of our
// namespace, a group within a group.
constexpr const char* kFixture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
     xmlns:varda="https://varda.invalid/ns/document/1"
     width="200" height="100" viewBox="0 0 200 100">
  <g inkscape:groupmode="layer" inkscape:label="Back" sodipodi:insensitive="true">
    <rect x="0" y="0" width="200" height="100" fill="#eee" style="display:none"/>
  </g>
  <g inkscape:groupmode="layer" inkscape:label="Front">
    <g id="outer" varda:tags="QVTagID string 7">
      <g id="inner"><image id="pic" x="10" y="20" width="40" height="30" xlink:href="photo.png"/></g>
      <text x="60" y="50" font-family="DejaVu Sans" font-size="10">Ünïcode &amp; 漢字</text>
    </g>
  </g>
</svg>)";

TEST(CliInspect, FixtureShowsEveryNodeField) {
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  WriteFile(dir / "doc.svg", kFixture);
  const nlohmann::json doc = Inspect((dir / "doc.svg").string());
  ASSERT_EQ(doc["layers"].size(), 2u);
  // Layer 0 is the topmost: the last of the file.
  EXPECT_EQ(doc["layers"][1]["name"], "Back");
  EXPECT_EQ(doc["layers"][1]["locked"], true);
  EXPECT_EQ(doc["layers"][1]["art"][0]["kind"], "path");
  EXPECT_EQ(doc["layers"][1]["art"][0]["hidden"], true);
  const auto& outer = doc["layers"][0]["art"][0];
  EXPECT_EQ(outer["tags"]["QVTagID"], "7");
  EXPECT_EQ(outer["hidden"], false);
  const auto& placed = outer["children"][1]["children"][0];
  EXPECT_EQ(placed["kind"], "placed");
  EXPECT_TRUE(placed["file"].get<std::string>().ends_with("/photo.png")) << placed["file"];
  // 200 px to 150 pt: the image's box in points, y up from the page's bottom.
  const std::vector<double> bounds = placed["bounds"];
  const std::vector<double> expected{7.5, 75 - 15, 37.5, 75 - 37.5};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(bounds[i], expected[i], 0.01) << "i:" << i;
  EXPECT_EQ(outer["children"][0]["kind"], "text");
  EXPECT_EQ(outer["children"][0]["text"], "Ünïcode & 漢字");
}

TEST(CliInspect, TextOutlineNamesLayersAndFrames) {
  const CliResult r = RunVarda({"inspect", Example("labels/labels-en.svg").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("layer \"Labels\"\n"), std::string::npos) << r.out.substr(0, 300);
  EXPECT_NE(r.out.find("text #name1 ["), std::string::npos);
  EXPECT_NE(r.out.find("text=\"<!--Name-->\""), std::string::npos);
}

}  // namespace

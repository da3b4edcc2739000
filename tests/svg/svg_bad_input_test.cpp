/*
 * Feeds the SVG reader input that is malformed, out of range or unknown to the document model and
 * pins what comes back. Input that is no SVG yields a null document and an exact error. Input that
 * is only partly usable still yields a document, mostly with a warning, and its rows go through
 * read, write, read and write, where the second output must equal the first byte for byte. Most
 * tests are tables of rows, each run on its own; shared between them are only the SVG head and a
 * helper that pulls the first text out of a document.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "host/svg/svg.h"

namespace host::testing {
namespace {

const std::string kHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"100pt\" "
    "height=\"100pt\" viewBox=\"0 0 100 100\">\n";

TEST(SvgBadInputTest, BrokenFilesGiveTheFileAndLine) {
  struct Row {
    std::string bytes;
    std::string error;  // exactly
  };
  const Row rows[] = {
      {"", "in.svg:1: not well-formed XML (No document element found)"},
      {"<svg>\n<g>\n<rect/>\n</svg>", "in.svg:4: not well-formed XML (Start-end tags mismatch)"},
      {"<html/>", "in.svg:1: the root element is not <svg>"},
      {"<svg width=\"-5\" height=\"10\"/>", "in.svg:1: page size out of range"},
      {"<svg width=\"1e30pt\" height=\"10\"/>", "in.svg:1: page size out of range"},
      {"\n<svg viewBox=\"0 0 -10 10\"/>", "in.svg:2: viewBox with a bad size"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Adds the row's index to any failure inside the loop; the rows run through the same
    // assertions and could not be told apart otherwise.
    SCOPED_TRACE("row " + std::to_string(i));
    svg::ReadResult r = svg::readSvg(rows[i].bytes, "in.svg");
    EXPECT_EQ(nullptr, r.doc);
    EXPECT_EQ(rows[i].error, r.error);
  }
}

// Files that are no regular file end the read at once: a FIFO would wait for
// a writer in open(), /dev/zero would never end.
TEST(SvgBadInputTest, OnlyRegularFilesAreRead) {
  const std::string fifo = ::testing::TempDir() + "svg-bad-input-fifo.svg";
  ::unlink(fifo.c_str());
  // mkfifo fails if the name exists, so a FIFO left by an aborted run has to be unlinked first.
  // This is an ASSERT because without the FIFO the first path would only test a missing file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The last path is a directory. /dev/null would read as zero bytes, so if it were opened and
  // parsed the error would be the one for a missing document element, not the one expected below.
  const std::string paths[] = {fifo, "/dev/zero", "/dev/null", ::testing::TempDir()};
  for (size_t i = 0; i < std::size(paths); ++i) {
    svg::ReadResult r = svg::readSvgFile(paths[i]);
    EXPECT_EQ(nullptr, r.doc) << "i:" << i;
    EXPECT_EQ(paths[i] + ":0: cannot be read", r.error) << "i:" << i;
  }
  ::unlink(fifo.c_str());
}

TEST(SvgBadInputTest, PartsTheModelCannotUseAreKeptAndWrittenBack) {
  struct Row {
    std::string body;
    std::string warning;  // a warning containing this, or empty for none
    std::string kept;     // text the written file still holds
  };
  // A refused element keeps its own tag and attributes, so the bad width="-4" is found again. Path
  // data is cut after its last good segment: "L nonsense" goes and "M 0,0 L 10,10" stays, closing
  // quote included. The script row looks for "<path" because the plain rect beside the script is
  // usable and is written as a path.
  const Row rows[] = {
      {"<rect x=\"0\" y=\"0\" width=\"-4\" height=\"5\"/>", "in.svg:2: rect with a bad size",
       "width=\"-4\""},
      {"<circle r=\"-1\"/>", "circle with a bad radius", "r=\"-1\""},
      {"<frob:widget xmlns:frob=\"urn:frob\" a=\"1\"><frob:part/></frob:widget>", "",
       "<frob:widget xmlns:frob=\"urn:frob\" a=\"1\"><frob:part/></frob:widget>"},
      {"<!-- drawn by hand --><g><!-- inside --></g>", "", "<!-- inside -->"},
      {"<path d=\"M 0,0 L 10,10 L nonsense\"/>", "path data malformed", "d=\"M 0,0 L 10,10\""},
      {"<rect width=\"1e12\" height=\"5\"/>", "rect with a bad size", "width=\"1e12\""},
      {"<g transform=\"rotate(\"><rect width=\"1\" height=\"1\"/></g>", "malformed transform",
       "transform=\"rotate(\""},
      {"<image xlink:href=\"missing.png\" width=\"10\" height=\"10\"/>", "cannot be read",
       "missing.png"},
      {"<image xlink:href=\"https://example.invalid/a.png\" width=\"10\" height=\"10\"/>",
       "never fetched", "https://example.invalid/a.png"},
      {"<script>alert(1)</script><rect width=\"1\" height=\"1\" onclick=\"x()\"/>",
       "script dropped", "<path"},
      {"<text varda:text=\"{not json\" xmlns:varda=\"https://varda.invalid/ns/document/1\" "
       "x=\"1\" y=\"2\">Hi</text>",
       "varda:text is not readable", "Hi"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    std::string bytes = kHead + rows[i].body + "\n</svg>\n";
    svg::ReadResult r = svg::readSvg(bytes, "in.svg");
    ASSERT_NE(nullptr, r.doc) << r.error;
    bool warned = false;
    for (const std::string& w : r.warnings) warned |= w.find(rows[i].warning) != std::string::npos;
    // Finding an empty string succeeds in any warning, so warned says nothing for a row that
    // expects none; such a row has to check that the list itself is empty.
    if (rows[i].warning.empty())
      EXPECT_TRUE(r.warnings.empty());
    else
      EXPECT_TRUE(warned) << (r.warnings.empty() ? "no warning" : r.warnings.front());
    std::string out = svg::writeSvg(*r.doc);
    EXPECT_NE(std::string::npos, out.find(rows[i].kept)) << out;
    // Checked for each row, although only the script row contains them: scripts and event handlers
    // are the exception to keeping what the model cannot use.
    EXPECT_EQ(std::string::npos, out.find("onclick"));
    EXPECT_EQ(std::string::npos, out.find("<script"));
    // What was written reads back without a complaint about our own parts.
    svg::ReadResult again = svg::readSvg(out, "in.svg");
    ASSERT_NE(nullptr, again.doc) << again.error;
    // Compared with the first output and not with the source, because reading may change the form,
    // as when a rect comes back as a path. After one write the bytes must be stable.
    EXPECT_EQ(out, svg::writeSvg(*again.doc));
  }
}

// The text frame read from a file: its story's text, its first run's font
// size and its anchor.
struct ReadText {
  std::u16string text;
  // Falls back to 0 when the first run sets no font size, a value that matches neither size
  // expected below, so a lost size fails the test.
  float size = 0;
  AIRealPoint anchor{0, 0};
};

// Returns nothing if the document has no text frame that its store knows, so callers must check
// before use.
std::optional<ReadText> firstText(const Document& d) {
  std::optional<ReadText> out;
  d.forEachArt([&](ArtObject* a) {
    const text::TextStore& store = *d.textStore();
    // The callback cannot stop the walk, so a filled result makes it skip the remaining objects
    // and the first frame wins. The frame lookup is tested here because its anchor is read through
    // that pointer below.
    if (out || a->kind != ArtKind::kTextFrame || !store.frame(a->textFrame)) return;
    const text::Story* s = store.story(store.storyOf(a->textFrame));
    out = ReadText{s->text(), s->charFeaturesAt(0).fontSize.value_or(0),
                   store.frame(a->textFrame)->anchor};
  });
  return out;
}

// varda:text damaged or edited by hand: a value of the wrong kind sets the
// whole attribute aside, and the text is read as SVG draws it (at 1,98 on
// this page, in the size SVG gives it); the warning names the element and
// the value.
TEST(SvgBadInputTest, OwnTextWithValuesOfTheWrongKindIsReadAsItIsDrawn) {
  struct Row {
    const char* id;
    const char* own;    // varda:text
    const char* fault;  // what the warning says was wrong; null for none
  };
  // A fault is the path to the value, with list positions counted from 0, then what is wrong: in
  // [[0,0],[1,"2"],[3,4]] the second point is bad, hence path[1]. A run without n is reported as
  // missing, not as a wrong kind. The row with an empty id covers the warning for an element that
  // has none.
  const Row rows[] = {
      {"t", R"({"kind":"x"})", "kind: not an integer"},
      {"t", R"({"kind":1.5})", "kind: not an integer"},
      {"t", R"({"orientation":true})", "orientation: not an integer"},
      {"t", R"({"chain":"a"})", "chain: not an integer"},
      {"", R"({"index":[0]})", "index: not an integer"},
      {"t", R"({"anchor":"here"})", "anchor: not a point"},
      {"t", R"({"anchor":[1]})", "anchor: not a point"},
      {"t", R"({"kind":1,"path":[[0,0],[1,"2"],[3,4]]})", "path[1]: not a point"},
      {"t", R"({"kind":1,"path":{}})", "path: not a list"},
      {"t", R"({"matrix":[1,0,0,1,0]})", "matrix: not six numbers"},
      {"t", R"({"placed":"x"})", "placed: not six numbers"},
      {"t", R"({"first":[1]})", "first: not two numbers"},
      {"t", R"({"drawn":"yes"})", "drawn: not true or false"},
      {"t", R"({"lines":{}})", "lines: not a list"},
      {"t", R"({"lines":[[0,"2"]]})", "lines[0]: not two integers"},
      {"t", R"({"story":[]})", "story: not an object"},
      {"t", R"({"story":{"text":5}})", "story.text: not a string"},
      {"t", R"({"story":{"text":"Hi","runs":{}}})", "story.runs: not a list"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":"2"}]}})", "story.runs[0].n: not an integer"},
      {"t", R"({"story":{"text":"Hi","runs":[{"f":{}}]}})", "story.runs[0].n: missing"},
      {"t", R"({"story":{"text":"Hi","runs":[7]}})", "story.runs[0]: not an object"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":2,"f":[]}]}})", "story.runs[0].f: not an object"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"size":"big"}}]}})",
       "story.runs[0].f.size: not a number"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"font":7}}]}})",
       "story.runs[0].f.font: not a string"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"fill":1}}]}})",
       "story.runs[0].f.fill: not true or false"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"fillColor":"teal"}}]}})",
       "story.runs[0].f.fillColor: not a colour"},
      {"t", R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"dash":[1,"x"]}}]}})",
       "story.runs[0].f.dash: not a list of numbers"},
      {"t", R"({"story":{"text":"Hi","paras":[3]}})", "story.paras[0]: not an object"},
      {"t", R"({"story":{"text":"Hi","paras":[{"justification":"left"}]}})",
       "story.paras[0].justification: not an integer"},
      {"t", R"({"story":{"text":"Hi","kerning":[[0,"1"]]}})", "story.kerning[0]: not two integers"},
      // Well-formed: read from varda:text (its anchor, its size), an integer
      // written as 0.0 too.
      {"t", R"({"kind":0.0,"anchor":[5,6],"story":{"text":"Hi","runs":[{"n":2,"f":{"size":10}}]}})",
       nullptr},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::string id = rows[i].id;
    // The attribute is in single quotes so that the JSON's double quotes need no escaping; a row's
    // JSON must therefore hold no single quote.
    const std::string bytes = kHead + "<text " + (id.empty() ? "" : "id=\"" + id + "\" ") +
                              "xmlns:varda=\"https://varda.invalid/ns/document/1\" x=\"1\" " +
                              "y=\"2\" varda:text='" + rows[i].own + "'>Hi</text>\n</svg>\n";
    svg::ReadResult r = svg::readSvg(bytes, "in.svg");
    ASSERT_NE(nullptr, r.doc) << r.error;
    std::vector<std::string> warnings;
    if (rows[i].fault)
      warnings.push_back("in.svg:2: <text" + (id.empty() ? "" : " id=\"" + id + "\"") +
                         ">: varda:text is not readable (" + rows[i].fault +
                         "); the text is read as it is drawn");
    // Compares the whole list, so a second warning for the same fault, or any warning on the
    // well-formed row, fails too.
    EXPECT_EQ(warnings, r.warnings);
    std::optional<ReadText> t = firstText(*r.doc);
    ASSERT_TRUE(t);
    EXPECT_EQ(u"Hi", t->text);
    // 12 is the size read for a text that sets none, as here; 10 comes from the size in the
    // well-formed row's run.
    EXPECT_EQ(rows[i].fault ? 12 : 10, t->size);
    EXPECT_EQ(rows[i].fault ? 1 : 5, t->anchor.h);
    // The drawn y of 2 is measured from the top of the page and becomes 100 - 2 = 98. The 6 from
    // varda:text is not flipped, since that anchor is already in the model's coordinates.
    EXPECT_EQ(rows[i].fault ? 98 : 6, t->anchor.v);
    // Written again, it is our own form and reads without a complaint.
    EXPECT_TRUE(svg::readSvg(svg::writeSvg(*r.doc), "in.svg").warnings.empty());
  }
}

// Numbers that a float or the model cannot hold: an element's coordinates
// or sizes out of range keep it as it is, a style value out of range is
// ignored, a number in varda:text out of range sets it aside; each with a
// warning. What is written has a number wherever it had one (no "null", no
// digits cut off) and reads back to the same bytes.
TEST(SvgBadInputTest, NumbersOutOfRangeAreRefusedWithAWarning) {
  struct Row {
    std::string body;
    std::string warning;  // a warning containing this
    std::string kept;     // text the written file still holds
  };
  // Wraps the JSON in a text drawn at 1,2 that shows "Hi", so the written file can still be
  // searched for ">Hi<" after the attribute is set aside.
  auto own = [](const char* json) {
    return "<text id=\"t\" x=\"1\" y=\"2\" varda:text='" + std::string(json) + "'>Hi</text>";
  };
  // 1e39 and 1e300 fit a double but not a float, whose largest value is about 3.4e38, so a check
  // made only on the parsed double would miss them. 1e-300 is the reverse and turns into zero as a
  // float. 4294967298 is 2^32 + 2: cut to 32 bits it would become 2, exactly the length of "Hi",
  // and pass as a valid run.
  const Row rows[] = {
      {"<path d=\"M 0,0 L 1e300,0\"/>", "in.svg:2: coordinates out of range; kept as it is",
       "d=\"M 0,0 L 1e300,0\""},
      {"<path d=\"M 0,0 L 5,5 A 1e-300,1e-300 0 0 1 10,0\"/>", "path data malformed",
       "d=\"M 0,0 L 5,5\""},
      {"<g transform=\"scale(1e300)\"><rect width=\"10\" height=\"10\"/></g>",
       "coordinates out of range; kept as it is", "<rect width=\"10\" height=\"10\""},
      {"<rect width=\"1e300\" height=\"5\"/>", "rect with a bad size", "width=\"1e300\""},
      {"<text transform=\"scale(1e300)\" x=\"1\" y=\"1\">Hi</text>",
       "<text>: coordinates out of range; kept as it is", ">Hi</text>"},
      {"<text id=\"big\" transform=\"scale(1e300)\" style=\"font-size:10px\">Hi</text>",
       "<text id=\"big\">: font-size out of range; ignored", ">Hi<"},
      {"<text x=\"1\" y=\"2\" style=\"line-height:1e300\">Hi</text>",
       "<text>: line-height out of range; ignored", ">Hi<"},
      {"<text x=\"1\" y=\"2\" style=\"letter-spacing:1e300px\">Hi</text>",
       "<text>: letter-spacing out of range; ignored", ">Hi<"},
      {"<text x=\"1\" y=\"2\" style=\"stroke:#000000;stroke-width:1e300\">Hi</text>",
       "<text>: stroke-width out of range; ignored", ">Hi<"},
      {"<path id=\"p\" d=\"M 0,0 L 1e300,0\"/>"
       "<text><textPath xlink:href=\"#p\">Hi</textPath></text>",
       "textPath names no usable path", "<textPath xlink:href=\"#p\">Hi</textPath>"},
      {"<rect id=\"r\" width=\"10\" height=\"10\" transform=\"scale(1e300)\"/>"
       "<text style=\"shape-inside:url(#r)\">Hi</text>",
       "shape-inside shape is not usable", ">Hi<"},
      {"<flowRoot><flowRegion><rect width=\"10\" height=\"10\" transform=\"scale(1e300)\"/>"
       "</flowRegion><flowPara>Hi</flowPara></flowRoot>",
       "<flowRoot>: flowRegion holds no usable shape; kept as it is", "<flowPara>Hi</flowPara>"},
      {"<rect width=\"1\" height=\"1\" varda:fill=\"rgb 1e300 0 0\"/>",
       "varda:fill is not readable; the style's colour is used", "fill:#000000"},
      // Moved by another editor (a transform around it) out of range.
      {"<g transform=\"translate(1e39,0)\">" + own(R"({"placed":[1,0,0,-1,0,100]})") + "</g>",
       "(moved out of range)", "transform=\"matrix(1,0,0,1,1e+39,0)\""},
      {"<g transform=\"scale(1e300)\">" + own(R"({"placed":[1,0,0,-1,0,100]})") + "</g>",
       "(moved out of range)", ">Hi<"},
      {own(R"({"anchor":[1e300,0]})"),
       "<text id=\"t\">: varda:text is not readable (anchor: a number out of range)", ">Hi<"},
      {own(R"({"kind":1,"path":[[0,0],[1e39,0],[5,5]]})"), "(path[1]: a number out of range)",
       ">Hi<"},
      {own(R"({"index":1e300})"), "(index: a number out of range)", ">Hi<"},
      {own(R"({"story":{"text":"Hi","runs":[{"n":4294967298}]}})"),
       "(story.runs[0].n: a number out of range)", ">Hi<"},
      {own(R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"size":1e39}}]}})"),
       "(story.runs[0].f.size: a number out of range)", ">Hi<"},
      {own(R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"tracking":1e300}}]}})"),
       "(story.runs[0].f.tracking: a number out of range)", ">Hi<"},
      {own(R"({"story":{"text":"Hi","runs":[{"n":2,"f":{"fillColor":"rgb 1e300 0 0"}}]}})"),
       "(story.runs[0].f.fillColor: not a colour)", ">Hi<"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    std::string bytes = kHead + rows[i].body + "\n</svg>\n";
    svg::ReadResult r = svg::readSvg(bytes, "in.svg");
    ASSERT_NE(nullptr, r.doc) << r.error;
    bool warned = false;
    for (const std::string& w : r.warnings) warned |= w.find(rows[i].warning) != std::string::npos;
    EXPECT_TRUE(warned) << (r.warnings.empty() ? "no warning" : r.warnings.front());
    std::string out = svg::writeSvg(*r.doc);
    EXPECT_NE(std::string::npos, out.find(rows[i].kept)) << out;
    // JSON writers commonly print an infinite or undefined number as null. No row contains that
    // word, so finding it means such a number reached the output.
    EXPECT_EQ(std::string::npos, out.find("null")) << out;
    svg::ReadResult again = svg::readSvg(out, "in.svg");
    ASSERT_NE(nullptr, again.doc) << again.error;
    // Also catches a large number printed in a form that reads back as another value, since the
    // second output would then differ.
    EXPECT_EQ(out, svg::writeSvg(*again.doc));
  }
}

TEST(SvgBadInputTest, EntitiesAreNotExpandedAndDeepNestingIsKept) {
  // Entity definitions are not expanded (no growth of the document).
  std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
      kHead + "<text x=\"1\" y=\"1\">&b;</text></svg>";
  svg::ReadResult r = svg::readSvg(laughs, "in.svg");
  ASSERT_NE(nullptr, r.doc) << r.error;
  EXPECT_LT(svg::writeSvg(*r.doc).size(), 4000u);
  // Thousands of nested groups: read without overflowing the stack.
  std::string deep = kHead;
  // Opened and closed equally often, so the file is well-formed and only its depth is unusual. The
  // limit applies to destroying the document at the end of the test as well as to reading it.
  for (int i = 0; i < 20000; ++i) deep += "<g>";
  deep += "<rect width=\"1\" height=\"1\"/>";
  for (int i = 0; i < 20000; ++i) deep += "</g>";
  deep += "</svg>";
  svg::ReadResult d = svg::readSvg(deep, "in.svg");
  ASSERT_NE(nullptr, d.doc) << d.error;
  // Only asks that the depth is not passed over in silence; the wording and number of the warnings
  // are left open.
  EXPECT_FALSE(d.warnings.empty());
}

TEST(SvgBadInputTest, TagsWithAnyBytesSurviveAWriteAndARead) {
  svg::ReadResult r = svg::readSvg(kHead + "<rect width=\"1\" height=\"1\"/></svg>", "in.svg");
  ASSERT_NE(nullptr, r.doc);
  // The rect lies in no layer of the file, yet is reached through the first layer's group. The
  // pointer belongs to r.doc, so r must outlive the comparison at the end.
  ArtObject* rect = r.doc->layers()[0]->group->first;
  ASSERT_NE(nullptr, rect);
  // Shift-JIS bytes, a NUL-free control character, separators of our form.
  std::string sjis = "\x82\xa0\x82\xa2 a;b%c\x01\"<&>";
  // The bytes starting with 0x82 are not valid UTF-8 and 0x01 is not allowed in XML 1.0, so the
  // value cannot be written as it stands and has to be encoded.
  rect->tags.push_back({"QVTagData", "string", sjis});
  // Here the key itself holds a space and a semicolon; unescaped, it would be split on reading.
  // The value is long and has no zeros, so it has to survive at its full length.
  rect->tags.push_back({"QV Tag;x", "string", std::string(20000, 'F')});
  std::string out = svg::writeSvg(*r.doc);
  svg::ReadResult back = svg::readSvg(out, "in.svg");
  ASSERT_NE(nullptr, back.doc);
  ArtObject* again = back.doc->layers()[0]->group->first;
  ASSERT_NE(nullptr, again);
  // Compares the lists whole: a tag that is lost, added, reordered or changed in key, type or
  // value fails.
  EXPECT_EQ(rect->tags, again->tags);
}

}  // namespace
}  // namespace host::testing

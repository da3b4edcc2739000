// Composed text as it is written (one tspan a laid-out line) and read back
// after another editor changed what it shows: Inkscape rewrites the tspans of
// a text it edits and keeps our attributes as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "host/svg/svg.h"

namespace host::testing {
namespace {

// A point text frame "Dear Ann,\rsee you" with "Ann" bold, written.
std::string writtenGreeting() {
  Document d;
  text::TextFrame f;
  f.anchor = {20, 700};
  text::TextStore& store = *d.textStore();
  text::FrameId id = store.createFrame(f);
  text::Story* s = store.story(store.storyOf(id));
  s->insert(0, u"Dear Ann,\rsee you");
  text::CharFeatures regular, bold;
  regular.font = "DejaVuSans";
  bold.font = "DejaVuSans-Bold";
  s->setCharFeatures(0, s->size(), regular);
  s->setCharFeatures(5, 8, bold);
  store.invalidate(store.storyOf(id));
  ArtObject* a = d.newTextArt(id);
  a->id = "greeting";
  linkChild(d.layers().empty() ? d.addLayer("Layer 1")->group : d.layers()[0]->group, a, nullptr);
  return svg::writeSvg(d);
}

// The text element's content replaced by lines as Inkscape writes them.
std::string edited(const std::string& svg, const std::vector<std::string>& lines) {
  size_t open = svg.find("<text id=\"greeting\"");
  size_t body = svg.find('>', open) + 1;
  size_t close = svg.find("</text>", body);
  std::string tspans;
  double y = 100;
  for (const std::string& l : lines) {
    tspans += "<tspan sodipodi:role=\"line\" id=\"tspan" + std::to_string(y) + "\" x=\"20\" y=\"" +
              std::to_string(y) + "\">" + l + "</tspan>";
    y += 14;
  }
  return svg.substr(0, body) + tspans + svg.substr(close);
}

const text::Story& storyOf(const Document& d) {
  const ArtObject* a = d.layers()[0]->group->first;
  return *d.textStore()->story(d.textStore()->storyOf(a->textFrame));
}

std::string fontAt(const text::Story& s, int32_t pos) {
  return s.charFeaturesAt(pos).font.value_or("");
}

TEST(SvgEditedText, WrittenLineByLine) {
  // Lines of two fonts: each line placed where the layout put it, as
  // Inkscape would space them otherwise. Within a line, a chunk a style,
  // none placed anew.
  const std::string svg = writtenGreeting();
  EXPECT_TRUE(std::regex_search(
      svg, std::regex("<text id=\"greeting\" xml:space=\"preserve\" varda:text=\"[^\"]*\"><tspan "
                      "x=\"20\" y=\"92\"><tspan style=\"[^\"]*\">Dear </tspan><tspan "
                      "style=\"[^\"]*font-weight:bold[^\"]*\">Ann</tspan><tspan "
                      "style=\"[^\"]*\">,</tspan></tspan><tspan x=\"20\" y=\"[0-9.]+\" "
                      "style=\"[^\"]*\">see you</tspan></text>")))
      << svg;
  EXPECT_NE(std::string::npos, svg.find("&quot;lines&quot;:[[0,10],[10,17]]"));

  // Lines of one font and size: lines of role "line", which Inkscape spaces
  // itself from the text's place, font size and line height.
  Document d;
  text::TextFrame f;
  f.anchor = {20, 700};
  text::TextStore& store = *d.textStore();
  text::FrameId id = store.createFrame(f);
  store.story(store.storyOf(id))->insert(0, u"one\rtwo");
  ArtObject* a = d.newTextArt(id);
  linkChild(d.addLayer("Layer 1")->group, a, nullptr);
  const std::string even = svg::writeSvg(d);
  EXPECT_TRUE(std::regex_search(
      even,
      std::regex("<text xml:space=\"preserve\" varda:text=\"[^\"]*\" "
                 "style=\"font-size:12px;line-height:14.4px\" x=\"20\" y=\"92\"><tspan "
                 "sodipodi:role=\"line\" x=\"20\" y=\"92\" style=\"[^\"]*\">one</tspan><tspan "
                 "sodipodi:role=\"line\" x=\"20\" y=\"106.4\" style=\"[^\"]*\">two</tspan>")))
      << even;
}

TEST(SvgEditedText, ShownTextEditedElsewhereBecomesTheStory) {
  const std::string svg = writtenGreeting();
  struct Case {
    std::vector<std::string> lines;
    std::u16string story;
    // Fonts at positions of the new story: the prefix and suffix keep theirs,
    // the changed part takes the one of the character before it.
    std::vector<std::pair<int32_t, const char*>> fonts;
  };
  const Case cases[] = {
      {{"Dear Ann,", "see you"},
       u"Dear Ann,\rsee you",
       {{0, "DejaVuSans"}, {5, "DejaVuSans-Bold"}, {8, "DejaVuSans"}}},
      {{"Dear Anna,", "see you"},
       u"Dear Anna,\rsee you",
       {{7, "DejaVuSans-Bold"}, {8, "DejaVuSans-Bold"}, {9, "DejaVuSans"}}},
      {{"Dear Bob,", "see you"}, u"Dear Bob,\rsee you", {{5, "DejaVuSans"}, {11, "DejaVuSans"}}},
      {{"Dear Ann,", "see you", "soon"}, u"Dear Ann,\rsee you\rsoon", {{6, "DejaVuSans-Bold"}}},
      {{"Dear Ann, see you"}, u"Dear Ann, see you", {{5, "DejaVuSans-Bold"}}},
      {{"Hello Ann,", "see you"},
       u"Hello Ann,\rsee you",
       {{0, "DejaVuSans"}, {6, "DejaVuSans-Bold"}}},
      {{}, u"", {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    svg::ReadResult r = svg::readSvg(edited(svg, cases[i].lines), "/nowhere/e.svg");
    ASSERT_TRUE(r.doc) << "i:" << i << " " << r.error;
    const text::Story& s = storyOf(*r.doc);
    EXPECT_EQ(s.text(), cases[i].story) << "i:" << i;
    EXPECT_EQ(
        s.paragraphCount(),
        static_cast<int32_t>(std::count(cases[i].story.begin(), cases[i].story.end(), u'\r')) + 1)
        << "i:" << i;
    for (const auto& [pos, font] : cases[i].fonts) EXPECT_EQ(fontAt(s, pos), font) << "i:" << i;
  }
}

// Lines the frame's width broke stay one paragraph when a word on them
// changes; a document read back unedited keeps its story and its bytes.
TEST(SvgEditedText, SoftLineEndsStaySoft) {
  Document d;
  text::TextFrame f;
  f.kind = text::FrameKind::kArea;
  f.path = {{10, 700}, {80, 700}, {80, 600}, {10, 600}};
  text::TextStore& store = *d.textStore();
  text::FrameId id = store.createFrame(f);
  store.story(store.storyOf(id))->insert(0, u"alpha beta gamma delta");
  store.invalidate(store.storyOf(id));
  ArtObject* a = d.newTextArt(id);
  a->id = "greeting";
  linkChild(d.addLayer("Layer 1")->group, a, nullptr);
  const std::string svg = svg::writeSvg(d);
  ASSERT_GT(store.layout(id)->lines.size(), 1u);

  svg::ReadResult same = svg::readSvg(svg, "/nowhere/e.svg");
  ASSERT_TRUE(same.doc);
  EXPECT_EQ(storyOf(*same.doc).text(), u"alpha beta gamma delta");
  EXPECT_EQ(svg::writeSvg(*same.doc), svg);

  std::vector<std::string> lines;
  for (const text::TextLine& l : store.layout(id)->lines) {
    std::u16string t =
        store.story(store.storyOf(id))
            ->text()
            .substr(static_cast<size_t>(l.charStart), static_cast<size_t>(l.charCount));
    lines.emplace_back(t.begin(), t.end());
  }
  for (std::string& l : lines)
    if (size_t at = l.find("beta"); at != std::string::npos) l.replace(at, 4, "BETA");
  svg::ReadResult r = svg::readSvg(edited(svg, lines), "/nowhere/e.svg");
  ASSERT_TRUE(r.doc);
  EXPECT_EQ(storyOf(*r.doc).text(), u"alpha BETA gamma delta");
}

// A text moved in another editor (its group given a transform, or its
// positions rewritten, as Inkscape moves a text without one) is read where
// it was moved to; turned with its group, it is turned.
TEST(SvgEditedText, MovedTextIsReadWhereItWasMovedTo) {
  const std::string svg = writtenGreeting();
  const size_t open = svg.find("<text id=\"greeting\"");
  const size_t close = svg.find("</text>", open) + 7;
  auto wrapped = [&](const std::string& transform) {
    return svg.substr(0, open) + "<g transform=\"" + transform + "\">" +
           svg.substr(open, close - open) + "</g>" + svg.substr(close);
  };
  // Inkscape moves a text by its positions: every x and y of it, by 10, 5.
  std::string shifted = svg;
  for (const char* from : {"x=\"20\" y=\"92\"", "x=\"20\" y=\"106.4\""}) {
    const size_t at = shifted.find(from, open);
    ASSERT_NE(at, std::string::npos) << from;
    std::string to =
        std::string(from) == "x=\"20\" y=\"92\"" ? "x=\"30\" y=\"97\"" : "x=\"30\" y=\"111.4\"";
    shifted.replace(at, std::strlen(from), to);
  }
  struct Case {
    std::string file;
    AIRealPoint anchor;
    bool turned;
  } const cases[] = {
      {svg, {20, 700}, false},
      {wrapped("translate(10,5)"), {30, 695}, false},
      {shifted, {30, 695}, false},
      {wrapped("rotate(90,20,92)"), {20, 700}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    svg::ReadResult r = svg::readSvg(cases[i].file, "/nowhere/m.svg");
    ASSERT_TRUE(r.doc) << "i:" << i;
    const ArtObject* a = nullptr;
    r.doc->forEachArt([&](ArtObject* x) {
      if (x->id == "greeting") a = x;
    });
    ASSERT_NE(a, nullptr) << "i:" << i;
    const text::TextFrame* f = r.doc->textStore()->frame(a->textFrame);
    EXPECT_NEAR(f->anchor.h, cases[i].anchor.h, 1e-3) << "i:" << i;
    EXPECT_NEAR(f->anchor.v, cases[i].anchor.v, 1e-3) << "i:" << i;
    EXPECT_EQ(f->turned(), cases[i].turned) << "i:" << i;
    if (cases[i].turned) {
      // Turned clockwise on the page about the first line's start.
      EXPECT_NEAR(f->matrix[1], -1, 1e-6) << "i:" << i;
      Rect b = r.doc->bounds(a);
      EXPECT_GT(b.height(), b.width()) << "i:" << i;
    }
  }
}

// A story flowing through two linked frames (and beyond them): an edit in
// the second frame's lines reaches the story; unedited, the document reads
// back the same.
TEST(SvgEditedText, LinkedFramesTakeTheEditOfEither) {
  Document d;
  text::TextFrame f;
  f.kind = text::FrameKind::kArea;
  f.path = {{10, 700}, {80, 700}, {80, 680}, {10, 680}};
  text::TextStore& store = *d.textStore();
  text::FrameId one = store.createFrame(f);
  f.path = {{10, 600}, {80, 600}, {80, 560}, {10, 560}};
  text::FrameId two = store.createLinkedFrame(one, f);
  store.story(store.storyOf(one))->insert(0, u"alpha beta gamma delta epsilon");
  store.invalidate(store.storyOf(one));
  LayerObject* layer = d.addLayer("Layer 1");
  ArtObject* a = d.newTextArt(one);
  a->id = "first";
  ArtObject* b = d.newTextArt(two);
  b->id = "second";
  linkChild(layer->group, a, nullptr);
  linkChild(layer->group, b, nullptr);
  ASSERT_GT(store.frameRange(two).size(), 0);
  const std::string svg = svg::writeSvg(d);
  svg::ReadResult same = svg::readSvg(svg, "/nowhere/l.svg");
  ASSERT_TRUE(same.doc);
  EXPECT_EQ(svg::writeSvg(*same.doc), svg);

  size_t open = svg.find("<text id=\"second\"");
  size_t body = svg.find('>', open);
  size_t word = svg.find("delta", body);
  ASSERT_LT(word, svg.find("</text>", body));  // shown by the second frame
  std::string changed = svg;
  changed.replace(word, 5, "omega");
  svg::ReadResult r = svg::readSvg(changed, "/nowhere/l.svg");
  ASSERT_TRUE(r.doc);
  const ArtObject* back = r.doc->layers()[0]->group->first;
  EXPECT_EQ(r.doc->textStore()->story(r.doc->textStore()->storyOf(back->textFrame))->text(),
            u"alpha beta gamma omega epsilon");  // what did not fit stays
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// Snapshots in string tags are mostly zeros; runs of them are written short
// and read back whole, and text that only looks like the short form stays.
TEST(SvgTags, RunsOfZerosAreWrittenShortAndReadBackWhole) {
  Document d;
  ArtObject* a = d.newArt(ArtKind::kGroup);
  const std::string hex = "04" + std::string(5000, '0') + "1A" + std::string(11, '0') + "FF";
  a->tags.push_back({"QVTag", "string", hex});
  a->tags.push_back({"Note", "string", "%z3. and 100000000000000 yen"});
  linkChild(d.addLayer("Layer 1")->group, a, nullptr);
  const std::string svg = svg::writeSvg(d);
  EXPECT_NE(svg.find("04%z5000.1A" + std::string(11, '0') + "FF"), std::string::npos);
  svg::ReadResult r = svg::readSvg(svg, "/nowhere/t.svg");
  ASSERT_TRUE(r.doc);
  const ArtObject* back = r.doc->layers()[0]->group->first;
  ASSERT_NE(back->findTag("QVTag"), nullptr);
  EXPECT_EQ(back->findTag("QVTag")->value, hex);
  EXPECT_EQ(back->findTag("Note")->value, "%z3. and 100000000000000 yen");

  struct Case {
    const char* written;
    std::string read;
  };
  const Case cases[] = {{"A%z4.B", "A0000B"},
                        {"A%z4B", "A%z4B"},
                        {"%z.", "%z."},
                        {"%z99999999999999999999999.", "%z99999999999999999999999."}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string file =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:varda=\"https://varda.invalid/ns/document/1\"><g "
        "varda:tags=\"T string " +
        std::string(cases[i].written) + "\"/></svg>";
    svg::ReadResult t = svg::readSvg(file, "/nowhere/t.svg");
    ASSERT_TRUE(t.doc) << "i:" << i;
    const Tag* tag = t.doc->layers()[0]->group->first->findTag("T");
    ASSERT_NE(tag, nullptr) << "i:" << i;
    EXPECT_EQ(tag->value, cases[i].read) << "i:" << i;
  }
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// Text on a path is drawn glyph by glyph beside its frame; a glyph retyped in
// another editor changes the story's characters it stands for, and those
// alone. A glyph deleted there is not taken as deleted text.
TEST(SvgEditedText, GlyphsDrawnBesideAFrameTakeTheirEdits) {
  const std::string source =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"200pt\" height=\"100pt\" viewBox=\"0 0 200 100\">\n"
      "<path id=\"arc\" d=\"M 10,80 C 60,0 140,0 190,80\" style=\"fill:none\"/>\n"
      "<text id=\"along\" style=\"font-size:10px;font-family:'DejaVu Sans'\"><textPath "
      "xlink:href=\"#arc\">Dear Ann</textPath></text>\n</svg>\n";
  svg::ReadResult first = svg::readSvg(source, "/nowhere/p.svg");
  ASSERT_TRUE(first.doc) << first.error;
  const std::string svg = svg::writeSvg(*first.doc);
  // Each glyph names its characters; the unedited file reads back the same.
  ASSERT_NE(std::string::npos, svg.find("varda:chars=\"5 1\">A</text>")) << svg;
  svg::ReadResult same = svg::readSvg(svg, "/nowhere/p.svg");
  ASSERT_TRUE(same.doc);
  EXPECT_EQ(svg, svg::writeSvg(*same.doc));

  const auto retyped = [&svg](const std::string& chars, const std::string& now) {
    std::string s = svg;
    const size_t at = s.find("varda:chars=\"" + chars + "\">");
    const size_t body = s.find('>', at) + 1;
    // As Inkscape writes a retyped text: a line tspan in place of the text.
    s.replace(body, s.find("</text>", body) - body,
              "<tspan sodipodi:role=\"line\" id=\"tspan1\">" + now + "</tspan>");
    return s;
  };
  struct Row {
    std::string edited;
    std::u16string story;
  };
  // An editor that drops blanks leaves the space's glyph empty.
  std::string blank = svg;
  const size_t space = blank.find("varda:chars=\"4 1\"> </text>");
  ASSERT_NE(std::string::npos, space) << svg;
  blank.erase(blank.find('>', space) + 1, 1);
  std::string deleted = svg;
  const size_t n = deleted.find("varda:chars=\"6 1\">");
  const size_t from = deleted.rfind("<text", n);
  deleted.erase(from, deleted.find("</text>", n) + 7 - from);
  const Row rows[] = {
      {retyped("5 1", "E"), u"Dear Enn"},
      {retyped("5 1", "Jo"), u"Dear Jonn"},
      {retyped("7 1", ""), u"Dear An"},
      {retyped("0 1", "N"), u"Near Ann"},
      {retyped("5 1", "&lt;!--Name--&gt;"), u"Dear <!--Name-->nn"},
      {deleted, u"Dear Ann"},
      {blank, u"Dear Ann"},
  };
  for (const Row& row : rows) {
    svg::ReadResult r = svg::readSvg(row.edited, "/nowhere/p.svg");
    ASSERT_TRUE(r.doc) << r.error;
    EXPECT_EQ(row.story, storyOf(*r.doc).text()) << row.edited;
  }
  // Two glyphs retyped at once.
  std::string both = retyped("0 1", "B");
  const size_t at = both.find("varda:chars=\"7 1\">");
  both.replace(both.find('>', at) + 1, 1, "y");
  svg::ReadResult r = svg::readSvg(both, "/nowhere/p.svg");
  ASSERT_TRUE(r.doc);
  EXPECT_EQ(u"Bear Any", storyOf(*r.doc).text());
}

}  // namespace
}  // namespace host::testing

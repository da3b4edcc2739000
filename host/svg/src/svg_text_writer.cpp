// Writing text frames: the laid-out lines as positioned tspans that any
// renderer draws where the layout put them, and the frame, its story and
// features in varda:text so that reading gives the same text back.
#include <cmath>

#include "host/text/fonts.h"
#include "text_codec.h"
#include "writer_context.h"

namespace host::svg {

namespace {

using nlohmann::json;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// CSS font declarations that select the font file the layout used.
void fontDeclarations(const text::FontList& fonts, const std::string& psName, Declarations& d) {
  int32_t i = fonts.find(psName);
  if (i < 0) i = fonts.defaultFont();
  if (i < 0) return;
  const text::FontInfo& f = fonts.at(i);
  d.emplace_back("font-family", "'" + f.family + "'");
  std::string st = lower(f.style);
  bool bold = st.find("bold") != std::string::npos || st.find("black") != std::string::npos ||
              st.find("heavy") != std::string::npos;
  d.emplace_back("font-weight", bold ? "bold" : "normal");
  bool italic = st.find("italic") != std::string::npos || st.find("oblique") != std::string::npos;
  d.emplace_back("font-style", italic ? "italic" : "normal");
}

json point(AIRealPoint p) {
  return json::array({p.h, p.v});
}

}  // namespace

void writeText(WriterContext& ctx, const ArtObject* a, pugi::xml_node parent) {
  text::TextStore& store = *ctx.doc->textStore();
  const text::TextFrame* frame = store.frame(a->textFrame);
  pugi::xml_node e = parent.append_child("text");
  if (!a->id.empty()) e.append_attribute("id").set_value(a->id.c_str());
  e.append_attribute("xml:space").set_value("preserve");
  Declarations style;
  writeCommon(a, e, style);
  finishStyle(a, e, style);
  if (!frame) return;

  text::StoryId sid = store.storyOf(a->textFrame);
  json j = json::object();
  j["kind"] = static_cast<int32_t>(frame->kind);
  j["orientation"] = static_cast<int32_t>(frame->orientation);
  if (frame->kind == text::FrameKind::Point) {
    j["anchor"] = point(frame->anchor);
  } else {
    json path = json::array();
    for (const AIRealPoint& p : frame->path) path.push_back(point(p));
    j["path"] = path;
  }
  auto chain = ctx.chains.find(sid);
  j["chain"] = chain == ctx.chains.end() ? 0 : chain->second;
  int32_t index = store.frameIndex(a->textFrame);
  j["index"] = index;
  const text::Story* story = store.story(sid);
  if (index == 0 && story) {
    json s = json::object();
    s["text"] = utf16ToUtf8(story->text());
    json runs = json::array();
    for (const text::CharRun& r : story->charRuns())
      runs.push_back({{"n", r.length}, {"f", charFeaturesToJson(r.features)}});
    s["runs"] = runs;
    json paras = json::array();
    for (const text::ParaFeatures& p : story->paragraphFeatures())
      paras.push_back(paraFeaturesToJson(p));
    s["paras"] = paras;
    j["story"] = s;
  }
  e.append_attribute("varda:text").set_value(j.dump().c_str());

  // What the layout placed, glyph by glyph: one positioned tspan each, as
  // renderers differ in what they make of lists of positions.
  const text::FrameLayout* layout = store.layout(a->textFrame);
  if (!layout || !story) return;
  const std::u16string& t = story->text();
  // Turned glyphs (text on a path) and glyphs of a horizontal or vertical
  // scale are drawn as texts of their own in a group beside the frame, each
  // with its matrix, which renderers apply alike (tspans cannot turn or
  // scale everywhere); the reader skips the group (varda:drawn) and lays
  // the text out again.
  pugi::xml_node drawn;
  for (const text::TextLine& line : layout->lines)
    for (const text::GlyphRun& run : line.runs)
      if ((!run.rotations.empty() || run.horizontalScale != 1 || run.verticalScale != 1) &&
          !drawn) {
        drawn = parent.insert_child_after("g", e);
        drawn.append_attribute("varda:drawn").set_value("1");
        if (a->attrs & kAttrHidden) drawn.append_attribute("style").set_value("display:none");
      }
  for (const text::TextLine& line : layout->lines)
    for (const text::GlyphRun& run : line.runs) {
      pugi::xml_node span;
      int32_t pos = run.charStart, end = run.charStart + run.charCount;
      size_t g = 0;
      while (pos < end && pos < static_cast<int32_t>(t.size()) && g < run.origins.size()) {
        char16_t c = t[static_cast<size_t>(pos)];
        int32_t len = (c >= 0xD800 && c <= 0xDBFF && pos + 1 < end) ? 2 : 1;
        bool control = c < 0x20 || c == 0x2029 || c == 0x2028;
        double angle = g < run.rotations.size() ? run.rotations[g] : 0;
        if (!control) {
          if (!span || drawn) {
            span = drawn ? drawn.append_child("text") : e.append_child("tspan");
            Declarations d;
            fontDeclarations(store.fonts(), run.font, d);
            d.emplace_back("font-size", formatNumber(run.fontSize * ctx.userPerPt) + "px");
            std::string exact;
            const text::CharFeatures& f = run.features;
            paintDeclaration(ctx, f.fillColor.value_or(grayColor(1)), f.fill.value_or(true), "fill",
                             d, &exact);
            if (f.stroke.value_or(false)) {
              paintDeclaration(ctx, f.strokeColor.value_or(grayColor(1)), true, "stroke", d,
                               &exact);
              d.emplace_back("stroke-width",
                             formatNumber(f.strokeWidth.value_or(1) * ctx.userPerPt));
            }
            span.append_attribute("style").set_value(formatStyle(d).c_str());
          }
          Point u = ctx.toUser.apply({run.origins[g].h, run.origins[g].v});
          pugi::xml_node glyph = drawn ? span : span.append_child("tspan");
          if (!drawn) {
            glyph.append_attribute("x").set_value(formatNumber(u.x).c_str());
            glyph.append_attribute("y").set_value(formatNumber(u.y).c_str());
          } else {
            // At the origin, turned (counter-clockwise in artwork
            // coordinates is clockwise on the page) and scaled.
            double cs = std::cos(-angle), sn = std::sin(-angle);
            double hs = run.horizontalScale, vs = run.verticalScale;
            Matrix m{cs * hs, sn * hs, -sn * vs, cs * vs, u.x, u.y};
            glyph.append_attribute("transform").set_value(formatMatrix(m).c_str());
          }
          glyph.append_child(pugi::node_pcdata)
              .set_value(utf16ToUtf8(t.substr(static_cast<size_t>(pos), static_cast<size_t>(len)))
                             .c_str());
        }
        pos += len;
        ++g;
      }
    }
}

}  // namespace host::svg

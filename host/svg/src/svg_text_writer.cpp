// Writing text frames: the laid-out lines as tspans that any renderer draws
// where the layout put them and that Inkscape edits as lines, and the frame,
// its story and features in varda:text so that reading gives the same text
// back.
#include <cmath>
#include <optional>

#include "css_fonts.h"
#include "text_codec.h"
#include "transform.h"
#include "writer_context.h"

namespace host::svg {

namespace {

using nlohmann::json;

json point(AIRealPoint p) {
  return json::array({p.h, p.v});
}

// The style of a glyph run's text in text space (user units, divided by the
// text's own scale where it has one).
std::string runStyle(const WriterContext& ctx, const text::FontList& fonts,
                     const text::GlyphRun& run) {
  Declarations d;
  fontDeclarations(fonts, run.font, d);
  d.emplace_back("font-size", formatNumber(run.fontSize * ctx.userPerPt) + "px");
  std::string exact;
  const text::CharFeatures& f = run.features;
  paintDeclaration(ctx, f.fillColor.value_or(grayColor(1)), f.fill.value_or(true), "fill", d,
                   &exact);
  if (f.stroke.value_or(false)) {
    paintDeclaration(ctx, f.strokeColor.value_or(grayColor(1)), true, "stroke", d, &exact);
    d.emplace_back("stroke-width", formatNumber(f.strokeWidth.value_or(1) * ctx.userPerPt));
  }
  return formatStyle(d);
}

// Calls fn(position, length, glyph index) for each character of the run that
// has a glyph to show.
template <class Fn>
void eachShownChar(const text::GlyphRun& run, const std::u16string& t, Fn&& fn) {
  int32_t pos = run.charStart, end = run.charStart + run.charCount;
  size_t g = 0;
  while (pos < end && pos < static_cast<int32_t>(t.size()) && g < run.origins.size()) {
    char16_t c = t[static_cast<size_t>(pos)];
    int32_t len = (c >= 0xD800 && c <= 0xDBFF && pos + 1 < end) ? 2 : 1;
    if (!isControlChar(c)) fn(pos, len, g);
    pos += len;
    ++g;
  }
}

std::string textOf(const std::u16string& t, int32_t pos, int32_t len) {
  return utf16ToUtf8(t.substr(static_cast<size_t>(pos), static_cast<size_t>(len)));
}

// The turn of a frame laid out in its own coordinates, in user units: its
// positions are written as if they were artwork coordinates.
Matrix frameTurn(const WriterContext& ctx, const text::TextFrame& f) {
  if (!f.turned()) return {};
  const auto& m = f.matrix;
  return ctx.toUser.after(Matrix{m[0], m[1], m[2], m[3], m[4], m[5]})
      .after(ctx.toUser.inverse().value_or(Matrix{}));
}

// Turned or differently scaled glyphs, each a text of its own beside the frame.
void writeDrawnGlyphs(WriterContext& ctx, const ArtObject* a, const text::TextFrame& frame,
                      pugi::xml_node e, pugi::xml_node parent, const text::FrameLayout& layout,
                      const std::u16string& t) {
  text::TextStore& store = *ctx.doc->textStore();
  pugi::xml_node drawn = parent.insert_child_after("g", e);
  drawn.append_attribute("varda:drawn").set_value("1");
  if (Matrix turn = frameTurn(ctx, frame); !turn.isIdentity())
    drawn.append_attribute("transform").set_value(formatMatrix(turn).c_str());
  if (a->attrs & kAttrHidden) drawn.append_attribute("style").set_value("display:none");
  for (const text::TextLine& line : layout.lines)
    for (const text::GlyphRun& run : line.runs) {
      const std::string style = runStyle(ctx, store.fonts(), run);
      eachShownChar(run, t, [&](int32_t pos, int32_t len, size_t g) {
        double angle = g < run.rotations.size() ? run.rotations[g] : 0;
        Point u = ctx.toUser.apply({run.origins[g].h, run.origins[g].v});
        pugi::xml_node glyph = drawn.append_child("text");
        // A space is a glyph too: editors drop a text's blanks otherwise.
        glyph.append_attribute("xml:space").set_value("preserve");
        glyph.append_attribute("style").set_value(style.c_str());
        // At the origin, turned (counter-clockwise in artwork coordinates is
        // clockwise on the page) and scaled.
        double cs = std::cos(-angle), sn = std::sin(-angle);
        double hs = run.horizontalScale, vs = run.verticalScale;
        Matrix m{cs * hs, sn * hs, -sn * vs, cs * vs, u.x, u.y};
        glyph.append_attribute("transform").set_value(formatMatrix(m).c_str());
        // The story characters it shows, so that an edit of it elsewhere is
        // taken back into the story.
        glyph.append_attribute("varda:chars")
            .set_value((std::to_string(pos) + " " + std::to_string(len)).c_str());
        glyph.append_child(pugi::node_pcdata).set_value(textOf(t, pos, len).c_str());
      });
    }
}

// The laid-out lines, one tspan each, so that a line is one line to edit in
// Inkscape. Within a line, text goes in chunks that renderers advance as the
// layout did (a glyph's origin is the previous one's plus its advance);
// where the layout placed a glyph elsewhere (justification, tracking, a
// tab, a new style), a chunk of its own starts with its position. Lists of
// positions would say the same in one tspan, but librsvg takes only their
// first value. Inkscape places the lines of sodipodi:role="line" itself, from
// the first line's position and the line height, so that role is given only
// when that gives the layout's places: lines spaced evenly, starting at one x.
// Into j: where the text stands ("placed", its user space to artwork
// coordinates, and "first", its first line's place there), so that a reader
// sees a text another editor moved.
class LineWriter {
 public:
  LineWriter(WriterContext& ctx, pugi::xml_node e, const text::FrameLayout& layout,
             const std::u16string& t, std::pair<float, float> scale, json& j)
      : ctx_(ctx),
        fonts_(ctx.doc->textStore()->fonts()),
        e_(e),
        layout_(layout),
        t_(t),
        hs_(scale.first),
        vs_(scale.second),
        // Text space: user units divided by the text's own scale (overflow
        // fitting narrows a frame's characters), which the text's transform
        // applies.
        toText_(Matrix::scale(1 / hs_, 1 / vs_).after(ctx.toUser)),
        j_(j) {}
  void write(const text::TextFrame& frame);

 private:
  // One line's tspan as it is written: its chunks, and where the next glyph
  // goes when nothing says otherwise.
  struct Line {
    pugi::xml_node l;
    Point start;
    bool placed = false;
    double penX = 0, penY = 0;
    pugi::xml_node chunk;
    const text::GlyphRun* chunkRun = nullptr;
  };

  WriterContext& ctx_;
  const text::FontList& fonts_;
  pugi::xml_node e_;
  const text::FrameLayout& layout_;
  const std::u16string& t_;
  const double hs_, vs_;
  const Matrix toText_;
  json& j_;

  Point at(AIRealPoint p) const { return toText_.apply({p.h, p.v}); }
  void writeLineHeight(double spacing);
  void writeTextPlace();
  void writeLine(const text::TextLine& line, bool role);
  void addChar(Line& s, const text::GlyphRun& run, int32_t pos, int32_t len, size_t g);
  void startChunk(Line& s, const text::GlyphRun& run, Point o, bool here);
  void noteFirst(Point p);
};

// Inkscape spaces lines by the line height and the fonts' own heights: the
// same as the layout when every line is of one font and size, the lines
// spaced evenly (by *spacing) and starting at one x.
bool evenLines(const text::FrameLayout& layout, double* spacing) {
  bool role = true;
  const text::GlyphRun* firstRun = nullptr;
  for (const text::TextLine& line : layout.lines)
    for (const text::GlyphRun& run : line.runs) {
      if (!firstRun) firstRun = &run;
      role = role && !run.vertical &&
             (layout.lines.size() == 1 ||
              (run.font == firstRun->font && run.fontSize == firstRun->fontSize));
    }
  *spacing = 0;
  for (size_t i = 1; i < layout.lines.size() && role; ++i) {
    const text::TextLine& prev = layout.lines[i - 1];
    const text::TextLine& line = layout.lines[i];
    double step = prev.origin.v - line.origin.v;
    if (i == 1) *spacing = step;
    role = std::fabs(step - *spacing) < 0.01 && *spacing > 0 &&
           std::fabs(line.origin.h - layout.lines[0].origin.h) < 0.01;
  }
  return role;
}

void setPlace(pugi::xml_node n, Point p) {
  n.append_attribute("x").set_value(formatNumber(p.x).c_str());
  n.append_attribute("y").set_value(formatNumber(p.y).c_str());
}

void LineWriter::write(const text::TextFrame& frame) {
  Matrix turn = frameTurn(ctx_, frame);
  const Matrix own = turn.after(Matrix::scale(hs_, vs_));
  if (!own.isIdentity()) e_.append_attribute("transform").set_value(formatMatrix(own).c_str());
  const Matrix where = ctx_.toUser.inverse().value_or(Matrix{}).after(own);
  j_["placed"] = {where.a, where.b, where.c, where.d, where.tx, where.ty};
  double spacing = 0;
  bool role = evenLines(layout_, &spacing);
  if (role && layout_.lines.size() > 1) writeLineHeight(spacing);
  if (role && !layout_.lines.empty()) writeTextPlace();
  for (const text::TextLine& line : layout_.lines) writeLine(line, role);
}

void LineWriter::writeLineHeight(double spacing) {
  pugi::xml_attribute style = e_.attribute("style");
  if (!style) style = e_.append_attribute("style");
  Declarations d = parseStyle(style.value());
  // Inkscape measures each line with the text's own font too: the size of
  // the first run keeps the line height the one spacing the lines.
  for (const text::TextLine& line : layout_.lines)
    if (!line.runs.empty()) {
      d.emplace_back("font-size", formatNumber(line.runs.front().fontSize * ctx_.userPerPt) + "px");
      break;
    }
  d.emplace_back("line-height", formatNumber(spacing * ctx_.userPerPt / vs_) + "px");
  style.set_value(formatStyle(d).c_str());
}

// Inkscape starts the first line of role "line" at the text's own place.
void LineWriter::writeTextPlace() {
  Point first = at(layout_.lines.front().origin);
  for (const text::GlyphRun& run : layout_.lines.front().runs)
    if (!run.origins.empty()) {
      first = at(run.origins.front());
      break;
    }
  setPlace(e_, first);
}

void LineWriter::writeLine(const text::TextLine& line, bool role) {
  Line s;
  s.l = e_.append_child("tspan");
  if (role) s.l.append_attribute("sodipodi:role").set_value("line");
  s.start = at(line.origin);
  for (const text::GlyphRun& run : line.runs)
    eachShownChar(run, t_,
                  [&](int32_t pos, int32_t len, size_t g) { addChar(s, run, pos, len, g); });
  if (!s.placed) {
    setPlace(s.l, s.start);
    noteFirst(s.start);
  }
  // A line of one chunk at the line's own place needs no chunk.
  if (pugi::xml_node only = s.l.first_child();
      only && only == s.l.last_child() && !only.attribute("x") && !only.attribute("y")) {
    s.l.append_attribute("style").set_value(only.attribute("style").value());
    s.l.append_child(pugi::node_pcdata).set_value(only.child_value());
    s.l.remove_child(only);
  }
}

void LineWriter::addChar(Line& s, const text::GlyphRun& run, int32_t pos, int32_t len, size_t g) {
  Point o = at(run.origins[g]);
  bool here = s.placed && !run.vertical && std::fabs(o.x - s.penX) < 0.01;
  if (!(s.chunk && s.chunkRun == &run && here && std::fabs(o.y - s.penY) < 0.01))
    startChunk(s, run, o, here);
  pugi::xml_node pc = s.chunk.last_child();
  pc.set_value((std::string(pc.value()) + textOf(t_, pos, len)).c_str());
  double advance = g < run.advances.size() ? run.advances[g] : 0;
  s.penX = o.x + advance * ctx_.userPerPt / hs_;
  s.penY = o.y;
}

// A chunk for a glyph at o: the line's first places the line; a later one
// says where it is as far as that is not where the pen stands.
void LineWriter::startChunk(Line& s, const text::GlyphRun& run, Point o, bool here) {
  s.chunk = s.l.append_child("tspan");
  s.chunkRun = &run;
  s.chunk.append_attribute("style").set_value(runStyle(ctx_, fonts_, run).c_str());
  if (!s.placed) {
    setPlace(s.l, o);
    noteFirst(o);
    s.placed = true;
    s.penY = s.start.y = o.y;
  } else if (!here) {
    s.chunk.append_attribute("x").set_value(formatNumber(o.x).c_str());
  }
  if (std::fabs(o.y - s.penY) >= 0.01)
    s.chunk.append_attribute("y").set_value(formatNumber(o.y).c_str());
  s.chunk.append_child(pugi::node_pcdata);
}

// The first line's place as written, for a reader to see a move.
void LineWriter::noteFirst(Point p) {
  if (!j_.contains("first"))
    j_["first"] = {std::stod(formatNumber(p.x)), std::stod(formatNumber(p.y))};
}

// varda:text's frame: its kind, place, chain and matrix.
json frameJson(const WriterContext& ctx, const ArtObject* a, const text::TextFrame& frame) {
  text::TextStore& store = *ctx.doc->textStore();
  json j = json::object();
  j["kind"] = static_cast<int32_t>(frame.kind);
  j["orientation"] = static_cast<int32_t>(frame.orientation);
  if (frame.kind == text::FrameKind::kPoint) {
    j["anchor"] = point(frame.anchor);
  } else {
    json path = json::array();
    for (const AIRealPoint& p : frame.path) path.push_back(point(p));
    j["path"] = path;
  }
  auto chain = ctx.chains.find(store.storyOf(a->textFrame));
  j["chain"] = chain == ctx.chains.end() ? 0 : chain->second;
  j["index"] = store.frameIndex(a->textFrame);
  if (frame.turned()) j["matrix"] = frame.matrix;
  return j;
}

// varda:text's story, with the chain's first frame: its text, runs and
// paragraphs.
json storyJson(const text::Story& story) {
  json s = json::object();
  s["text"] = utf16ToUtf8(story.text());
  json runs = json::array();
  for (const text::CharRun& r : story.charRuns())
    runs.push_back({{"n", r.length}, {"f", charFeaturesToJson(r.features)}});
  s["runs"] = runs;
  json paras = json::array();
  for (const text::ParaFeatures& p : story.paragraphFeatures())
    paras.push_back(paraFeaturesToJson(p));
  s["paras"] = paras;
  return s;
}

// Glyphs turned one by one (text on a path) or of scales that differ from
// run to run are drawn as texts of their own in a group beside the frame,
// each with its matrix, which renderers apply alike (tspans cannot turn or
// scale); the reader lays the text out again and takes from the group
// (varda:drawn) only the glyphs edited elsewhere. Otherwise *scale is the runs' one scale.
bool drawsGlyphs(const text::FrameLayout& layout, std::pair<float, float>* scale) {
  bool turned = false, mixedScales = false;
  std::optional<std::pair<float, float>> scales;
  for (const text::TextLine& line : layout.lines)
    for (const text::GlyphRun& run : line.runs) {
      if (!run.rotations.empty()) turned = true;
      std::pair<float, float> sc{run.horizontalScale, run.verticalScale};
      if (scales && *scales != sc) mixedScales = true;
      if (!scales) scales = sc;
    }
  *scale = scales.value_or(std::pair<float, float>{1, 1});
  return turned || mixedScales;
}

// The story range of each laid-out line.
json lineRanges(const text::FrameLayout& layout) {
  json lines = json::array();
  for (const text::TextLine& line : layout.lines)
    lines.push_back({line.charStart, line.charStart + line.charCount});
  return lines;
}

// varda:text as it is written. A number that is not finite (a document made
// in code can hold one) is written 0, as in SVG's attributes: JSON has no
// such number, and null would be none.
std::string ownText(json& j) {
  std::vector<json*> todo{&j};
  while (!todo.empty()) {
    json* v = todo.back();
    todo.pop_back();
    if (v->is_number_float() && !std::isfinite(v->get<double>())) *v = 0;
    if (v->is_structured())
      for (json& c : *v) todo.push_back(&c);
  }
  return j.dump();
}

}  // namespace

void writeText(WriterContext& ctx, const ArtObject* a, pugi::xml_node parent) {
  text::TextStore& store = *ctx.doc->textStore();
  const text::TextFrame* frame = store.frame(a->textFrame);
  pugi::xml_node e = appendArtElement(parent, "text", a);
  e.append_attribute("xml:space").set_value("preserve");
  writeArtAttributes(a, e);
  if (!frame) return;

  json j = frameJson(ctx, a, *frame);
  const text::Story* story = store.story(store.storyOf(a->textFrame));
  if (store.frameIndex(a->textFrame) == 0 && story) j["story"] = storyJson(*story);
  // What the layout placed, line by line.
  const text::FrameLayout* layout = store.layout(a->textFrame);
  if (!layout || !story) {
    e.append_attribute("varda:text").set_value(ownText(j).c_str());
    return;
  }
  std::pair<float, float> scale;
  if (drawsGlyphs(*layout, &scale)) {
    j["drawn"] = true;
    e.append_attribute("varda:text").set_value(ownText(j).c_str());
    writeDrawnGlyphs(ctx, a, *frame, e, parent, *layout, story->text());
    return;
  }
  j["lines"] = lineRanges(*layout);
  pugi::xml_attribute own = e.append_attribute("varda:text");
  LineWriter(ctx, e, *layout, story->text(), scale, j).write(*frame);
  own.set_value(ownText(j).c_str());
}

}  // namespace host::svg

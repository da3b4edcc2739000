// Reading text in our own form: the frame, its story and features in
// varda:text, with what another editor changed in the lines it shows.
#include <algorithm>
#include <cmath>
#include <map>

#include "text_codec.h"
#include "text_reader.h"

namespace host::svg {

namespace {

using nlohmann::json;
using PendingFrame = ReaderContext::PendingFrame;
using Lines = std::vector<std::pair<int32_t, int32_t>>;  // story [start, end) of each line

// Appends the text node c shows: its characters without the line ends of the
// source, and those of the spans it holds.
void appendShown(pugi::xml_node c, std::u16string& out, int depth) {
  if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
    for (char16_t ch : utf8ToUtf16(c.value()))
      if (ch != u'\n' && ch != u'\r') out.push_back(ch);
  } else if (c.type() == pugi::node_element) {
    std::string_view name = localName(c);
    if (name != "tspan" && name != "a" && name != "textPath") return;
    if (depth > 32) return;
    for (pugi::xml_node in : c.children()) appendShown(in, out, depth + 1);
  }
}

// The text an element shows, line by line: each child tspan that is a line
// (sodipodi:role="line", or placed with x or y) starts one; text between
// lines belongs to the line before it. Line ends of the source are no text.
std::vector<std::u16string> shownLines(pugi::xml_node n) {
  std::vector<std::u16string> lines;
  for (pugi::xml_node c : n.children()) {
    bool line = c.type() == pugi::node_element && localName(c) == "tspan" &&
                (std::string_view(c.attribute("sodipodi:role").value()) == "line" ||
                 c.attribute("x") || c.attribute("y"));
    if (line || lines.empty()) lines.emplace_back();
    appendShown(c, lines.back(), 1);
  }
  return lines;
}

// A frame's text as it was written: the written lines' shown characters,
// a line end between lines. Each character keeps the story range it stands
// for: a line end the separator that ended the line, or nothing where the
// frame's width broke the line.
struct ShownText {
  std::u16string text;
  std::vector<std::pair<int32_t, int32_t>> from;  // story [start, end) of each character
  std::vector<bool> wrap;                         // a line end the width made
  int32_t end = 0;                                // after the last written line
};

ShownText shownText(const std::u16string& story,
                    const std::vector<std::pair<int32_t, int32_t>>& lines) {
  ShownText s;
  for (size_t k = 0; k < lines.size(); ++k) {
    auto [start, end] = lines[k];
    if (k > 0) {
      // The line before ended with a separator, or was broken by the width.
      auto [ps, pe] = lines[k - 1];
      bool separator = pe > ps && isControlChar(story[static_cast<size_t>(pe - 1)]) &&
                       story[static_cast<size_t>(pe - 1)] != u'\t';
      s.text.push_back(u'\n');
      s.from.push_back(separator ? std::pair{pe - 1, pe} : std::pair{pe, pe});
      s.wrap.push_back(!separator);
    }
    for (int32_t i = start; i < end; ++i) {
      char16_t c = story[static_cast<size_t>(i)];
      if (isControlChar(c)) continue;
      s.text.push_back(c);
      s.from.push_back({i, i + 1});
      s.wrap.push_back(false);
    }
    s.end = end;
  }
  return s;
}

// Takes text edited in another editor (Inkscape rewrites the tspans of a
// text it edits and keeps our attributes as they were) into the story: what
// is shown before and after the change keeps its features, the changed part
// takes those of the character before it. Lines the edit made end
// paragraphs; a line end the width made stays a soft one.
void takeShownText(text::Story& story, const std::vector<std::pair<int32_t, int32_t>>& written,
                   const std::vector<std::u16string>& shown) {
  ShownText was = shownText(story.text(), written);
  std::u16string now;
  for (size_t k = 0; k < shown.size(); ++k) {
    if (k > 0) now.push_back(u'\n');
    now += shown[k];
  }
  if (now == was.text) return;
  size_t p = 0;
  while (p < now.size() && p < was.text.size() && now[p] == was.text[p]) ++p;
  size_t q = 0;
  while (q < now.size() - p && q < was.text.size() - p &&
         now[now.size() - 1 - q] == was.text[was.text.size() - 1 - q])
    ++q;
  int32_t start = p == 0 ? (written.empty() ? 0 : written.front().first) : was.from[p - 1].second;
  int32_t end = q == 0 ? was.end : was.from[was.text.size() - q].first;
  end = std::max(start, end);
  // Line ends in the changed part take the kinds the old part had, in order.
  std::vector<bool> kinds;
  for (size_t i = p; i < was.text.size() - q; ++i)
    if (was.text[i] == u'\n') kinds.push_back(was.wrap[i]);
  std::u16string middle;
  size_t nth = 0;
  for (size_t i = p; i < now.size() - q; ++i) {
    if (now[i] != u'\n') {
      middle.push_back(now[i]);
      continue;
    }
    bool wrap = nth < kinds.size() && kinds[nth];
    ++nth;
    if (!wrap) middle.push_back(u'\r');
  }
  story.remove(start, end);
  story.insert(start, middle);
}

// How far another editor moved a text since we wrote it, in artwork
// coordinates: its matrix now against the one written ("placed"), and its
// first line's place now against the one written ("first"), which Inkscape
// rewrites when it moves a text without a transform. None when it stands
// where it was written (or the file says nothing of where that was).
std::optional<Matrix> movedSince(const json& j, pugi::xml_node n, const Matrix& ctm) {
  const auto placed = j.find("placed");
  if (placed == j.end() || !placed->is_array() || placed->size() != 6) return std::nullopt;
  double v[6];
  for (size_t i = 0; i < 6; ++i) {
    if (!(*placed)[i].is_number()) return std::nullopt;
    v[i] = (*placed)[i].get<double>();
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e7) return std::nullopt;
  }
  std::optional<Matrix> back = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}.inverse();
  if (!back) return std::nullopt;
  Matrix moved = ctm.after(*back);
  const auto first = j.find("first");
  pugi::xml_node line = n.find_child([](pugi::xml_node c) {
    return localName(c) == "tspan" && c.attribute("x") && c.attribute("y");
  });
  if (first != j.end() && first->is_array() && first->size() == 2 && (*first)[0].is_number() &&
      (*first)[1].is_number() && line) {
    std::string_view xs = line.attribute("x").value(), ys = line.attribute("y").value();
    std::optional<double> x = parseNumber(xs), y = parseNumber(ys);
    if (x && y && std::isfinite(*x) && std::isfinite(*y) && std::fabs(*x) < 1e7 &&
        std::fabs(*y) < 1e7) {
      double dx = *x - (*first)[0].get<double>(), dy = *y - (*first)[1].get<double>();
      moved = Matrix::translate(ctm.a * dx + ctm.c * dy, ctm.b * dx + ctm.d * dy).after(moved);
    }
  }
  // Matrices are written to six decimals, and editors round what they
  // write: what stays below that is no move.
  bool upright = std::fabs(moved.a - 1) < 1e-5 && std::fabs(moved.b) < 1e-5 &&
                 std::fabs(moved.c) < 1e-5 && std::fabs(moved.d - 1) < 1e-5;
  if (upright && std::fabs(moved.tx) < 1e-3 && std::fabs(moved.ty) < 1e-3) return std::nullopt;
  if (upright) return Matrix::translate(moved.tx, moved.ty);
  return moved;
}

// A point of varda:text, [h, v]; false (with what was read in *out) when it
// is not one or not finite.
bool readPoint(const json& p, AIRealPoint* out) {
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
  out->h = p[0].get<float>();
  out->v = p[1].get<float>();
  return std::isfinite(out->h) && std::isfinite(out->v);
}

// Moves a frame by what another editor did to its text: a move moves its
// place, anything else goes into its matrix.
void applyMove(text::TextFrame& f, const Matrix& moved) {
  const auto& m = f.matrix;
  if (!f.turned() && moved.a == 1 && moved.b == 0 && moved.c == 0 && moved.d == 1) {
    // Moved only: the frame's place moves.
    auto shift = [&](AIRealPoint& p) {
      p = {static_cast<float>(p.h + moved.tx), static_cast<float>(p.v + moved.ty)};
    };
    shift(f.anchor);
    for (AIRealPoint& p : f.path) shift(p);
  } else {
    Matrix t = moved.after({m[0], m[1], m[2], m[3], m[4], m[5]});
    f.matrix = {t.a, t.b, t.c, t.d, t.tx, t.ty};
  }
}

// The frame varda:text describes: its kind, place, path and matrix.
text::TextFrame ownFrame(ReaderContext& ctx, pugi::xml_node n, const json& j, const Matrix& ctm) {
  text::TextFrame f;
  f.kind = static_cast<text::FrameKind>(std::clamp<int64_t>(j.value("kind", 0), 0, 2));
  f.orientation =
      static_cast<text::Orientation>(std::clamp<int64_t>(j.value("orientation", 0), 0, 1));
  if (j.contains("anchor")) readPoint(j["anchor"], &f.anchor);
  if (const auto m = j.find("matrix"); m != j.end() && m->is_array() && m->size() == 6 &&
                                       std::all_of(m->begin(), m->end(), [](const json& v) {
                                         return v.is_number() && std::isfinite(v.get<double>()) &&
                                                std::fabs(v.get<double>()) < 1e7;
                                       }))
    for (size_t i = 0; i < 6; ++i) f.matrix[i] = (*m)[i].get<double>();
  if (j.contains("path") && j["path"].is_array())
    for (const json& p : j["path"]) {
      AIRealPoint q;
      if (readPoint(p, &q)) f.path.push_back(q);
    }
  if (f.kind != text::FrameKind::Point && f.path.size() < 2) {
    ctx.warn(n, "text frame without its path; read as point text");
    f.kind = text::FrameKind::Point;
  }
  if (std::optional<Matrix> moved = movedSince(j, n, ctm)) applyMove(f, *moved);
  return f;
}

// The story of a chain's first frame: its text, runs, paragraphs and kerning.
void readOwnStory(ReaderContext& ctx, text::Story& story, const json& s, pugi::xml_node n) {
  std::string t = s.value("text", std::string());
  story.insert(0, utf8ToUtf16(t));
  std::vector<text::CharRun> runs;
  if (s.contains("runs") && s["runs"].is_array())
    for (const json& r : s["runs"])
      if (r.is_object() && r.contains("n") && r["n"].is_number_integer())
        runs.push_back({r["n"].get<int32_t>(), charFeaturesFromJson(r.value("f", json::object()))});
  if (!runs.empty() && !story.setCharRuns(runs))
    ctx.warn(n, "text runs do not match the text; plain text kept");
  std::vector<text::ParaFeatures> paras;
  if (s.contains("paras") && s["paras"].is_array())
    for (const json& pf : s["paras"]) paras.push_back(paraFeaturesFromJson(pf));
  if (!paras.empty() && !story.setParagraphFeatures(paras))
    ctx.warn(n, "paragraph features do not match the text; left as they are");
  if (s.contains("kerning") && s["kerning"].is_array())
    for (const json& k : s["kerning"])
      if (k.is_array() && k.size() == 2 && k[0].is_number_integer() && k[1].is_number_integer())
        story.setKerning(k[0].get<int32_t>(), k[1].get<int32_t>());
}

// The lines of every frame of a chain, in order: as written (known when each
// frame says which it wrote) and as shown now. A frame drawn beside itself
// (varda:drawn) shows nothing of its own.
struct ChainLines {
  Lines written;
  std::vector<std::u16string> shown;
  bool known = true, drawn = false;
};

ChainLines chainLines(const std::vector<PendingFrame*>& frames, const text::Story& story) {
  ChainLines c;
  int32_t at = 0;
  for (const auto* f : frames) {
    const json& j = f->own;
    c.drawn = c.drawn || j.value("drawn", false);
    c.known = c.known && j.contains("lines") && j["lines"].is_array();
    if (!c.known) break;
    for (const json& l : j["lines"]) {
      c.known = l.is_array() && l.size() == 2 && l[0].is_number_integer() &&
                l[1].is_number_integer() && l[0].get<int64_t>() >= at &&
                l[1].get<int64_t>() >= l[0].get<int64_t>() && l[1].get<int64_t>() <= story.size();
      if (!c.known) break;
      c.written.push_back({l[0].get<int32_t>(), l[1].get<int32_t>()});
      at = c.written.back().second;
    }
    for (std::u16string& l : shownLines(f->node)) c.shown.push_back(std::move(l));
  }
  return c;
}

// The text shown may have been edited elsewhere: takes the chain's shown
// lines into the story where they differ from what was written.
void takeEditedText(text::Story& story, const std::vector<PendingFrame*>& frames) {
  ChainLines c = chainLines(frames, story);
  if (!c.drawn && c.known) {
    takeShownText(story, c.written, c.shown);
  } else if (!c.drawn && frames.size() == 1) {
    // Written before lines were kept: glyph by glyph, all of the story
    // shown; only a change of its characters counts, and text that did not
    // fit (never written) is not taken as deleted.
    Lines written = {{0, story.size()}};
    std::u16string all;
    for (const auto& l : shownLines(frames.front()->node)) all += l;
    if (shownText(story.text(), written).text.rfind(all, 0) != 0)
      takeShownText(story, written, {all});
  }
}

// Makes the frames of one chain in their order, the story with the first.
void makeChain(ReaderContext& ctx, std::vector<PendingFrame*>& frames) {
  text::TextStore& store = *ctx.doc->textStore();
  std::stable_sort(frames.begin(), frames.end(),
                   [](const auto* a, const auto* b) { return a->index < b->index; });
  text::FrameId prev = 0;
  for (auto* p : frames) {
    text::FrameId id = prev ? store.createLinkedFrame(prev, p->frame) : store.createFrame(p->frame);
    p->art->textFrame = id;
    if (!prev) {
      const json& s = frames.front()->story;
      text::Story* story = store.story(store.storyOf(id));
      if (story && s.is_object()) {
        readOwnStory(ctx, *story, s, p->node);
        takeEditedText(*story, frames);
        store.invalidate(store.storyOf(id));
      }
    }
    prev = id;
  }
}

}  // namespace

bool readOwnText(ReaderContext& ctx, pugi::xml_node n, const Matrix& ctm, const Declarations& style,
                 ArtObject* parent, ArtObject** made) {
  std::string_view own = n.attribute("varda:text").value();
  if (own.empty()) return false;
  json j = json::parse(own, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    ctx.warn(n, "varda:text is not readable; the text is read as it is drawn");
    return false;
  }
  text::TextFrame f = ownFrame(ctx, n, j, ctm);
  ArtObject* a = ctx.doc->newArt(ArtKind::TextFrame);
  addTextArt(ctx, n, a, style, parent);
  ctx.pending.push_back({a, n, j.value("chain", int64_t{0}), j.value("index", int64_t{0}), f,
                         j.contains("story") ? j["story"] : json(), j});
  *made = a;
  return true;
}

void finishText(ReaderContext& ctx) {
  std::map<int64_t, std::vector<PendingFrame*>> chains;
  for (auto& p : ctx.pending) chains[p.chain].push_back(&p);
  for (auto& [chain, frames] : chains) makeChain(ctx, frames);
  ctx.pending.clear();
}

}  // namespace host::svg

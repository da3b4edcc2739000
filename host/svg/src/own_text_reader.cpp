// Reading text in our own form: the frame, its story and features in
// varda:text, with what another editor changed in the lines it shows.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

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

// varda:text as the file gives it, each value of its kind (JsonReader).
struct OwnJson {
  int64_t kind = 0, orientation = 0, chain = 0, index = 0;
  std::optional<AIRealPoint> anchor;
  std::vector<AIRealPoint> path;
  std::optional<std::array<double, 6>> matrix, placed;
  std::optional<std::array<double, 2>> first;
  std::optional<ReaderContext::OwnStory> story;
  std::optional<std::vector<std::pair<int64_t, int64_t>>> lines;
  bool drawn = false;
};

// obj[key] as N numbers, when obj has it; `kind` says what it is not.
template <size_t N>
void numbers(JsonReader& r, const json& obj, const char* key, const char* kind,
             std::optional<std::array<double, N>>& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_array() || it->size() != N ||
      !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
    return r.fail({}, key, kind);
  std::array<double, N> v;
  for (size_t i = 0; i < N; ++i) r.take((*it)[i], &v[i], key);
  out = v;
}

// Reads each item of the list obj[key] with item(value, where it stands);
// nothing when obj has no key.
template <class Item>
void list(JsonReader& r, const json& obj, const char* key, std::string_view where, Item&& item) {
  const auto it = obj.find(key);
  if (it == obj.end()) return;
  const std::string at = where.empty() ? key : std::string(where) + "." + key;
  if (!it->is_array()) return r.fail(at, nullptr, "not a list");
  for (size_t i = 0; i < it->size() && r.ok(); ++i) item((*it)[i], jsonItem(at, i));
}

// Two integers, [a, b].
template <class I>
bool integerPair(JsonReader& r, const json& v, const std::string& where, std::pair<I, I>* out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    r.fail(where, nullptr, "not two integers");
    return false;
  }
  return r.take(v[0], &out->first, where) && r.take(v[1], &out->second, where);
}

// The story: its text, runs, paragraphs and kerning.
ReaderContext::OwnStory ownStory(JsonReader& r, const json& s) {
  ReaderContext::OwnStory story;
  std::string t;
  r.field(s, "text", &t, "story");
  story.text = utf8ToUtf16(t);
  list(r, s, "runs", "story", [&](const json& run, const std::string& at) {
    if (!run.is_object()) return r.fail(at, nullptr, "not an object");
    if (!run.contains("n")) return r.fail(at, "n", "missing");
    text::CharRun c;
    r.field(run, "n", &c.length, at);
    if (const auto f = run.find("f"); f != run.end())
      c.features = charFeaturesFromJson(*f, r, at + ".f");
    story.runs.push_back(std::move(c));
  });
  list(r, s, "paras", "story", [&](const json& p, const std::string& at) {
    story.paras.push_back(paraFeaturesFromJson(p, r, at));
  });
  list(r, s, "kerning", "story", [&](const json& k, const std::string& at) {
    std::pair<int32_t, int32_t> pair;
    if (integerPair(r, k, at, &pair)) story.kerning.push_back(pair);
  });
  return story;
}

// Every value of varda:text that the reader uses; a fault in r for the
// first that is not of its kind.
OwnJson ownJson(JsonReader& r, const json& j) {
  OwnJson o;
  r.field(j, "kind", &o.kind, {});
  r.field(j, "orientation", &o.orientation, {});
  r.field(j, "chain", &o.chain, {});
  r.field(j, "index", &o.index, {});
  AIRealPoint p{0, 0};
  if (j.contains("anchor") && r.field(j, "anchor", &p, {})) o.anchor = p;
  list(r, j, "path", {}, [&](const json& v, const std::string& at) {
    if (r.take(v, &p, at)) o.path.push_back(p);
  });
  numbers(r, j, "matrix", "not six numbers", o.matrix);
  numbers(r, j, "placed", "not six numbers", o.placed);
  numbers(r, j, "first", "not two numbers", o.first);
  r.field(j, "drawn", &o.drawn, {});
  if (j.contains("lines")) o.lines.emplace();
  list(r, j, "lines", {}, [&](const json& v, const std::string& at) {
    std::pair<int64_t, int64_t> range;
    if (integerPair(r, v, at, &range)) o.lines->push_back(range);
  });
  if (const auto s = j.find("story"); s != j.end()) {
    if (s->is_object())
      o.story = ownStory(r, *s);
    else
      r.fail({}, "story", "not an object");
  }
  return o;
}

// How far another editor moved a text since we wrote it, in artwork
// coordinates: its matrix now against the one written ("placed"), and its
// first line's place now against the one written ("first"), which Inkscape
// rewrites when it moves a text without a transform. None when it stands
// where it was written (or the file says nothing of where that was).
std::optional<Matrix> movedSince(const OwnJson& o, pugi::xml_node n, const Matrix& ctm) {
  if (!o.placed) return std::nullopt;
  const std::array<double, 6>& v = *o.placed;
  if (!std::all_of(v.begin(), v.end(), [](double x) { return std::fabs(x) <= 1e7; }))
    return std::nullopt;
  std::optional<Matrix> back = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}.inverse();
  if (!back) return std::nullopt;
  Matrix moved = ctm.after(*back);
  pugi::xml_node line = n.find_child([](pugi::xml_node c) {
    return localName(c) == "tspan" && c.attribute("x") && c.attribute("y");
  });
  if (o.first && line) {
    std::string_view xs = line.attribute("x").value(), ys = line.attribute("y").value();
    std::optional<double> x = parseNumber(xs), y = parseNumber(ys);
    if (x && y && std::isfinite(*x) && std::isfinite(*y) && std::fabs(*x) < 1e7 &&
        std::fabs(*y) < 1e7) {
      double dx = *x - (*o.first)[0], dy = *y - (*o.first)[1];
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

// Moves a frame by what another editor did to its text: a move moves its
// place, anything else goes into its matrix. False when that would take it
// out of what a frame holds: points that fit a float, a matrix in range.
bool applyMove(text::TextFrame& f, const Matrix& moved) {
  const auto& m = f.matrix;
  if (!f.turned() && moved.a == 1 && moved.b == 0 && moved.c == 0 && moved.d == 1) {
    // Moved only: the frame's place moves.
    auto fits = [&](const AIRealPoint& p) {
      return fitsFloat(p.h + moved.tx) && fitsFloat(p.v + moved.ty);
    };
    if (!fits(f.anchor) || !std::all_of(f.path.begin(), f.path.end(), fits)) return false;
    auto shift = [&](AIRealPoint& p) {
      p = {static_cast<float>(p.h + moved.tx), static_cast<float>(p.v + moved.ty)};
    };
    shift(f.anchor);
    for (AIRealPoint& p : f.path) shift(p);
  } else {
    Matrix t = moved.after({m[0], m[1], m[2], m[3], m[4], m[5]});
    const std::array<double, 6> turned = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    if (!std::all_of(turned.begin(), turned.end(), sane)) return false;
    f.matrix = turned;
  }
  return true;
}

// The frame varda:text describes: its kind, place, path and matrix, where
// another editor moved it; false when that is out of range.
bool ownFrame(ReaderContext& ctx, pugi::xml_node n, const OwnJson& o, const Matrix& ctm,
              text::TextFrame* out) {
  text::TextFrame& f = *out;
  f.kind = static_cast<text::FrameKind>(std::clamp<int64_t>(o.kind, 0, 2));
  f.orientation = static_cast<text::Orientation>(std::clamp<int64_t>(o.orientation, 0, 1));
  if (o.anchor) f.anchor = *o.anchor;
  if (o.matrix &&
      std::all_of(o.matrix->begin(), o.matrix->end(), [](double v) { return std::fabs(v) < 1e7; }))
    f.matrix = *o.matrix;
  f.path = o.path;
  if (f.kind != text::FrameKind::kPoint && f.path.size() < 2) {
    ctx.warn(n, "text frame without its path; read as point text");
    f.kind = text::FrameKind::kPoint;
  }
  std::optional<Matrix> moved = movedSince(o, n, ctm);
  return !moved || applyMove(f, *moved);
}

// The story of a chain's first frame: its text, runs, paragraphs and kerning.
void readOwnStory(ReaderContext& ctx, text::Story& story, const ReaderContext::OwnStory& s,
                  pugi::xml_node n) {
  story.insert(0, s.text);
  if (!s.runs.empty() && !story.setCharRuns(s.runs))
    ctx.warn(n, "text runs do not match the text; plain text kept");
  if (!s.paras.empty() && !story.setParagraphFeatures(s.paras))
    ctx.warn(n, "paragraph features do not match the text; left as they are");
  for (const auto& [pos, value] : s.kerning) story.setKerning(pos, value);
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
    c.drawn = c.drawn || f->drawn;
    c.known = c.known && f->lines;
    if (!c.known) break;
    for (const auto& [start, end] : *f->lines) {
      c.known = start >= at && end >= start && end <= story.size();
      if (!c.known) break;
      c.written.push_back({static_cast<int32_t>(start), static_cast<int32_t>(end)});
      at = c.written.back().second;
    }
    for (std::u16string& l : shownLines(f->node)) c.shown.push_back(std::move(l));
  }
  return c;
}

// The group of glyphs drawn beside a frame's element, or none.
pugi::xml_node drawnGlyphs(pugi::xml_node frame) {
  pugi::xml_node g = frame.next_sibling();
  while (g && g.type() != pugi::node_element) g = g.next_sibling();
  return g && g.attribute("varda:drawn") ? g : pugi::xml_node();
}

// The story characters [start, end) a drawn glyph names (varda:chars "POS
// LEN"), when they are characters of the story.
std::optional<std::pair<int32_t, int32_t>> glyphChars(pugi::xml_node glyph, size_t storySize) {
  const char* s = glyph.attribute("varda:chars").value();
  char* end = nullptr;
  errno = 0;
  const long long pos = std::strtoll(s, &end, 10);
  if (end == s || errno != 0) return std::nullopt;
  const char* rest = end;
  const long long len = std::strtoll(rest, &end, 10);
  if (end == rest || errno != 0 || *end != '\0') return std::nullopt;
  if (pos < 0 || len <= 0 || static_cast<unsigned long long>(pos) > storySize ||
      static_cast<unsigned long long>(len) > storySize - static_cast<size_t>(pos))
    return std::nullopt;
  return std::make_pair(static_cast<int32_t>(pos), static_cast<int32_t>(pos + len));
}

// Glyphs drawn beside their frames (text on a path, scales that differ) are
// texts of their own, each naming the story characters it shows: a glyph
// whose text was changed elsewhere replaces those characters. A glyph that
// was deleted is not taken as deleted text: the group is only a drawing.
void takeDrawnText(text::Story& story, const std::vector<PendingFrame*>& frames) {
  struct Edit {
    int32_t start, end;
    std::u16string text;
  };
  std::vector<Edit> edits;
  for (const auto* f : frames) {
    if (!f->drawn) continue;
    for (pugi::xml_node glyph : drawnGlyphs(f->node).children()) {
      if (glyph.type() != pugi::node_element || localName(glyph) != "text") continue;
      const auto chars = glyphChars(glyph, story.text().size());
      if (!chars) continue;
      std::u16string now;
      for (pugi::xml_node c : glyph.children()) appendShown(c, now, 1);
      const auto [start, end] = *chars;
      const std::u16string_view was =
          std::u16string_view(story.text())
              .substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
      // A blank glyph an editor left empty is no edit.
      const bool blank = was.find_first_not_of(u" \t\u00A0\u3000") == std::u16string_view::npos;
      if (now != was && !(blank && now.empty())) edits.push_back({start, end, std::move(now)});
    }
  }
  // From the end, so that the positions still to be changed stay right; a
  // glyph naming characters another one names too is left alone.
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.start > b.start; });
  int32_t before = static_cast<int32_t>(story.text().size());
  for (const Edit& e : edits) {
    if (e.end > before) continue;
    story.replace(e.start, e.end, e.text);
    before = e.start;
  }
}

// The text shown may have been edited elsewhere: takes the chain's shown
// lines into the story where they differ from what was written.
void takeEditedText(text::Story& story, const std::vector<PendingFrame*>& frames) {
  ChainLines c = chainLines(frames, story);
  if (c.drawn) {
    takeDrawnText(story, frames);
  } else if (c.known) {
    takeShownText(story, c.written, c.shown);
  } else if (frames.size() == 1) {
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
      const auto& s = frames.front()->story;
      text::Story* story = store.story(store.storyOf(id));
      if (story && s) {
        readOwnStory(ctx, *story, *s, p->node);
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
  // Damaged or edited by hand, it is set aside as a whole: what the file
  // draws is the text then.
  auto unreadable = [&](const std::string& why) {
    ctx.warnAt(n, "varda:text is not readable (" + why + "); the text is read as it is drawn");
    return false;
  };
  json j = json::parse(own, nullptr, false);
  if (j.is_discarded()) return unreadable("not JSON");
  if (!j.is_object()) return unreadable("not an object");
  JsonReader r;
  OwnJson o = ownJson(r, j);
  if (!r.ok()) return unreadable(r.fault());
  text::TextFrame f;
  if (!ownFrame(ctx, n, o, ctm, &f)) return unreadable("moved out of range");
  ArtObject* a = ctx.doc->newArt(ArtKind::kTextFrame);
  addTextArt(ctx, n, a, style, parent);
  ctx.pending.push_back(
      {a, n, o.chain, o.index, std::move(f), std::move(o.story), std::move(o.lines), o.drawn});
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

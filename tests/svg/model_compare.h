// Compares two documents the way a user would: same layers, same art with the
// same tags, styles, text and features; coordinates within a rounding step.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "host/document/document.h"

namespace host::testing {

// Walks two documents in step, from layers down through the art trees to the text of each text
// frame, and keeps the first difference as text. The output stream doubles as the failure flag:
// once it holds something, fail() writes no more and the main loops stop. It holds references, so
// both documents must outlive the call to diff.
class ModelCompare {
 public:
  // Empty when the documents are the same, else the first difference.
  static std::string diff(const Document& a, const Document& b) {
    ModelCompare c(a, b);
    c.documents();
    return c.out_.str();
  }

 private:
  ModelCompare(const Document& a, const Document& b) : a_(a), b_(b) {}
  const Document& a_;
  const Document& b_;
  std::ostringstream out_;
  // tellp() is 0 until the first message is written.
  bool failed() { return out_.tellp() > 0; }
  // Later messages are dropped, so a check may carry on after a mismatch. Checks return early
  // where going on would index or dereference something that is not there.
  void fail(const std::string& where, const std::string& what) {
    if (!failed()) out_ << where << ": " << what;
  }
  static bool near(double x, double y) {
    // The tolerance is 0.002 for values up to 1 and grows with x above that: at 200 a difference
    // of 0.4 still passes. A NaN on either side compares as different.
    return std::fabs(x - y) <= 2e-3 * std::max(1.0, std::fabs(x));
  }
  static bool near(Point p, Point q) { return near(p.x, q.x) && near(p.y, q.y); }

  void documents() {
    if (!near(a_.width, b_.width) || !near(a_.height, b_.height)) fail("page", "size");
    // Returns at once because the loop below indexes both layer lists by the first one's size.
    if (a_.layers().size() != b_.layers().size()) return fail("document", "layer count");
    if (a_.customColors().size() != b_.customColors().size()) fail("document", "swatches");
    for (size_t i = 0; i < a_.layers().size() && !failed(); ++i) {
      const LayerObject& la = *a_.layers()[i];
      const LayerObject& lb = *b_.layers()[i];
      std::string w = "layer " + std::to_string(i);
      if (la.name != lb.name) fail(w, "name " + la.name + " / " + lb.name);
      if (la.visible != lb.visible || la.editable != lb.editable) fail(w, "visible/editable");
      if (!(la.kept == lb.kept)) fail(w, "kept attributes");
      children(la.group, lb.group, w);
    }
  }

  void children(const ArtObject* a, const ArtObject* b, const std::string& where) {
    const ArtObject* ca = a->first;
    const ArtObject* cb = b->first;
    // Runs while either list has a node, so a shorter list is caught at its first missing child:
    // with 2 children against 3, the mismatch is found at i = 2. Both pointers are non-null
    // whenever the step to next is taken.
    for (int i = 0; (ca || cb) && !failed(); ++i, ca = ca->next, cb = cb->next) {
      std::string w = where + "/" + std::to_string(i);
      if (!ca || !cb) return fail(w, "child count");
      // The location grows with the depth, as in "layer 0/2(id)", and starts the message.
      art(ca, cb, w + "(" + ca->id + ")");
    }
  }

  void art(const ArtObject* a, const ArtObject* b, const std::string& w) {
    if (a->kind != b->kind) return fail(w, "kind");
    if (a->attrs != b->attrs) fail(w, "attributes");
    if (a->name != b->name) fail(w, "name");
    if (a->id != b->id) fail(w, "id");
    if (!(a->tags == b->tags)) fail(w, "tags");
    if (!(a->blend == b->blend)) fail(w, "blend");
    if (!(a->kept == b->kept)) fail(w, "kept: " + a->kept.style + " / " + b->kept.style);
    if (a->foreign != b->foreign) fail(w, "foreign: " + a->foreign + " / " + b->foreign);
    if (a->segments.size() != b->segments.size() || a->closed != b->closed) fail(w, "segments");
    // A size mismatch has already set the failure flag, so the loop does not run and b's segments
    // are not read past their end.
    for (size_t i = 0; i < a->segments.size() && !failed(); ++i) {
      const Segment& s = a->segments[i];
      const Segment& t = b->segments[i];
      if (!near(s.p, t.p) || !near(s.in, t.in) || !near(s.out, t.out))
        fail(w, "segment " + std::to_string(i));
    }
    // The style is compared as a whole with an exact ==. These copies let lengths that are merely
    // near take b's value first, so a stroke width of 1.0 against 1.001 does not count as a
    // difference.
    PathStyle sa = a->style, sb = b->style;
    if (!near(sa.strokeWidth, sb.strokeWidth)) fail(w, "stroke width");
    sa.strokeWidth = sb.strokeWidth;
    // Stops at the shorter dash list; a difference in length is left for the == below to find.
    for (size_t i = 0; i < sa.dash.size() && i < sb.dash.size(); ++i)
      if (near(sa.dash[i], sb.dash[i])) sa.dash[i] = sb.dash[i];
    if (near(sa.dashOffset, sb.dashOffset)) sa.dashOffset = sb.dashOffset;
    // The message sets a's and b's flags side by side and marks the colours "=" or "!": "fill 10!"
    // means that a is filled, b is not, and the colours differ.
    if (!(sa == sb))
      fail(w, "path style (fill " + std::to_string(sa.fill) + std::to_string(sb.fill) +
                  (sa.fillColor == sb.fillColor ? "=" : "!") + ", stroke " +
                  std::to_string(sa.stroke) + std::to_string(sb.stroke) +
                  (sa.strokeColor == sb.strokeColor ? "=" : "!") + ")");
    const PlacedFile& pa = a->placed;
    const PlacedFile& pb = b->placed;
    if (pa.file != pb.file || !near(pa.width, pb.width) || !near(pa.height, pb.height) ||
        !near(pa.matrix.a, pb.matrix.a) || !near(pa.matrix.d, pb.matrix.d) ||
        !near(pa.matrix.b, pb.matrix.b) || !near(pa.matrix.c, pb.matrix.c) ||
        !near(pa.matrix.tx, pb.matrix.tx) || !near(pa.matrix.ty, pb.matrix.ty))
      fail(w, "placed " + pa.file + " / " + pb.file);
    if (a->kind == ArtKind::kTextFrame) text(a, b, w);
    // Recurses into the children; for art without any on either side the loop ends at once.
    children(a, b, w);
  }

  void text(const ArtObject* a, const ArtObject* b, const std::string& w) {
    // A frame is looked up in the store of its own document, so the two textFrame values need not
    // be equal.
    auto& sa = *a_.textStore();
    auto& sb = *b_.textStore();
    const text::TextFrame* fa = sa.frame(a->textFrame);
    const text::TextFrame* fb = sb.frame(b->textFrame);
    if (!fa || !fb) return fail(w, "text frame missing");
    if (fa->kind != fb->kind || fa->orientation != fb->orientation) fail(w, "frame kind");
    if (!near(fa->anchor.h, fb->anchor.h) || !near(fa->anchor.v, fb->anchor.v)) fail(w, "anchor");
    // Returns early so that indexing b's path by a's size below stays in range.
    if (fa->path.size() != fb->path.size()) return fail(w, "frame path");
    for (size_t i = 0; i < fa->path.size(); ++i)
      if (!near(fa->path[i].h, fb->path[i].h) || !near(fa->path[i].v, fb->path[i].v))
        fail(w, "frame path point");
    if (sa.frameIndex(a->textFrame) != sb.frameIndex(b->textFrame)) fail(w, "chain index");
    const text::Story* ta = sa.story(sa.storyOf(a->textFrame));
    const text::Story* tb = sb.story(sb.storyOf(b->textFrame));
    if (!ta || !tb) return fail(w, "story missing");
    if (ta->text() != tb->text()) fail(w, "story text");
    if (!(ta->charRuns() == tb->charRuns())) fail(w, "character features");
    if (!(ta->paragraphFeatures() == tb->paragraphFeatures())) fail(w, "paragraph features");
  }
};

}  // namespace host::testing

/*
 * Keeps the document's layers, its art tree and its named colours, patterns and gradients. A layer
 * has a root group, and art hangs below it in doubly linked child lists that run from top to
 * bottom. New art starts detached and enters the tree through place, which makes its checks before
 * changing a link. Killed art is marked dead but stays in the arena, so an old handle can still be
 * tested. Text lives in a separate store and is reached by frame id, so bounds, transforms, copies
 * and removal of text art go through that store.
 */
#include "host/document/document.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace host {

const Tag* findTagIn(const std::list<Tag>& tags, std::string_view name) {
  for (const Tag& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace host

const host::Tag* ArtObject::findTag(std::string_view tagName) const {
  return host::findTagIn(tags, tagName);
}

namespace host {

namespace {
// Atomic, so documents made on different threads still get different serials. The first document
// gets 1.
std::atomic<uint64_t> lastSerial{0};
}  // namespace

Document::Document() : text_(std::make_shared<text::TextStore>()), serial_(++lastSerial) {
  text_->onSelect = [this](const text::TextSelection& sel) { textSelection = sel; };
}

// The art takes over the frame, as kill removes the frame from the store along with it. The art is
// returned detached and still has to be placed.
ArtObject* Document::newTextArt(text::FrameId frame) {
  ArtObject* a = newArt(ArtKind::kTextFrame);
  a->textFrame = frame;
  return a;
}

namespace {
// Bounds of what the layout placed, for point text and text on a path.
Rect layoutBounds(text::TextStore& store, text::FrameId id) {
  BoundsBuilder b;
  const text::FrameLayout* lay = store.layout(id);
  const text::TextFrame* f = store.frame(id);
  bool vertical = f && f->orientation == text::Orientation::kVertical;
  if (lay)
    for (const text::TextLine& l : lay->lines) {
      if (vertical) {
        // A vertical line is a column centred on its origin that runs downwards. Descent is
        // negative below the baseline: ascent 8 and descent -2 give a half width of 5.
        double half = (l.ascent - l.descent) / 2;
        b.add(Point{l.origin.h - half, l.origin.v});
        b.add(Point{l.origin.h + half, l.origin.v - l.length});
      } else {
        b.add(Point{l.origin.h, l.origin.v + l.ascent});
        b.add(Point{l.origin.h + l.length, l.origin.v + l.descent});
      }
    }
  // With no lines laid out, the bounds shrink to the anchor point and do not fall back to a
  // rectangle at the origin.
  if (b.empty() && f) b.add(Point{f->anchor.h, f->anchor.v});
  return b.rect();
}
}  // namespace
Document::~Document() {
  // The callback holds a plain pointer to this document, and the store is shared and may outlive
  // it. Clearing the callback keeps the store from writing into a destroyed document.
  text_->onSelect = nullptr;
}

LayerObject* Document::addLayer(std::string layerName, size_t position) {
  auto layer = std::make_unique<LayerObject>();
  layer->name = std::move(layerName);
  ArtObject* group = newArt(ArtKind::kGroup);
  // This link marks the group as a layer's root. place, dispose and duplicate refuse art that has
  // it, and layerOf finds the layer through it.
  group->layerOf = layer.get();
  layer->group = group;
  LayerObject* raw = layer.get();
  // A position past the end is cut to the layer count, which appends the layer.
  position = std::min(position, layers_.size());
  layers_.insert(layers_.begin() + static_cast<std::ptrdiff_t>(position), std::move(layer));
  if (!current_) current_ = raw;
  touch();
  return raw;
}

// Compares addresses without reading through the pointer, so it can be asked about a layer that no
// longer exists.
bool Document::ownsLayer(const LayerObject* layer) const {
  for (const auto& l : layers_)
    if (l.get() == layer) return true;
  return false;
}

bool Document::removeLayer(LayerObject* layer) {
  auto it =
      std::find_if(layers_.begin(), layers_.end(), [&](const auto& l) { return l.get() == layer; });
  if (it == layers_.end()) return false;
  kill(layer->group);
  // Keeps the layer alive until the function returns, after it has left the list. Its group stays
  // in the arena, marked dead.
  std::unique_ptr<LayerObject> gone = std::move(*it);
  layers_.erase(it);
  if (current_ == layer) current_ = layers_.empty() ? nullptr : layers_.front().get();
  touch();
  return true;
}

// The address of the new element is kept in allArt_, in tree links and in handles, so the arena
// must not move its elements when it grows.
ArtObject* Document::newArt(ArtKind kind) {
  ArtObject& a = arena_.emplace_back();
  a.kind = kind;
  a.doc = this;
  allArt_.insert(&a);
  return &a;
}

// Inserts art in front of before, or at the end of the list when before is null. The art must be
// detached first, since its old neighbours are not updated, and before must be a child of the same
// group.
void linkChild(ArtObject* group, ArtObject* art, ArtObject* before) {
  art->parent = group;
  art->next = before;
  art->prev = before ? before->prev : group->last;
  if (art->prev)
    art->prev->next = art;
  else
    group->first = art;
  if (before)
    before->prev = art;
  else
    group->last = art;
}

// Does nothing for art without a parent, such as new art or a layer's group. The art's own
// children stay attached.
void Document::unlink(ArtObject* art) {
  ArtObject* p = art->parent;
  if (!p) return;
  if (art->prev)
    art->prev->next = art->next;
  else
    p->first = art->next;
  if (art->next)
    art->next->prev = art->prev;
  else
    p->last = art->prev;
  art->parent = art->prev = art->next = nullptr;
}

// Climbs to the root and takes the layer from there, so detached art gives null.
LayerObject* Document::layerOf(const ArtObject* art) const {
  while (art && art->parent) art = art->parent;
  return art ? art->layerOf : nullptr;
}

bool Document::editable(const ArtObject* art) const {
  const LayerObject* l = layerOf(art);
  // Art outside a layer counts as editable, since there is no layer to lock it.
  return !l || l->editable;
}

// The checks come before the first change, so a refused move leaves the art where it was. A
// layer's group is refused because it is a root and has no place in a child list.
EditResult Document::place(ArtObject* art, PaintOrder order, ArtObject* prep) {
  if (!owns(art) || art->layerOf) return EditResult::kBadArt;
  ArtObject* group = nullptr;
  ArtObject* before = nullptr;
  switch (order) {
    case PaintOrder::kAbove:
    case PaintOrder::kBelow:
      if (!owns(prep) || !prep->parent || prep == art) return EditResult::kBadPlace;
      group = prep->parent;
      // The child list runs from top to bottom, so going above prep means standing in front of it
      // in the list.
      before = order == PaintOrder::kAbove ? prep : prep->next;
      break;
    case PaintOrder::kInsideOnTop:
    case PaintOrder::kInsideOnBottom:
      if (!owns(prep) || (prep->kind != ArtKind::kGroup && prep->kind != ArtKind::kCompoundPath))
        return EditResult::kBadPlace;
      group = prep;
      before = order == PaintOrder::kInsideOnTop ? prep->first : nullptr;
      break;
    case PaintOrder::kDefault:
    case PaintOrder::kAboveAll:
    case PaintOrder::kBelowAll:
      // These orders ignore prep and use the current layer; kDefault has the same effect as
      // kAboveAll.
      if (!current_) return EditResult::kBadPlace;
      group = current_->group;
      before = order == PaintOrder::kBelowAll ? nullptr : group->first;
      break;
    default:
      return EditResult::kBadPlace;
  }
  // Art cannot go inside itself.
  for (const ArtObject* g = group; g; g = g->parent)
    if (g == art) return EditResult::kBadPlace;
  // A move changes both the layer it leaves and the one it enters, so both must be editable.
  // Detached art leaves no layer.
  if (!editable(group) || (art->parent && !editable(art))) return EditResult::kLocked;
  // The target may be the art's own spot. With children A and B, putting B below A makes before
  // equal to B itself, and without this step linkChild would link B to itself. Its next sibling,
  // here null, marks the same spot.
  if (before == art) before = art->next;
  unlink(art);
  linkChild(group, art, before);
  touch();
  return EditResult::kOk;
}

// Marks the whole subtree dead and releases what it holds, but does not free the objects or take
// art out of its parent's list; callers that need that unlink it first.
void Document::kill(ArtObject* art) {
  for (ArtObject* c = art->first; c;) {
    ArtObject* n = c->next;
    kill(c);
    c = n;
  }
  art->alive = false;
  art->first = art->last = nullptr;
  if (art->textFrame) {
    text_->removeFrame(art->textFrame);
    // The selection must not go on naming a frame that has been removed.
    if (textSelection.frame == art->textFrame) textSelection = {};
    art->textFrame = 0;
  }
  art->tags.clear();
  art->segments.clear();
}

EditResult Document::dispose(ArtObject* art) {
  if (!owns(art) || art->layerOf) return EditResult::kBadArt;
  // The lock is found through the parent links, so this test has to come before unlink.
  if (!editable(art)) return EditResult::kLocked;
  unlink(art);
  kill(art);
  touch();
  return EditResult::kOk;
}

ArtObject* Document::copyTree(const ArtObject* src) {
  ArtObject* a = newArt(src->kind);
  a->attrs = src->attrs;
  a->name = src->name;
  a->id.clear();  // ids must stay unique; the writer makes new ones
  a->tags = src->tags;
  a->blend = src->blend;
  a->segments = src->segments;
  a->closed = src->closed;
  a->style = src->style;
  a->placed = src->placed;
  a->foreign = src->foreign;
  a->kept = src->kept;
  // The copy needs a frame of its own: with a shared one, killing either art would take the text
  // from the other.
  if (src->textFrame) a->textFrame = text_->duplicateFrame(src->textFrame);
  for (const ArtObject* c = src->first; c; c = c->next) linkChild(a, copyTree(c), nullptr);
  return a;
}

EditResult Document::duplicate(ArtObject* art, PaintOrder order, ArtObject* prep,
                               ArtObject** copy) {
  if (!owns(art) || art->layerOf) return EditResult::kBadArt;
  ArtObject* c = copyTree(art);
  // The copy is detached, so place tests the lock of the destination and not that of the source.
  // Art on a locked layer can thus be duplicated into an editable one.
  EditResult r = place(c, order, prep);
  if (r != EditResult::kOk) {
    // Killing the refused copy also removes the text frames that copyTree made for it.
    kill(c);
    return r;
  }
  if (copy) *copy = c;
  return EditResult::kOk;
}

Rect Document::bounds(const ArtObject* art) const {
  BoundsBuilder b;
  switch (art->kind) {
    case ArtKind::kGroup:
    case ArtKind::kCompoundPath:
      for (const ArtObject* c = art->first; c; c = c->next) {
        if (c->kind == ArtKind::kForeign) continue;
        // An empty group has a zero rectangle, which would stretch the result to the origin: a
        // path from 100 to 200 would measure 0 to 200.
        if (c->kind == ArtKind::kGroup && !c->first) continue;
        b.add(bounds(c));
      }
      break;
    case ArtKind::kPath: {
      const auto& s = art->segments;
      for (size_t i = 0; i < s.size(); ++i) {
        b.add(s[i].p);
        size_t j = i + 1;
        if (j == s.size()) {
          // An open path ends at its last point; a closed one has one more curve, back to the
          // first.
          if (!art->closed) break;
          j = 0;
        }
        b.addCubic(s[i].p, s[i].out, s[j].in, s[j].p);
      }
      break;
    }
    case ArtKind::kPlaced:
      return transformRect(art->placed.matrix, {0, art->placed.height, art->placed.width, 0});
    case ArtKind::kTextFrame: {
      const text::TextFrame* f = text_->frame(art->textFrame);
      if (!f) break;
      if (f->kind == text::FrameKind::kArea) {
        // Area text is measured by the points of its frame's path, however much or little text it
        // holds.
        for (const AIRealPoint& p : f->path) b.add(Point{p.h, p.v});
      } else {
        b.add(layoutBounds(*text_, art->textFrame));
      }
      // Laid out in the frame's own coordinates.
      const auto& m = f->matrix;
      return f->turned() ? transformRect({m[0], m[1], m[2], m[3], m[4], m[5]}, b.rect()) : b.rect();
    }
    case ArtKind::kForeign:
      break;
  }
  return b.rect();
}

void Document::transform(ArtObject* art, const Matrix& m, double lineScale, uint32_t flags) {
  // The two bits act separately: 1 moves the geometry and 16 scales the strokes, so a call may do
  // either, both or neither.
  const bool objects = flags & 1u;
  const bool scaleLines = flags & 16u;
  switch (art->kind) {
    case ArtKind::kGroup:
    case ArtKind::kCompoundPath:
      for (ArtObject* c = art->first; c; c = c->next) transform(c, m, lineScale, flags);
      break;
    case ArtKind::kPath:
      if (objects)
        for (Segment& s : art->segments) {
          s.p = m.apply(s.p);
          s.in = m.apply(s.in);
          s.out = m.apply(s.out);
        }
      // A scale that is negative, infinite or not a number leaves the stroke as it was. A scale of
      // 2 turns width 1 and dash 3 into 2 and 6.
      if (scaleLines && std::isfinite(lineScale) && lineScale >= 0) {
        art->style.strokeWidth *= lineScale;
        for (double& d : art->style.dash) d *= lineScale;
        art->style.dashOffset *= lineScale;
      }
      break;
    case ArtKind::kPlaced:
      if (objects) art->placed.matrix = m.after(art->placed.matrix);
      break;
    case ArtKind::kTextFrame:
      if (const text::TextFrame* f = text_->frame(art->textFrame); f && objects) {
        text::TextFrame moved = *f;
        // A turn or slant goes into the frame's matrix: the text stays laid
        // out upright in its own coordinates.
        if (f->turned() || m.b != 0 || m.c != 0) {
          const auto& o = f->matrix;
          Matrix t = m.after({o[0], o[1], o[2], o[3], o[4], o[5]});
          moved.matrix = {t.a, t.b, t.c, t.d, t.tx, t.ty};
          text_->setFrame(art->textFrame, moved);
          break;
        }
        auto apply = [&](AIRealPoint& p) {
          Point q = m.apply({p.h, p.v});
          p = {static_cast<float>(q.x), static_cast<float>(q.y)};
        };
        apply(moved.anchor);
        for (AIRealPoint& p : moved.path) apply(p);
        text_->setFrame(art->textFrame, moved);
      }
      break;
    case ArtKind::kForeign:
      break;
  }
  touch();
}

// Sets or clears the flag on the art and everything below it; its parents keep theirs.
void Document::setSelected(ArtObject* art, bool selected) {
  if (selected)
    art->attrs |= kAttrSelected;
  else
    art->attrs &= ~static_cast<uint32_t>(kAttrSelected);
  for (ArtObject* c = art->first; c; c = c->next) setSelected(c, selected);
}

CustomColorObject* Document::findCustomColor(std::string_view colorName) const {
  for (const auto& c : customColors_)
    if (c->name == colorName) return c.get();
  return nullptr;
}

CustomColorObject* Document::addCustomColor(CustomColorObject color) {
  // Overwriting in place keeps the object's address, so pointers handed out in an AIColor still
  // refer to this colour.
  if (CustomColorObject* c = findCustomColor(color.name)) {
    *c = std::move(color);
    return c;
  }
  customColors_.push_back(std::make_unique<CustomColorObject>(std::move(color)));
  return customColors_.back().get();
}

// Finds or creates, so asking twice for one name gives the same object. The list holds pointers to
// the objects, so their addresses stay the same as it grows.
PatternObject* Document::pattern(std::string_view patternName) {
  for (const auto& p : patterns_)
    if (p->name == patternName) return p.get();
  patterns_.push_back(std::make_unique<PatternObject>(PatternObject{std::string(patternName)}));
  return patterns_.back().get();
}

GradientObject* Document::gradient(std::string_view gradientName) {
  for (const auto& g : gradients_)
    if (g->name == gradientName) return g.get();
  gradients_.push_back(std::make_unique<GradientObject>(GradientObject{std::string(gradientName)}));
  return gradients_.back().get();
}

namespace {
// Parents are visited before their children. The next link is read after the visit, so the visitor
// must not unlink the art it is given.
void walk(ArtObject* a, const std::function<void(ArtObject*)>& visit) {
  visit(a);
  for (ArtObject* c = a->first; c; c = c->next) walk(c, visit);
}
}  // namespace

// Starts at the children of the layers' groups, so the groups themselves and detached art are not
// visited.
void Document::forEachArt(const std::function<void(ArtObject*)>& visit) const {
  for (const auto& l : layers_)
    for (ArtObject* c = l->group->first; c; c = c->next) walk(c, visit);
}

void Document::requestRedraw() {
  ++redraws_;
  for (auto& f : redrawListeners_) f();
}

}  // namespace host

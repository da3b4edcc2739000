#include "host/svg/undo.h"

#include <deque>
#include <string>

#include "host/svg/svg.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_undo.h"

namespace host::svg {

namespace {

struct Point {
  uint64_t doc;  // the serial of the document it was taken of
  std::string path;
  std::string svg;
  std::string undoText, redoText;
};

struct History {
  DocumentStore* store = nullptr;
  std::deque<Point> undo, redo;
  bool silent = false;
};

History& history() {
  static History h;
  return h;
}

Point snapshot(const Document& d) {
  WriteOptions opt;
  return {d.serial(), d.path, writeSvg(d, opt), {}, {}};
}

// Reads a point back in place of the current document.
bool restore(const Point& p) {
  History& h = history();
  Document* cur = h.store ? h.store->current() : nullptr;
  if (!cur) return false;
  ReadResult r = readSvg(p.svg, p.path);
  if (!r.doc) return false;
  r.doc->path = p.path;
  r.doc->setModified(true);
  return h.store->replace(cur, std::move(r.doc)) != nullptr;
}

ASErr SetUndoText(const char* undoText, const char* redoText) {
  History& h = history();
  if (h.undo.empty()) return kNoErr;
  h.undo.back().undoText = undoText ? undoText : "";
  h.undo.back().redoText = redoText ? redoText : "";
  return kNoErr;
}

// Undo and redo alike: puts the document back to the last point of `from`
// and keeps where it stood as the last point of `to`. The document is a new
// one then, and the points taken of the old one, in either list, are points
// of the new one.
ASErr step(std::deque<Point>& from, std::deque<Point>& to) {
  History& h = history();
  Document* cur = h.store ? h.store->current() : nullptr;
  if (!cur) return kNoDocumentErr;
  if (from.empty() || from.back().doc != cur->serial()) return kSPBadParameterError;
  const uint64_t was = cur->serial();
  Point now = snapshot(*cur);
  if (!restore(from.back())) return kSPBadParameterError;
  from.pop_back();
  const uint64_t fresh = h.store->current()->serial();
  for (std::deque<Point>* points : {&h.undo, &h.redo})
    for (Point& q : *points)
      if (q.doc == was) q.doc = fresh;
  now.doc = fresh;
  to.push_back(std::move(now));
  return kNoErr;
}

ASErr UndoChanges() {
  return step(history().undo, history().redo);
}

ASErr RedoChanges() {
  return step(history().redo, history().undo);
}

ASErr SetSilent(ASBoolean silent) {
  history().silent = silent != 0;
  return kNoErr;
}

const AIUndoSuite kUndo = {.SetUndoText = SetUndoText,
                           .UndoChanges = UndoChanges,
                           .RedoChanges = RedoChanges,
                           .SetSilent = SetSilent};

}  // namespace

void markUndoPoint(DocumentStore& store) {
  History& h = history();
  h.store = &store;
  Document* cur = store.current();
  if (!cur) return;
  if (h.silent) {
    // Silent changes join the point before.
    h.silent = false;
    if (!h.undo.empty() && h.undo.back().doc == cur->serial()) return;
  }
  h.undo.push_back(snapshot(*cur));
  h.redo.clear();
  while (h.undo.size() > kUndoDepth) h.undo.pop_front();
}

std::vector<SuiteEntry> undoSuites(DocumentStore& store) {
  history().store = &store;
  return {{kAIUndoSuite, kAIUndoSuiteVersion, &kUndo}};
}

}  // namespace host::svg

#include "order_pages.h"

#include <algorithm>
#include <memory>

#include "template_scan.h"

namespace varda_cli {

namespace {

// The flyout entry in the plug-in's language.
std::string byOrderText(bool english) {
  return english ? "Auto-pagination ( by order )" : "自動組版（順番）";
}

// The plug-in composes nothing by order into a template of one unit; a
// person then drops each record on it, as this does.
bool dropOnTheUnit(MergeRun& run, MergePalette& palette, int position, Failure* failure) {
  const std::vector<ArtObject*> units = unitsOf(*run.session().current());
  if (units.empty()) {
    *failure = {"the template has no unit to compose into", kFailed};
    return false;
  }
  const host::Rect b = run.session().current()->bounds(units.front());
  if (!palette.drop(position - 1, (b.left + b.right) / 2, (b.top + b.bottom) / 2)) {
    *failure = {"record " + std::to_string(position) + " could not be dragged onto the unit",
                kFailed};
    return false;
  }
  return true;
}

}  // namespace

bool composeByOrder(MergeRun& run, MergePalette& palette, const OrderPages& p, const PageDone& done,
                    Failure* failure) {
  // Every page is a fresh copy of the template, made in memory from the one
  // read at the start rather than read from the file again.
  const host::Document* opened = run.session().current();
  if (opened == nullptr) {
    *failure = {"template " + p.templatePath + ": no document is open", kFailed};
    return false;
  }
  const std::unique_ptr<host::Document> pristine = opened->copy();
  for (int at = p.first; at <= p.last; at += p.units) {
    if (at != p.first) {
      run.session().documents().close(run.session().current());
      run.session().documents().adopt(pristine->copy());
    }
    if (p.units == 1) {
      if (!dropOnTheUnit(run, palette, at, failure)) return false;
      run.reportDialogs();
      if (!done(*run.session().current(), at, at, at, failure)) return false;
      continue;
    }
    palette.select(at - 1);
    if (!palette.choose(byOrderText(p.english))) {
      *failure = {"the palette's flyout has no enabled entry \"" + byOrderText(p.english) + "\"",
                  kFailed};
      return false;
    }
    run.reportDialogs();
    if (!done(*run.session().current(), (at - 1) / p.units + 1, at,
              std::min(at + p.units - 1, p.last), failure))
      return false;
  }
  return true;
}

}  // namespace varda_cli

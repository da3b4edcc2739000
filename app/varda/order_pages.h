// Pagination by order as a person runs it from the palette: the template
// composed for the records from `first` to `last`, a fresh copy of it for each
// page, each page starting at the entry selected for it (the plug-in must run
// with "start at the selected entry"). A template of one unit gets each
// record dropped on it, a copy a record. Shared by `paginate` and `check`.
#pragma once

#include <functional>
#include <string>

#include "host/document/document.h"
#include "merge_palette.h"
#include "merge_run.h"

namespace varda_cli {

struct OrderPages {
  std::string templatePath;
  int first = 1;  // positions in the list, from 1, both ends included
  int last = 1;
  int units = 2;  // records a copy of the template takes, 1 or more
  bool english = true;
};

// Called after each page is composed: the document, the page's number (from
// 1, counted from the list's start) and the positions it took. False stops the
// run with *failure.
using PageDone =
    std::function<bool(host::Document& doc, int page, int from, int through, Failure* failure)>;

bool composeByOrder(MergeRun& run, MergePalette& palette, const OrderPages& p, const PageDone& done,
                    Failure* failure);

}  // namespace varda_cli

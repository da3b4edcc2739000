#include "print_marks.h"

#include <algorithm>

#include "host/document/document.h"
#include "pdf_syntax.h"

namespace host::pdf {

std::string cropMarks(double w, double h, double bleed, ResourceBook& book, PageResources& page) {
  // Marks start past the bleed (at least 3 mm off the trim) so that no
  // mark shows on a trimmed sheet.
  const double gap = std::max(bleed, 3 * 72 / 25.4), len = 5 * 72 / 25.4;
  CustomColorObject all;
  all.name = "All";
  all.c = all.m = all.y = all.k = 1;
  std::string s = "q /" + book.separation(all, page) + " CS 1 SCN 0.25 w 0 J\n";
  auto line = [&](double x0, double y0, double x1, double y1) {
    s += number(x0) + " " + number(y0) + " m " + number(x1) + " " + number(y1) + " l S\n";
  };
  for (double x : {0.0, w})
    for (double y : {0.0, h}) {
      double out = x == 0 ? -1 : 1, up = y == 0 ? -1 : 1;
      line(x + out * gap, y, x + out * (gap + len), y);  // along the horizontal trim line
      line(x, y + up * gap, x, y + up * (gap + len));
    }
  return s + "Q\n";
}

}  // namespace host::pdf

/*
 * Converts between artwork coordinates, where y grows upwards, and window pixels, where it grows
 * downwards, and toggles the frames of the view's overlay.
 */
#include "host/document/view.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// Clamping comes before the cast because converting an out-of-range double to int32_t is
// undefined.
int32_t toPixel(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(std::round(v), -2147483648.0, 2147483647.0);
  return static_cast<int32_t>(v);
}
}  // namespace

// With center.x 100, zoom 2 and a window 800 wide, x = 150 lands on pixel 500.
PixelPoint DocumentView::artworkToWindow(Point p) const {
  return {toPixel((p.x - center.x) * zoom + windowWidth / 2.0),
          toPixel((center.y - p.y) * zoom + windowHeight / 2.0)};
}

Point DocumentView::windowToArtwork(PixelPoint p) const {
  return {center.x + (p.h - windowWidth / 2.0) / zoom,
          center.y - (p.v - windowHeight / 2.0) / zoom};
}

Rect DocumentView::visibleArtwork() const {
  Point tl = windowToArtwork({0, 0});
  Point br = windowToArtwork({windowWidth, windowHeight});
  return {tl.x, tl.y, br.x, br.y};
}

void DocumentView::invertFrame(const PixelRect& rect, int32_t pen) {
  OverlayFrame f{rect, pen};
  auto it = std::find(overlay_.begin(), overlay_.end(), f);
  if (it != overlay_.end())
    overlay_.erase(it);
  else
    overlay_.push_back(f);
}

}  // namespace host

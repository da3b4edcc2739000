// The one view of a document: which part of the artwork its window shows,
// where the window is on the screen, and the exclusive-or overlay that a drag
// draws its outline into.
#pragma once

#include <cstdint>
#include <vector>

#include "host/document/geometry.h"

namespace host {

struct PixelPoint {
  int32_t h = 0, v = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Window pixels, y down.
struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct OverlayFrame {
  PixelRect rect;
  int32_t pen = 1;
  friend bool operator==(const OverlayFrame&, const OverlayFrame&) = default;
};

class DocumentView {
 public:
  // Window size in pixels and its top left corner on the screen.
  int32_t windowWidth = 800, windowHeight = 600;
  PixelPoint windowOrigin;
  // Pixels per point, and the artwork point at the window's centre.
  double zoom = 1;
  Point center{306, 396};

  PixelPoint artworkToWindow(Point p) const;
  Point windowToArtwork(PixelPoint p) const;
  PixelPoint screenToWindow(PixelPoint p) const {
    return {p.h - windowOrigin.h, p.v - windowOrigin.v};
  }
  PixelPoint windowToScreen(PixelPoint p) const {
    return {p.h + windowOrigin.h, p.v + windowOrigin.v};
  }
  Rect visibleArtwork() const;

  // Exclusive-or framing: the same frame twice leaves nothing.
  void invertFrame(const PixelRect& rect, int32_t pen);
  const std::vector<OverlayFrame>& overlay() const { return overlay_; }
  void clearOverlay() { overlay_.clear(); }

 private:
  std::vector<OverlayFrame> overlay_;
};

}  // namespace host

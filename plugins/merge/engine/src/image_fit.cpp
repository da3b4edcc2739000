/*
 * Centres an image in a rectangle at the largest even scale that fits, expressed as two moves and
 * a scale that Matrix joins into one. It also turns a tag's path into a full one by way of the
 * data folder.
 */
#include "merge_engine/image_fit.h"

#include <algorithm>

namespace varda {

AIRealMatrix ImageFit::Matrix() const {
  return {scale, 0, 0, scale, (toOrigin.h * scale) + toCentre.h, (toOrigin.v * scale) + toCentre.v};
}

std::optional<ImageFit> FitImageIntoBounds(const AIRealRect& b, const AIRealRect& bounds) {
  const double iw = static_cast<double>(b.right) - b.left;
  const double ih = static_cast<double>(b.top) - b.bottom;
  // Written as negations so that NaN sizes are refused too.
  if (!(iw > 0) || !(ih > 0)) return std::nullopt;
  const double sx = (static_cast<double>(bounds.right) - bounds.left) / iw;
  const double sy = (static_cast<double>(bounds.top) - bounds.bottom) / ih;
  ImageFit f;
  f.toOrigin = {static_cast<AIReal>(-(static_cast<double>(b.left) + b.right) / 2),
                static_cast<AIReal>(-(static_cast<double>(b.top) + b.bottom) / 2)};
  // An image of 200 by 100 in bounds of 100 by 100 gives 0.5 and 1; the smaller keeps both sides
  // inside.
  f.scale = static_cast<AIReal>(std::min(sx, sy));
  f.toCentre = {static_cast<AIReal>((static_cast<double>(bounds.left) + bounds.right) / 2),
                static_cast<AIReal>((static_cast<double>(bounds.top) + bounds.bottom) / 2)};
  return f;
}

std::string ResolveTagPath(std::string_view path, std::string_view dataFolder) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string out(dataFolder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += path;
  return out;
}

}  // namespace varda

// Where a placed image goes: as large as fits in the frame's bounds, its
// proportions kept, centred. Placement applies it as three transforms
// (centre to the origin, scale, origin to the frame's centre).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varda_sdk/types.h"

namespace varda {

struct ImageFit {
  AIRealPoint toOrigin;         // first move
  AIReal scale;                 // then this scale in both directions, line widths too
  AIRealPoint toCentre;         // then this move
  AIRealMatrix Matrix() const;  // the three as one matrix
};

// None for an image without area (nothing sensible to scale).
std::optional<ImageFit> FitImageIntoBounds(const AIRealRect& image, const AIRealRect& bounds);

// A path of an image tag or value: one beginning with "/" is a full path;
// any other is relative to the folder of the data file.
std::string ResolveTagPath(std::string_view path, std::string_view dataFolder);

}  // namespace varda

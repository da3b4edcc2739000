// Colours between the model's form and the interface's AIColor.
#pragma once

#include "host/color.h"
#include "host/document/document.h"
#include "varda_sdk/ai_color.h"

namespace host {

AIColor toAIColor(Document& doc, const Color& color);
// A custom colour handle that the document does not hold gives no colour.
Color fromAIColor(const Document& doc, const AIColor& color);
// Process values of a colour for display: RGB 0 to 1. Custom colours by their
// definition with the tint applied; patterns and gradients as mid gray.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb displayRgb(const Document& doc, const Color& color);

}  // namespace host

/*
 * Translates colours between the host's tagged union and the snapshot's DBColor. A custom colour
 * travels twice: as process values with the tint already applied, and as its handle with the raw
 * tint. On the way back the handle wins if the host still recognises it; otherwise the process
 * values are used as they are, without applying the tint again.
 */
#include "paint_colors.h"

#include "frame/suites.h"

namespace compose {

namespace {

void ProcessOf(AICustomColorHandle handle, AIReal tint, varda::DBColor& c) {
  AICustomColor custom{};
  if (sCustomColor == nullptr || sCustomColor->GetCustomColor(handle, &custom) != kNoErr) return;
  if (custom.kind == kCustomThreeColor) {
    // Tint mixes toward white.
    c.kind = varda::CSColorKind::Rgb;
    // With tint 0.25 and red 0.2 this gives 1 - 0.25 * 0.8 = 0.8; tint 0 gives white.
    c.rgb[0] = 1 - tint * (1 - custom.c.rgb.red);
    c.rgb[1] = 1 - tint * (1 - custom.c.rgb.green);
    c.rgb[2] = 1 - tint * (1 - custom.c.rgb.blue);
  } else {
    c.kind = varda::CSColorKind::Cmyk;
    // Ink amounts shrink straight toward 0, so cyan 0.8 at tint 0.5 becomes 0.4.
    c.cmyk[0] = custom.c.f.cyan * tint;
    c.cmyk[1] = custom.c.f.magenta * tint;
    c.cmyk[2] = custom.c.f.yellow * tint;
    c.cmyk[3] = custom.c.f.black * tint;
  }
}

}  // namespace

varda::DBColor ColorFromHost(const AIColor& a) {
  varda::DBColor c;
  switch (a.kind) {
    case kGrayColor:
      c.kind = varda::CSColorKind::Gray;
      c.gray = a.c.g.gray;
      break;
    case kFourColor:
      c.kind = varda::CSColorKind::Cmyk;
      c.cmyk[0] = a.c.f.cyan;
      c.cmyk[1] = a.c.f.magenta;
      c.cmyk[2] = a.c.f.yellow;
      c.cmyk[3] = a.c.f.black;
      break;
    case kThreeColor:
      c.kind = varda::CSColorKind::Rgb;
      c.rgb[0] = a.c.rgb.red;
      c.rgb[1] = a.c.rgb.green;
      c.rgb[2] = a.c.rgb.blue;
      break;
    case kCustomColor:
      ProcessOf(a.c.c.color, a.c.c.tint, c);
      // Stored even if ProcessOf could not read the colour and left the process values at their
      // defaults.
      c.custom = reinterpret_cast<varda::CustomColorRef>(a.c.c.color);
      c.tint = a.c.c.tint;
      break;
    case kPattern:
      c.kind = varda::CSColorKind::Pattern;
      break;
    case kGradient:
      c.kind = varda::CSColorKind::Gradient;
      break;
    default:
      c.kind = varda::CSColorKind::Gray;
      break;
  }
  return c;
}

AIColor ColorToHost(const varda::DBColor& c) {
  AIColor a{};
  if (c.custom != 0 && sCustomColor != nullptr) {
    AICustomColor probe{};
    const auto handle = reinterpret_cast<AICustomColorHandle>(c.custom);
    // The call only tests whether the handle still resolves; the definition it fills in is not
    // used.
    if (sCustomColor->GetCustomColor(handle, &probe) == kNoErr) {
      a.kind = kCustomColor;
      a.c.c.color = handle;
      a.c.c.tint = c.tint;
      return a;
    }
  }
  switch (c.kind) {
    case varda::CSColorKind::Cmyk:
      a.kind = kFourColor;
      a.c.f = {c.cmyk[0], c.cmyk[1], c.cmyk[2], c.cmyk[3]};
      break;
    case varda::CSColorKind::Rgb:
      a.kind = kThreeColor;
      a.c.rgb = {c.rgb[0], c.rgb[1], c.rgb[2]};
      break;
    // Pattern and gradient kinds also land here, since DBColor receives no more than their kind
    // from ColorFromHost.
    default:
      a.kind = kGrayColor;
      a.c.g.gray = c.gray;
      break;
  }
  return a;
}

}  // namespace compose

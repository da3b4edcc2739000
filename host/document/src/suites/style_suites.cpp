// AI Blend Style and Custom Color suites.
#include <algorithm>

#include "suite_common.h"
#include "varda_sdk/ai_blend_style.h"
#include "varda_sdk/ai_custom_color.h"

namespace host::suites {
namespace {

// Shared body of the blend getters. The output pointer is checked first, then the handle; get
// picks one field out of the art's blend style, and *out is untouched when the handle is bad.
template <typename T, typename Get>
ASErr getBlend(AIArtHandle h, T* out, Get get) {
  if (!out) return kSPBadParameterError;
  ArtObject* a = art(h);
  if (!a) return kBadArtErr;
  *out = get(a->blend);
  return kNoErr;
}

// Shared body of the blend setters. set must judge the value before writing it and return false to
// refuse it; the document is then not touched and the caller gets kSPBadParameterError.
template <typename Set>
ASErr setBlend(AIArtHandle h, Set set) {
  ArtObject* a = art(h);
  if (!a) return kBadArtErr;
  if (!set(a->blend)) return kSPBadParameterError;
  a->doc->touch();
  return kNoErr;
}

ASErr GetBlendingMode(AIArtHandle h, AIBlendingMode* m) {
  return getBlend(h, m, [](const BlendStyle& b) { return b.mode; });
}
ASErr SetBlendingMode(AIArtHandle h, AIBlendingMode m) {
  return setBlend(h, [m](BlendStyle& b) {
    if (m < kAINormalBlendingMode || m > kAILuminosityBlendingMode) return false;
    b.mode = m;
    return true;
  });
}
ASErr GetOpacity(AIArtHandle h, AIReal* o) {
  return getBlend(h, o, [](const BlendStyle& b) { return toReal(b.opacity); });
}
ASErr SetOpacity(AIArtHandle h, AIReal o) {
  return setBlend(h, [o](BlendStyle& b) {
    // Clamping can't catch NaN, because comparisons with NaN are false, so non-finite values are
    // refused first. Finite ones are pulled into range: 1.5 is stored as 1 and -0.2 as 0.
    if (!std::isfinite(o)) return false;
    b.opacity = std::clamp(static_cast<double>(o), 0.0, 1.0);
    return true;
  });
}
ASErr GetIsolated(AIArtHandle h, ASBoolean* v) {
  return getBlend(h, v, [](const BlendStyle& b) { return static_cast<ASBoolean>(b.isolated); });
}
ASErr SetIsolated(AIArtHandle h, ASBoolean v) {
  return setBlend(h, [v](BlendStyle& b) {
    b.isolated = v != 0;
    return true;
  });
}
ASErr GetKnockout(AIArtHandle h, AIKnockout* v) {
  return getBlend(h, v, [](const BlendStyle& b) { return b.knockout; });
}
ASErr SetKnockout(AIArtHandle h, AIKnockout v) {
  return setBlend(h, [v](BlendStyle& b) {
    if (v < kKnockoutOff || v > kKnockoutInherit) return false;
    b.knockout = v;
    return true;
  });
}
ASErr GetAlphaIsShape(AIArtHandle h, ASBoolean* v) {
  return getBlend(h, v, [](const BlendStyle& b) { return static_cast<ASBoolean>(b.alphaIsShape); });
}
ASErr SetAlphaIsShape(AIArtHandle h, ASBoolean v) {
  return setBlend(h, [v](BlendStyle& b) {
    b.alphaIsShape = v != 0;
    return true;
  });
}

const AIBlendStyleSuite kBlend = {.GetBlendingMode = GetBlendingMode,
                                  .SetBlendingMode = SetBlendingMode,
                                  .GetOpacity = GetOpacity,
                                  .SetOpacity = SetOpacity,
                                  .GetIsolated = GetIsolated,
                                  .SetIsolated = SetIsolated,
                                  .GetKnockout = GetKnockout,
                                  .SetKnockout = SetKnockout,
                                  .GetAlphaIsShape = GetAlphaIsShape,
                                  .SetAlphaIsShape = SetAlphaIsShape};

// --- AI Custom Color Suite ---

CustomColorObject* custom(AICustomColorHandle h) {
  // The handle is compared by address with the colours of the current document and isn't
  // dereferenced itself, so one that belongs to another document gives null.
  Document* d = doc();
  if (!d || !h) return nullptr;
  for (const auto& c : d->customColors())
    if (c.get() == h) return c.get();
  return nullptr;
}

void fill(CustomColorObject& o, const AICustomColor& c) {
  // kind decides which member of c.c is read. The components of the other model keep their earlier
  // values in o, so o.rgb must be consulted before any of them is used. The spot setting is one
  // bit of flag; the other bits are ignored.
  o.rgb = c.kind == kCustomThreeColor;
  if (o.rgb) {
    o.r = c.c.rgb.red;
    o.g = c.c.rgb.green;
    o.b = c.c.rgb.blue;
  } else {
    o.c = c.c.f.cyan;
    o.m = c.c.f.magenta;
    o.y = c.c.f.yellow;
    o.k = c.c.f.black;
  }
  o.spot = (c.flag & kCustomSpotColor) != 0;
}

// The name must be non-empty and not yet in use in the document, since FindCustomColor looks
// colours up by name alone. The handle is the pointer that addCustomColor returns, and custom()
// later recognises it by address. When *out can be written it is null after a failure.
ASErr NewCustomColor(const AICustomColor* color, const char* name, AICustomColorHandle* out) {
  if (out) *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (!color || !name || !*name || !out) return kSPBadParameterError;
  if (d->findCustomColor(name)) return kNameInUseErr;
  CustomColorObject o;
  o.name = name;
  fill(o, *color);
  *out = d->addCustomColor(std::move(o));
  return kNoErr;
}

ASErr GetCustomColor(AICustomColorHandle h, AICustomColor* out) {
  CustomColorObject* o = custom(h);
  if (!o) return kSPBadParameterError;
  if (!out) return kSPBadParameterError;
  // The struct is cleared, then the components of one model are filled in, so callers must read
  // kind to know which member of c holds them.
  std::memset(out, 0, sizeof *out);
  out->kind = o->rgb ? kCustomThreeColor : kCustomFourColor;
  if (o->rgb)
    out->c.rgb = {toReal(o->r), toReal(o->g), toReal(o->b)};
  else
    out->c.f = {toReal(o->c), toReal(o->m), toReal(o->y), toReal(o->k)};
  out->flag = o->spot ? kCustomSpotColor : 0;
  return kNoErr;
}

// The colour, its kind and the spot setting are overwritten in place while the name stays, so the
// handle remains usable.
ASErr SetCustomColor(AICustomColorHandle h, const AICustomColor* c) {
  CustomColorObject* o = custom(h);
  if (!o || !c) return kSPBadParameterError;
  fill(*o, *c);
  if (Document* d = doc()) d->touch();
  return kNoErr;
}

ASErr GetCustomColorName(AICustomColorHandle h, char* name, ASInt32 size) {
  CustomColorObject* o = custom(h);
  if (!o || !name || size <= 0) return kSPBadParameterError;
  copyOut(o->name, name, size);
  return kNoErr;
}

ASErr CountCustomColors(ASInt32* n) {
  if (!n) return kSPBadParameterError;
  Document* d = doc();
  *n = d ? static_cast<ASInt32>(d->customColors().size()) : 0;
  return d ? ASErr{kNoErr} : ASErr{kNoDocumentErr};
}

// The index starts at 0: with 3 colours, 0 to 2 are accepted. The sign is tested before the cast
// to size_t, which would turn -1 into a huge index.
ASErr GetNthCustomColor(ASInt32 n, AICustomColorHandle* out) {
  if (!out) return kSPBadParameterError;
  *out = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (n < 0 || static_cast<size_t>(n) >= d->customColors().size()) return kSPBadParameterError;
  *out = d->customColors()[static_cast<size_t>(n)].get();
  return kNoErr;
}

// A name that isn't found is no error: the result is kNoErr with a null handle, so callers must
// test *out as well.
ASErr FindCustomColor(const char* name, AICustomColorHandle* out) {
  if (!out || !name) return kSPBadParameterError;
  Document* d = doc();
  *out = d ? d->findCustomColor(name) : nullptr;
  return d ? ASErr{kNoErr} : ASErr{kNoDocumentErr};
}

const AICustomColorSuite kCustom = {.NewCustomColor = NewCustomColor,
                                    .GetCustomColor = GetCustomColor,
                                    .SetCustomColor = SetCustomColor,
                                    .GetCustomColorName = GetCustomColorName,
                                    .CountCustomColors = CountCustomColors,
                                    .GetNthCustomColor = GetNthCustomColor,
                                    .FindCustomColor = FindCustomColor};

}  // namespace

std::vector<SuiteEntry> styleSuites() {
  return {{kAIBlendStyleSuite, kAIBlendStyleSuiteVersion, &kBlend},
          {kAICustomColorSuite, kAICustomColorSuiteVersion, &kCustom}};
}

}  // namespace host::suites

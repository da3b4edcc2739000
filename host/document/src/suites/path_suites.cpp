// AI Path, Path Style, Shape Construction, Transform Art and Placed suites.
#include <filesystem>

#include "host/document/color_convert.h"
#include "host/image/image_info.h"
#include "suite_common.h"
#include "varda_sdk/ai_path.h"
#include "varda_sdk/ai_path_style.h"
#include "varda_sdk/ai_placed.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_transform_art.h"

namespace host::suites {
namespace {

// A path art that may be changed, or the error why not.
ASErr editablePath(AIArtHandle h, ArtObject** out) {
  ArtObject* a = art(h);
  if (!a || a->kind != ArtKind::kPath) return kBadArtErr;
  if (!a->doc->editable(a)) return kLockedErr;
  *out = a;
  return kNoErr;
}

// Paths are limited by the interface's 16-bit segment count.
constexpr ASInt16 kMaxSegments = 32767;

// The count is zeroed before the handle is checked, so a caller that ignores the error still reads
// 0. Longer paths are capped, not wrapped: 40000 segments are reported as 32767, where a plain
// cast to 16 bits would give -25536.
ASErr GetPathSegmentCount(AIArtHandle h, ASInt16* count) {
  if (!count) return kSPBadParameterError;
  *count = 0;
  ArtObject* a = art(h);
  if (!a || a->kind != ArtKind::kPath) return kBadArtErr;
  *count = static_cast<ASInt16>(std::min<size_t>(a->segments.size(), kMaxSegments));
  return kNoErr;
}

// Shrinking drops segments from the end; growing repeats the last one. Going from 2 segments to 5
// appends three copies of the second, and an empty path gets default segments. SetPathSegments
// can't lengthen a path, so this call has to come before it when segments are added.
ASErr SetPathSegmentCount(AIArtHandle h, ASInt16 count) {
  ArtObject* a = nullptr;
  if (ASErr e = editablePath(h, &a)) return e;
  if (count < 0) return kSPBadParameterError;
  Segment fill = a->segments.empty() ? Segment{} : a->segments.back();
  a->segments.resize(static_cast<size_t>(count), fill);
  a->doc->touch();
  return kNoErr;
}

AIRealPoint pt(Point p) {
  return {toReal(p.x), toReal(p.y)};
}
Point pt(AIRealPoint p) {
  return {p.h, p.v};
}
bool finitePt(AIRealPoint p) {
  return std::isfinite(p.h) && std::isfinite(p.v);
}

// The range must lie inside the path: with 4 segments, first 2 and count 2 pass, while first 3 and
// count 2 fail. A count of 0 copies nothing, but segs must still be non-null.
ASErr GetPathSegments(AIArtHandle h, ASInt16 first, ASInt16 count, AIPathSegment* segs) {
  ArtObject* a = art(h);
  if (!a || a->kind != ArtKind::kPath) return kBadArtErr;
  if (!segs || first < 0 || count < 0 ||
      static_cast<size_t>(first) + static_cast<size_t>(count) > a->segments.size())
    return kSPBadParameterError;
  for (ASInt16 i = 0; i < count; ++i) {
    const Segment& s = a->segments[static_cast<size_t>(first + i)];
    segs[i] = {pt(s.p), pt(s.in), pt(s.out), s.corner};
  }
  return kNoErr;
}

ASErr SetPathSegments(AIArtHandle h, ASInt16 first, ASInt16 count, const AIPathSegment* segs) {
  ArtObject* a = nullptr;
  if (ASErr e = editablePath(h, &a)) return e;
  if (!segs || first < 0 || count < 0 ||
      static_cast<size_t>(first) + static_cast<size_t>(count) > a->segments.size())
    return kSPBadParameterError;
  // The whole batch is checked before the first write, so one NaN or infinite coordinate leaves
  // the path as it was instead of half updated.
  for (ASInt16 i = 0; i < count; ++i)
    if (!finitePt(segs[i].p) || !finitePt(segs[i].in) || !finitePt(segs[i].out))
      return kSPBadParameterError;
  for (ASInt16 i = 0; i < count; ++i)
    a->segments[static_cast<size_t>(first + i)] = {pt(segs[i].p), pt(segs[i].in), pt(segs[i].out),
                                                   segs[i].corner != 0};
  a->doc->touch();
  return kNoErr;
}

ASErr GetPathClosed(AIArtHandle h, ASBoolean* closed) {
  if (!closed) return kSPBadParameterError;
  ArtObject* a = art(h);
  if (!a || a->kind != ArtKind::kPath) return kBadArtErr;
  *closed = a->closed;
  return kNoErr;
}

ASErr SetPathClosed(AIArtHandle h, ASBoolean closed) {
  ArtObject* a = nullptr;
  if (ASErr e = editablePath(h, &a)) return e;
  a->closed = closed != 0;
  a->doc->touch();
  return kNoErr;
}

const AIPathSuite kPath = {.GetPathSegmentCount = GetPathSegmentCount,
                           .SetPathSegmentCount = SetPathSegmentCount,
                           .GetPathSegments = GetPathSegments,
                           .SetPathSegments = SetPathSegments,
                           .GetPathClosed = GetPathClosed,
                           .SetPathClosed = SetPathClosed};

// --- AI Path Style Suite ---

ASErr GetPathStyle(AIArtHandle h, AIPathStyle* out) {
  if (!out) return kSPBadParameterError;
  ArtObject* a = art(h);
  if (!a || a->kind != ArtKind::kPath) return kBadArtErr;
  const PathStyle& s = a->style;
  // Clearing first leaves zeros in the dash slots past the reported length.
  std::memset(out, 0, sizeof *out);
  out->fillPaint = s.fill;
  out->strokePaint = s.stroke;
  out->fill.color = toAIColor(*a->doc, s.fillColor);
  out->fill.overprint = s.fillOverprint;
  out->stroke.color = toAIColor(*a->doc, s.strokeColor);
  out->stroke.overprint = s.strokeOverprint;
  out->stroke.width = toReal(s.strokeWidth);
  // Up to six dash lengths are passed on, and the copy loop runs to this capped length, so a
  // stored list of 8 yields its first 6.
  out->stroke.dash.length = static_cast<ASInt16>(std::min<size_t>(s.dash.size(), 6));
  out->stroke.dash.offset = toReal(s.dashOffset);
  for (int i = 0; i < out->stroke.dash.length; ++i)
    out->stroke.dash.array[i] = toReal(s.dash[static_cast<size_t>(i)]);
  out->stroke.cap = static_cast<ASInt16>(s.cap);
  out->stroke.join = static_cast<ASInt16>(s.join);
  out->stroke.miterLimit = toReal(s.miterLimit);
  out->evenodd = s.evenOdd;
  return kNoErr;
}

// Replaces the whole style: a fresh PathStyle is filled and assigned at the end, so nothing of the
// old style survives and a rejected input changes nothing. A bad width, dash count, cap or join is
// refused, while a bad dash offset or miter limit is replaced by a default.
ASErr SetPathStyle(AIArtHandle h, const AIPathStyle* in) {
  ArtObject* a = nullptr;
  if (ASErr e = editablePath(h, &a)) return e;
  if (!in) return kSPBadParameterError;
  const AIStrokeStyle& st = in->stroke;
  // NaN would slip past width < 0, hence the finite check. Cap and join must be 0 to 2 before they
  // are cast to enums, and the dash count must be in range before the array is read.
  if (!std::isfinite(st.width) || st.width < 0 || st.dash.length < 0 ||
      st.dash.length > kMaxDashComponents || st.cap < 0 || st.cap > 2 || st.join < 0 || st.join > 2)
    return kSPBadParameterError;
  PathStyle s;
  s.fill = in->fillPaint;
  s.stroke = in->strokePaint;
  s.fillColor = fromAIColor(*a->doc, in->fill.color);
  s.strokeColor = fromAIColor(*a->doc, st.color);
  s.fillOverprint = in->fill.overprint;
  s.strokeOverprint = st.overprint;
  s.strokeWidth = st.width;
  // The argument order matters: std::max returns its first argument when the comparison is false,
  // so NaN becomes 0 here, as negative lengths do.
  for (int i = 0; i < st.dash.length; ++i) s.dash.push_back(std::max(0.0f, st.dash.array[i]));
  s.dashOffset = std::isfinite(st.dash.offset) ? st.dash.offset : 0;
  s.cap = static_cast<LineCap>(st.cap);
  s.join = static_cast<LineJoin>(st.join);
  // A non-finite limit or one below 1 falls back to 4: 0.5 becomes 4, while 1 is kept.
  s.miterLimit = std::isfinite(st.miterLimit) && st.miterLimit >= 1 ? st.miterLimit : 4;
  s.evenOdd = in->evenodd;
  a->style = s;
  a->doc->touch();
  return kNoErr;
}

const AIPathStyleSuite kPathStyle = {.GetPathStyle = GetPathStyle, .SetPathStyle = SetPathStyle};

// --- AI Shape Construction Suite ---

ASErr NewRect(AIReal top, AIReal left, AIReal bottom, AIReal right, ASBoolean reversed,
              AIArtHandle* newArt) {
  if (!newArt) return kSPBadParameterError;
  *newArt = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (!std::isfinite(top) || !std::isfinite(left) || !std::isfinite(bottom) ||
      !std::isfinite(right))
    return kSPBadParameterError;
  ArtObject* a = d->newArt(ArtKind::kPath);
  Point pts[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    // Reversing keeps the first corner and walks the others backwards: i = 0, 1, 2, 3 picks
    // corners 0, 3, 2, 1, that is top left, bottom left, bottom right, top right.
    Point p = pts[reversed ? (4 - i) % 4 : i];
    a->segments.push_back({p, p, p, true});
  }
  a->closed = true;
  a->style.fill = false;
  a->style.stroke = true;
  EditResult r = d->place(a, PaintOrder::kAboveAll, nullptr);
  if (r != EditResult::kOk) {
    // newArt has already made the object, so a failed placement marks it dead here and *newArt
    // stays null.
    a->alive = false;
    return toErr(r);
  }
  *newArt = a;
  return kNoErr;
}

const AIShapeConstructionSuite kShape = {.NewRect = NewRect};

// --- AI Transform Art Suite ---

ASErr TransformArt(AIArtHandle h, const AIRealMatrix* m, AIReal lineScale, ASInt32 flags) {
  // Takes art of any kind, unlike the path calls. The matrix and scale must be finite before the
  // document applies them.
  ArtObject* a = art(h);
  if (!a) return kBadArtErr;
  if (!m || !finite(*m) || !std::isfinite(lineScale)) return kSPBadParameterError;
  if (!a->doc->editable(a)) return kLockedErr;
  a->doc->transform(a, fromMatrix(*m), lineScale, static_cast<uint32_t>(flags));
  return kNoErr;
}

const AITransformArtSuite kTransform = {.TransformArt = TransformArt};

// --- AI Placed Suite ---

ArtObject* placedArt(AIArtHandle h) {
  ArtObject* a = art(h);
  return a && a->kind == ArtKind::kPlaced ? a : nullptr;
}

ASErr GetPlacedFilePath(AIArtHandle h, char* path, ASInt32 size) {
  ArtObject* a = placedArt(h);
  if (!a) return kBadArtErr;
  if (!path || size <= 0) return kSPBadParameterError;
  copyOut(a->placed.file, path, size);
  return kNoErr;
}

// Relative links are taken from the document's folder.
std::string resolveLink(const Document& d, const std::string& file) {
  // With the document at /work/page.ai, the link img/a.png becomes /work/img/a.png. A document
  // without a path has no folder to start from, so the link is then used as given.
  std::filesystem::path p(file);
  if (p.is_absolute() || d.path.empty()) return file;
  return (std::filesystem::path(d.path).parent_path() / p).string();
}

// The image is probed before anything is stored, so a failed probe leaves the old link and size in
// place. The resolved path serves the probe alone; the link is stored as given, and a relative one
// stays relative. The matrix isn't changed, so a replaced image keeps its transform.
ASErr setFile(ArtObject* a, const std::string& file) {
  std::optional<image::ImageInfo> info = image::probeImage(resolveLink(*a->doc, file));
  if (!info) return kPlaceFailedErr;
  a->placed.file = file;
  a->placed.width = info->widthPt;
  a->placed.height = info->heightPt;
  a->doc->touch();
  return kNoErr;
}

ASErr SetPlacedFilePath(AIArtHandle h, const char* path) {
  ArtObject* a = placedArt(h);
  if (!a) return kBadArtErr;
  if (!path) return kSPBadParameterError;
  if (!a->doc->editable(a)) return kLockedErr;
  return setFile(a, path);
}

ASErr GetPlacedMatrix(AIArtHandle h, AIRealMatrix* m) {
  ArtObject* a = placedArt(h);
  if (!a) return kBadArtErr;
  if (!m) return kSPBadParameterError;
  *m = toMatrix(a->placed.matrix);
  return kNoErr;
}

ASErr SetPlacedMatrix(AIArtHandle h, const AIRealMatrix* m) {
  ArtObject* a = placedArt(h);
  if (!a) return kBadArtErr;
  if (!m || !finite(*m)) return kSPBadParameterError;
  if (!a->doc->editable(a)) return kLockedErr;
  a->placed.matrix = fromMatrix(*m);
  a->doc->touch();
  return kNoErr;
}

// The box is in the image's own space, before placed.matrix is applied. The order is left, top,
// right, bottom, so an image of 200 by 100 points gives {0, 100, 200, 0}.
ASErr GetPlacedBoundingBox(AIArtHandle h, AIRealRect* r) {
  ArtObject* a = placedArt(h);
  if (!a) return kBadArtErr;
  if (!r) return kSPBadParameterError;
  *r = {0, toReal(a->placed.height), toReal(a->placed.width), 0};
  return kNoErr;
}

// Replacing changes the file of existing art and returns the same handle, while plain placing
// builds new art. m_hNewArt is cleared first so that it is null after a later failure. Both modes
// need a current document.
ASErr ExecPlaceRequest(AIPlaceRequestData* req) {
  if (!req || !req->m_pFilePath) return kSPBadParameterError;
  req->m_hNewArt = nullptr;
  Document* d = doc();
  if (!d) return kNoDocumentErr;
  if (req->m_lPlaceMode == kForceReplace) {
    ArtObject* old = placedArt(req->m_hOldArt);
    if (!old) return kBadArtErr;
    if (!old->doc->editable(old)) return kLockedErr;
    if (ASErr e = setFile(old, req->m_pFilePath)) return e;
    req->m_hNewArt = old;
    return kNoErr;
  }
  if (req->m_lPlaceMode != kVanillaPlace) return kSPBadParameterError;
  ArtObject* a = d->newArt(ArtKind::kPlaced);
  // The art must exist before its file is set, because setFile resolves the link through the art's
  // document. If that fails, the art is marked dead and isn't placed.
  if (ASErr e = setFile(a, req->m_pFilePath)) {
    a->alive = false;
    return e;
  }
  // New images sit with their bottom left corner at the page's origin.
  EditResult r = d->place(a, PaintOrder::kAboveAll, nullptr);
  if (r != EditResult::kOk) {
    a->alive = false;
    return toErr(r);
  }
  req->m_hNewArt = a;
  return kNoErr;
}

const AIPlacedSuite kPlaced = {.GetPlacedFilePath = GetPlacedFilePath,
                               .SetPlacedFilePath = SetPlacedFilePath,
                               .GetPlacedMatrix = GetPlacedMatrix,
                               .SetPlacedMatrix = SetPlacedMatrix,
                               .GetPlacedBoundingBox = GetPlacedBoundingBox,
                               .ExecPlaceRequest = ExecPlaceRequest};

}  // namespace

// The Placed table is listed twice so that a request for either version number gets the same
// functions.
std::vector<SuiteEntry> pathSuites() {
  return {{kAIPathSuite, kAIPathSuiteVersion, &kPath},
          {kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kPathStyle},
          {kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, &kShape},
          {kAITransformArtSuite, kAITransformArtSuiteVersion, &kTransform},
          {kAIPlacedSuite, kAIPlacedSuiteVersion, &kPlaced},
          {kAIPlacedSuite, kAIPlacedSuiteVersion5, &kPlaced}};
}

}  // namespace host::suites

// Helpers of the suite implementations: the bound store and handle checks.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "host/document/document_store.h"
#include "host/suite_entry.h"
#include "varda_sdk/ai_art.h"

namespace host::suites {

DocumentStore* store();
// Null both when no store is bound and when the store has no current document, so one null check
// covers both.
inline Document* doc() {
  return store() ? store()->current() : nullptr;
}
// Handles are looked up in the store instead of being cast, and nothing is found while no store is
// bound.
inline ArtObject* art(const void* handle) {
  return store() ? store()->art(handle) : nullptr;
}
inline LayerObject* layer(const void* handle) {
  return store() ? store()->layer(handle) : nullptr;
}

inline ASErr toErr(EditResult r) {
  switch (r) {
    case EditResult::kOk:
      return kNoErr;
    case EditResult::kBadArt:
      return kBadArtErr;
    case EditResult::kBadPlace:
      return kTooArtErr;
    case EditResult::kLocked:
      return kLockedErr;
  }
  return kSPBadParameterError;
}

// NaN and infinities become 0 on their way out to callers.
inline AIReal toReal(double v) {
  return std::isfinite(v) ? static_cast<AIReal>(v) : 0.0f;
}
inline AIRealRect toRect(const Rect& r) {
  return {toReal(r.left), toReal(r.top), toReal(r.right), toReal(r.bottom)};
}
inline AIRealMatrix toMatrix(const Matrix& m) {
  return {toReal(m.a), toReal(m.b), toReal(m.c), toReal(m.d), toReal(m.tx), toReal(m.ty)};
}
inline Matrix fromMatrix(const AIRealMatrix& m) {
  return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}
inline bool finite(const AIRealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Copies s into a buffer of size bytes, NUL-terminated, cut at a UTF-8
// character boundary.
inline void copyOut(const std::string& s, char* out, ASInt32 size) {
  if (!out || size <= 0) return;
  // One byte is kept for the NUL. With size 4 and the bytes 61 62 C3 A9, n starts at 3; the byte
  // there continues a character, so n drops to 2 and the half character is left out.
  size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

std::vector<SuiteEntry> artSuites();
std::vector<SuiteEntry> pathSuites();
std::vector<SuiteEntry> styleSuites();
std::vector<SuiteEntry> viewSuites();
std::vector<SuiteEntry> textSuites();

}  // namespace host::suites

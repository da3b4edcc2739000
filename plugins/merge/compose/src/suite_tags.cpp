/*
 * Gives the rest of the plug-in one shared object for string tags on art, passing each call to the
 * host's tag suite and its error code back.
 */
#include <string>

#include "suite_access.h"

namespace compose {

ASErr SuiteArtTags::GetStringTag(AIArtHandle art, const char* name, std::string& value) {
  if (sTag == nullptr) return kSPBadParameterError;
  const char* type = nullptr;
  const char* text = nullptr;
  const ASErr error = sTag->GetTag(art, name, &type, &text);
  if (error != kNoErr) return error;
  // Reached only on success, so a failed read leaves the caller's string unchanged.
  value = text != nullptr ? text : "";
  return kNoErr;
}

ASErr SuiteArtTags::SetStringTag(AIArtHandle art, const char* name, std::string_view value) {
  if (sTag == nullptr) return kSPBadParameterError;
  return sTag->SetTag(art, name, kTagString, std::string(value).c_str());
}

ASErr SuiteArtTags::RemoveTag(AIArtHandle art, const char* name) {
  if (sTag == nullptr) return kSPBadParameterError;
  return sTag->RemoveTag(art, name);
}

SuiteArtTags& Tags() {
  static SuiteArtTags tags;
  return tags;
}

}  // namespace compose

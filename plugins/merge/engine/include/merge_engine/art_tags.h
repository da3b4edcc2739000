// String tags kept on art ("QVTag", "QVTagData", "QVTagID"), reached through a
// small interface so that the engine runs on the host's AI Tag Suite in the
// plug-in and on a fake in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "merge_engine/image_tag.h"
#include "varda_sdk/types.h"

namespace varda {

inline constexpr const char* kQVTag = "QVTag";
inline constexpr const char* kQVTagData = "QVTagData";
inline constexpr const char* kQVTagID = "QVTagID";

// String tags of one art object. Implemented over the AI Tag Suite (tag type
// "string") by the plug-in. Each call returns the host's error code, 0 on
// success; Get fails (non-zero) when the art has no such tag.
class ArtTags {
 public:
  virtual ~ArtTags() = default;
  virtual ASErr GetStringTag(AIArtHandle art, const char* name, std::string& value) = 0;
  virtual ASErr SetStringTag(AIArtHandle art, const char* name, std::string_view value) = 0;
  virtual ASErr RemoveTag(AIArtHandle art, const char* name) = 0;
};

// The art has a template: a "QVTag" string tag can be read from it.
bool HasQVTag(ArtTags& tags, AIArtHandle art);

// "QVTagID" = the decimal text of id ("%d").
ASErr SetTagID(ArtTags& tags, AIArtHandle art, int32_t id);

// The record of the tag that made art, read from its "QVTag"; false (and tag
// unchanged) when there is none.
bool ReadImageTag(ArtTags& tags, AIArtHandle art, stImageTag& tag);

// Stores EncodeTag(tag) as the art's "QVTag" when the tag's text is not empty
// (as placement does); returns the host's error, 0 when nothing was stored.
ASErr StoreImageTag(ArtTags& tags, AIArtHandle art, const stImageTag& tag);

}  // namespace varda

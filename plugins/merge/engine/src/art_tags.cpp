/*
 * Reads and writes the string tags that composition keeps on a piece of art; a failed read leaves
 * the caller's stImageTag as it was.
 */
#include "merge_engine/art_tags.h"

#include <string>

namespace varda {

bool HasQVTag(ArtTags& tags, AIArtHandle art) {
  std::string value;
  return tags.GetStringTag(art, kQVTag, value) == kNoErr;
}

ASErr SetTagID(ArtTags& tags, AIArtHandle art, int32_t id) {
  return tags.SetStringTag(art, kQVTagID, std::to_string(id));
}

bool ReadImageTag(ArtTags& tags, AIArtHandle art, stImageTag& tag) {
  std::string value;
  if (tags.GetStringTag(art, kQVTag, value) != kNoErr) return false;
  DecodeTag(std::string_view(value), tag);
  return true;
}

ASErr StoreImageTag(ArtTags& tags, AIArtHandle art, const stImageTag& tag) {
  // An empty tag counts as success, and a kQVTag already on the art stays.
  if (tag.text[0] == '\0') return kNoErr;
  return tags.SetStringTag(art, kQVTag, EncodeTag(tag));
}

}  // namespace varda

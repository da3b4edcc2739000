// The keys of both preferences files, in the order in which they are written.
#pragma once

#include <cstddef>
#include <span>

enum class PrefKind {
  kInt16,
  kUInt8,
  kFloat,
  kString,
  kLanguage,     // JAPANESE / ENGLISH / KOREAN
  kExtraPaths,   // aidbfpathEx1 to aidbfpathEx5
  kBoolAsDigit,  // textOnly: written 1 when non-zero
  kFlag8Quoted,  // overflowProcess: read as 0 or 1, written "%d" in quotes
  kInt16Quoted,  // directionOfLayout
  kUInt8Quoted,  // startingPositionFromCSVFile
};

struct PrefKey {
  const char* name;
  PrefKind kind;
  size_t offset;  // of the field in the plug-in's record
  size_t size;    // bytes of the field (of one slot for kExtraPaths)
};

std::span<const PrefKey> MergePrefKeys();
std::span<const PrefKey> TagPrefKeys();

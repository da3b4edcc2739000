// The merge module's side of composition: the settings composition reads from
// the globals, and a test and command-line entry point.
//
// VARDATestEntry is exported beside PluginMain so that integration tests and
// command-line tools can drive composition on a document the host has open,
// the way the palette's drag and pagination do, without a palette. It is not
// a host interface: the host never calls it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "frame/frame.h"
#include "merge_compose/compose.h"
#include "plugin_globals.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"

ComposeSettings ComposeSettingsNow() {
  ComposeSettings s;
  if (g == nullptr) return s;
  // The palette's loaded data file; the test entry's list without one.
  s.list = g->palette.csvList != nullptr ? g->palette.csvList : g->compose.testList;
  s.textOnly = g->textOnly != 0;
  s.overflowProcess = g->overflowProcess != 0;
  if (g->compose.colors == nullptr) g->compose.colors = new varda::CustomColorTable();
  s.colors = g->compose.colors;
  return s;
}

namespace {

std::string HostConvert(std::string_view text, AICharacterEncoding from, AICharacterEncoding to) {
  if (sUnicodeString == nullptr || text.empty()) return std::string(text);
  AIUnicodeStringRef s = nullptr;
  if (sUnicodeString->Initialize(&s, text.data(), static_cast<ASInt32>(text.size()), from) !=
      kNoErr)
    return {};
  std::string out;
  ASInt32 length = 0;
  if (sUnicodeString->GetAs(s, to, nullptr, 0, &length) == kNoErr && length > 0) {
    out.resize(static_cast<size_t>(length) + 1);
    sUnicodeString->GetAs(s, to, out.data(), length + 1, &length);
    out.resize(static_cast<size_t>(length));
  }
  sUnicodeString->Destroy(s);
  return out;
}

varda::CSVListServices ListServices() {
  varda::CSVListServices s;
  s.platformToUtf8 = [](std::string_view t) {
    return HostConvert(t, kAIPlatformCharacterEncoding, kAIUTF8CharacterEncoding);
  };
  s.utf8ToPlatform = [](std::string_view t) {
    return HostConvert(t, kAIUTF8CharacterEncoding, kAIPlatformCharacterEncoding);
  };
  s.message = [](int, const char*) {};
  s.beep = [] {};
  s.getFile = [](const std::string&, const char*) { return std::optional<std::string>(); };
  s.putFile = [](const std::string&) { return std::optional<std::string>(); };
  return s;
}

template <typename Visit>
void ForEachTopLevelArt(Visit visit) {
  ASInt32 layers = 0;
  if (sLayer == nullptr || sArt == nullptr || sLayer->CountLayers(&layers) != kNoErr) return;
  for (ASInt32 n = 0; n < layers; ++n) {
    AILayerHandle layer = nullptr;
    AIArtHandle group = nullptr, art = nullptr;
    if (sLayer->GetNthLayer(n, &layer) != kNoErr) continue;
    if (sArt->GetFirstArtOfLayer(layer, &group) != kNoErr || group == nullptr) continue;
    sArt->GetArtFirstChild(group, &art);
    while (art != nullptr) {
      AIArtHandle next = nullptr;
      sArt->GetArtSibling(art, &next);
      visit(art);
      art = next;
    }
  }
}

void RevertAll(AIArtHandle art) {
  ASInt16 type = kUnknownArt;
  sArt->GetArtType(art, &type);
  if (type == kTextFrameArt) {
    RevertTextFrame(art);
  } else if (type == kGroupArt) {
    AIArtHandle child = nullptr;
    sArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      AIArtHandle next = nullptr;
      sArt->GetArtSibling(child, &next);
      RevertAll(child);
      child = next;
    }
  }
}

void CopyOut(const std::string& text, char* out, ASInt32 size) {
  if (out == nullptr || size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", text.c_str());
}

ASErr Run(const std::string& command, const char* argument, ASInt32 number, char* out,
          ASInt32 outSize) {
  const std::string arg = argument != nullptr ? argument : "";
  ComposeState& state = g->compose;
  if (command == "open") {
    auto list = std::make_unique<varda::CCSVList>(ListServices());
    if (!list->Open(arg)) return kSPBadParameterError;
    delete state.testList;
    state.testList = list.release();
    return kNoErr;
  }
  if (command == "textOnly") {
    g->textOnly = static_cast<uint8_t>(number != 0);
    return kNoErr;
  }
  if (command == "overflowProcess") {
    g->overflowProcess = static_cast<uint8_t>(number != 0);
    return kNoErr;
  }
  if (command == "revert") {
    ForEachTopLevelArt([](AIArtHandle art) { RevertAll(art); });
    return kNoErr;
  }
  if (state.testList == nullptr) return kSPBadParameterError;
  varda::CCSVList& list = *state.testList;
  if (command == "compose") {
    varda::AIQVEditCSVRecord* record = list.at(number);
    if (record == nullptr) return kSPBadParameterError;
    ForEachTopLevelArt([&](AIArtHandle art) { VARDAKumihan(art, record->index, record); });
    return kNoErr;
  }
  if (command == "writeBack") {
    DoReturnToCSVFile(list);
    CopyOut(list.GetDirty() ? "dirty" : "clean", out, outSize);
    return kNoErr;
  }
  if (command == "value") {
    // number: the record; argument: the column's title.
    const int32_t column = list.Find(arg);
    if (column < 0 || list.at(number) == nullptr) return kSPBadParameterError;
    const char* v = list.GetData(number, column);
    CopyOut(v != nullptr ? v : "", out, outSize);
    return kNoErr;
  }
  return kSPBadParameterError;
}

}  // namespace

void ReleaseComposeState(ComposeState& state) {
  delete state.testList;
  state.testList = nullptr;
  delete state.colors;
  state.colors = nullptr;
}

// Commands: "open" (argument: data file path), "compose" (number: the record's
// position; every top-level art of every layer), "revert" (every composed
// frame), "writeBack" (out: "dirty" or "clean"), "value" (number: record,
// argument: column title; out: the UTF-8 value), "textOnly" and
// "overflowProcess" (number: the preference's value).
extern "C" VARDA_PLUGIN_EXPORT ASErr VARDATestEntry(const char* command, const char* argument,
                                                    ASInt32 number, char* out, ASInt32 outSize) {
  if (g == nullptr || command == nullptr || sSPBasic == nullptr) return kSPBadParameterError;
  // Outside a message the suites are not held: hold them for the call.
  ASErr error = acquireSuites(sSPBasic);
  if (error == kNoErr) error = Run(command, argument, number, out, outSize);
  releaseSuites(sSPBasic);
  return error;
}

// The busy cursor, with a fake AI User Suite that keeps the time and the cursors shown.
#include <gtest/gtest.h>

#include <vector>

#include "frame/frame.h"
#include "plugin_globals.h"

PluginGlobals* g = nullptr;

namespace {

ASUInt32 g_now = 0;
std::vector<intptr_t> g_shown;

ASErr Load(SPPluginRef, ASInt32, AICursorHandle*) {
  return kNoErr;
}
ASErr Dispose(AICursorHandle) {
  return kNoErr;
}
ASErr Set(AICursorHandle c) {
  g_shown.push_back(reinterpret_cast<intptr_t>(c));
  return kNoErr;
}
ASUInt32 Ticks() {
  return g_now;
}
void Alert(const char*) {}
void Beep() {}
const AIUserSuite kUser = {Alert, Alert, Beep, Load, Dispose, Set, Ticks};

TEST(BusyCursor, AdvancesAFrameOnlyAfterMoreThan30Ticks) {
  PluginGlobals globals{};
  g = &globals;
  sUser = &kUser;
  // Cursor i is the handle i + 1; frame 2's cursor (16112) is missing.
  for (int i = 0; i < kCursorCount; ++i)
    globals.cursors[i] = reinterpret_cast<AICursorHandle>(static_cast<intptr_t>(i + 1));
  globals.cursors[kBusyCursorBase + 2] = nullptr;

  DoAnimationCursor();  // not running: nothing
  g_now = 100;
  StartAnimationCursor();
  struct Step {
    ASUInt32 now;
    ASInt16 frame;
    std::vector<intptr_t> shown;
  } steps[] = {
      {130, 0, {}},                            // exactly 30 ticks: not yet
      {131, 1, {12}},                          // cursor 11 (16111)
      {150, 1, {12}},         {162, 2, {12}},  // 16112 missing: the frame moves, nothing is shown
      {193, 3, {12, 14}},                      // 16113
      {224, 0, {12, 14, 11}},                  // back to 16110
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    g_now = steps[i].now;
    DoAnimationCursor();
    EXPECT_EQ(globals.cursorFrame, steps[i].frame) << "i:" << i;
    EXPECT_EQ(g_shown, steps[i].shown) << "i:" << i;
  }
  EndAnimationCursor();
  g_now = 1000;
  DoAnimationCursor();
  EXPECT_EQ(g_shown.size(), 3u);
  sUser = nullptr;
  g = nullptr;
}

}  // namespace

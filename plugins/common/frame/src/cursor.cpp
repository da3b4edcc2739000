// The busy cursor: frames 16110 to 16113, one step each half second of work.
#include "frame/frame.h"
#include "plugin_globals.h"

namespace {
// A step needs more than 30 ticks, so it comes at 31 at the earliest.
constexpr ASUInt32 kCursorStepTicks = 30;
}

void StartAnimationCursor() {
  if (g == nullptr) return;
  g->cursorRunning = 1;
  g->cursorFrame = 0;
  g->cursorTime = sUser != nullptr ? sUser->TickCount() : 0;
}

void DoAnimationCursor() {
  if (g == nullptr || g->cursorRunning == 0 || sUser == nullptr) return;
  ASUInt32 now = sUser->TickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
  if (now - g->cursorTime <= kCursorStepTicks) return;
  g->cursorTime = now;
  // Stepping precedes showing, so after a start the frames run 1, 2, 3, 0.
  g->cursorFrame = static_cast<ASInt16>((g->cursorFrame + 1) % 4);
  AICursorHandle c = g->cursors[kBusyCursorBase + g->cursorFrame];
  if (c != nullptr) sUser->SetCursor(c);
}

void EndAnimationCursor() {
  if (g != nullptr) g->cursorRunning = 0;
}

// Registrations at start-up and the handlers of the notifier, timer and menus.
#include <cstdio>
#include <cstring>

#include "frame/frame.h"
#include "frame/sjis_texts.h"
#include "plugin_globals.h"

namespace {

constexpr char kNotifierName[] = "AI-SEGTOL_notifier";
constexpr char kTimerName[] = "AI-QV_timer";
constexpr ASInt32 kTimerPeriod = 30;
constexpr char kPaletteItemName[] = "KVXAIP-QVTag Info Group";
constexpr char kAboutGroup[] = "VX_PLUGINS_ABOUT";
constexpr char kAboutItemEnglish[] = "About Plug-ins (TALMORE INC.)";
constexpr ASInt32 kTimerReentryLimit = 10;

bool PaletteExists() {
  return g->paletteDialog != nullptr;
}
bool PaletteVisible() {
  return PaletteExists() && sADMDialog != nullptr && sADMDialog->IsVisible(g->paletteDialog) != 0;
}

// "Show %s" / "%s を表示" (or Hide) with the product name; English unless language is 0.
void PaletteItemText(bool hide, char* out, size_t capacity) {
  if (g->language != 0)
    std::snprintf(out, capacity, "%s %s", hide ? "Hide" : "Show", g->product);
  else
    std::snprintf(out, capacity, "%s%s", g->product, hide ? kTextHideSuffixJ : kTextShowSuffixJ);
}

// True when the host has the shared About group already (a plug-in of ours made it).
bool AboutGroupExists() {
  ASInt32 count = 0;
  if (sMenu->CountMenuGroups(&count) != kNoErr) return false;
  for (ASInt32 i = 0; i < count; ++i) {
    AIMenuGroup group = nullptr;
    const char* name = nullptr;
    if (sMenu->GetNthMenuGroup(i, &group) != kNoErr) return false;
    if (sMenu->GetMenuGroupName(group, &name) != kNoErr || name == nullptr) return false;
    // All 17 bytes with the terminator: the name must end there.
    if (std::strncmp(name, kAboutGroup, sizeof kAboutGroup) == 0) return true;
  }
  return false;
}

}  // namespace

ASErr addNotifiers(SPInterfaceMessage* message) {
  return sNotifier->AddNotifier(message->self, kNotifierName, kAIApplicationStartedNotifier,
                                &g->notifierHandle);
}

ASErr addTimers(SPInterfaceMessage* message) {
  return sTimer->AddTimer(message->self, kTimerName, kTimerPeriod, &g->timerHandle);
}

ASErr addMenu(SPInterfaceMessage* message) {
  char text[256];
  PaletteItemText(false, text, sizeof text);
  AIPlatformAddMenuItemData palette = {kToolPalettesMenuGroup, text};
  ASErr error = sMenu->AddMenuItem(message->self, kPaletteItemName, &palette,
                                   kMenuItemWantsUpdateOption, &g->paletteMenuItem);
  if (error != kNoErr) return error;

  if (!AboutGroupExists()) {
    // The sub-menu's text is English only for language 1, unlike the others.
    AIPlatformAddMenuItemData about = {kAboutMenuGroup,
                                       g->language == 1 ? kAboutItemEnglish : kTextAboutPluginsJ};
    AIMenuItemHandle aboutItem = nullptr;
    AIMenuGroup group = nullptr;
    if (sMenu->AddMenuItem(message->self, kAboutGroup, &about, 0, &aboutItem) == kNoErr)
      sMenu->AddMenuGroupAsSubMenu(kAboutGroup, kMenuGroupSortedAlphabeticallyOption, aboutItem,
                                   &group);
  }

  char name[256];
  std::snprintf(name, sizeof name, "%s_%s", kAboutGroup, g->product);
  std::snprintf(text, sizeof text, "%s...", g->product);
  AIPlatformAddMenuItemData item = {kAboutGroup, text};
  return sMenu->AddMenuItem(message->self, name, &item, 0, &g->aboutMenuItem);
}

ASErr goNotifier(AINotifierMessage* message) {
  if (message->notifier == g->notifierHandle) return CreatePalette(message);
  return kNoErr;
}

ASErr goTimer(AITimerMessage* message) {
  FrameGlobals& f = *g;
  if (f.timerBusy == 0 && message->timer == f.timerHandle) {
    f.timerBusy = 1;
    if (PaletteVisible()) RefreshPalette();
    f.timerBusy = 0;
  } else if (f.timerBusy != 0) {
    // A refresh still running (or stuck): count the ticks that find it busy and
    // free the flag at the twelfth.
    if (f.timerReentryCount <= kTimerReentryLimit) {
      ++f.timerReentryCount;
    } else {
      f.timerReentryCount = 0;
      f.timerBusy = 0;
    }
  }
  return kNoErr;
}

ASErr goMenuItem(AIMenuMessage* message) {
  if (message->menuItem == g->paletteMenuItem) {
    if (PaletteExists()) sADMDialog->Show(g->paletteDialog, PaletteVisible() ? 0 : 1);
  } else if (message->menuItem == g->aboutMenuItem) {
    return AboutPlugin(&message->d);
  }
  return kNoErr;
}

ASErr updateMenuItem(AIMenuMessage* message) {
  if (message->menuItem != g->paletteMenuItem || !PaletteExists()) return kNoErr;
  char text[256];
  PaletteItemText(PaletteVisible(), text, sizeof text);
  return sMenu->SetItemText(g->paletteMenuItem, text);
}

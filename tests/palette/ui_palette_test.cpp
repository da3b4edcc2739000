// The UI model's palettes as a plug-in reaches them: through the ADM suites' tables.
#include <gtest/gtest.h>

#include <cstring>

#include "cp932.h"
#include "host/ui/drawing.h"
#include "host/ui/palette_driver.h"
#include "host/ui/ui_model.h"
#include "varda_sdk/adm_basic.h"
#include "varda_sdk/adm_dialog_group.h"
#include "varda_sdk/adm_drawer.h"
#include "varda_sdk/adm_entry.h"
#include "varda_sdk/adm_list.h"
#include "varda_sdk/adm_notifier.h"
#include "varda_sdk/adm_radio_group.h"
#include "varda_sdk/adm_tracker.h"

namespace {

using host::ui::UiModel;

// An identity shared by the whole fixture: SetUp registers it with resource set "P", and the tests
// pass the same value to create dialogs and read strings.
SPPluginRef kPlugin = reinterpret_cast<SPPluginRef>(0x20);

// Looks a suite up by name and casts its untyped table to T. Nothing checks the pairing, so T must
// be the struct that belongs to the name. A name without an entry gives null, which is why SetUp
// asserts the six suites it keeps.
template <class T>
const T* Suite(const UiModel& ui, const char* name) {
  for (const host::SuiteEntry& e : ui.suites())
    if (e.name == name) return static_cast<const T*>(e.table);
  return nullptr;
}

// What the procedures below saw.
struct Seen {
  std::vector<std::string> notifications;
  std::vector<std::pair<ADMAction, uint32_t>> tracks;
};
// Notify and Track are plain callbacks with no argument for the fixture, so they reach the running
// test's record through this pointer. SetUp must set it before any callback can fire.
Seen* g_seen = nullptr;

class UiPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ui::ResourceSet set;
    host::ui::DialogLayout d;
    d.name = "Pal";
    d.bounds = {0, 0, 300, 200};
    set.dialogs[600] = d;
    // The "-" text is what turns into a separator entry at index 1.
    set.menus[601] = {"Open...", "-", "Save"};
    set.pictures[700] = {700, "p.svg", 16, 16};
    // The second string holds a character CP932 lacks, so reading it through the suite has to
    // fail.
    set.stringLists[16000] = {"カード", "Café"};
    ui.resources().add("P", set);
    ui.addPlugin(kPlugin, "P");
    // The model reads the clock through this member, so a test moves time simply by assigning
    // ticks.
    ui.setTickSource([this] { return ticks; });
    // Failures are gathered instead of ending the test, because some tests provoke one on purpose
    // and then count them.
    ui.driver().setFailureHandler([this](const std::string& m) { failures.push_back(m); });
    g_seen = &seen;
    dialog = Suite<ADMDialogSuite>(ui, kADMDialogSuite);
    item = Suite<ADMItemSuite>(ui, kADMItemSuite);
    list = Suite<ADMListSuite>(ui, kADMListSuite);
    entry = Suite<ADMEntrySuite>(ui, kADMEntrySuite);
    drawer = Suite<ADMDrawerSuite>(ui, kADMDrawerSuite);
    tracker = Suite<ADMTrackerSuite>(ui, kADMTrackerSuite);
    ASSERT_TRUE(dialog && item && list && entry && drawer && tracker);
  }
  void TearDown() override { g_seen = nullptr; }

  static void Notify(ADMItemRef, ADMNotifierRef n) {
    auto* notifier = host::ui::fromRef(n);
    g_seen->notifications.push_back(notifier->type);
  }
  static ASBoolean Track(ADMEntryRef, ADMTrackerRef t) {
    auto* tr = host::ui::fromRef(t);
    g_seen->tracks.emplace_back(tr->action, tr->time);
    return 1;
  }

  UiModel ui;
  int64_t ticks = 0;
  Seen seen;
  std::vector<std::string> failures;
  const ADMDialogSuite* dialog = nullptr;
  const ADMItemSuite* item = nullptr;
  const ADMListSuite* list = nullptr;
  const ADMEntrySuite* entry = nullptr;
  const ADMDrawerSuite* drawer = nullptr;
  const ADMTrackerSuite* tracker = nullptr;
};

TEST_F(UiPalette, CreatedHiddenWithFlyoutAndLimits) {
  ADMDialogRef d =
      dialog->Create(kPlugin, "Pal-Name", 600, kADMFloatingDialogStyle, nullptr, nullptr, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(dialog->IsVisible(d));
  EXPECT_STREQ(dialog->GetDialogName(d), "Pal-Name");
  EXPECT_EQ(ui.palette("Pal-Name"), host::ui::fromRef(d));
  ADMItemRef menu = dialog->GetItem(d, kADMMenuItemID);
  ASSERT_NE(menu, nullptr);
  ADMListRef m = item->GetList(menu);
  ASSERT_EQ(list->SetMenuID(m, 601), kNoErr);
  ASSERT_EQ(list->NumberOfEntries(m), 3);
  EXPECT_TRUE(entry->IsSeparator(list->IndexEntry(m, 1)));
  // The entry ID equals its index here, and the separator takes up a number too: "Save" is 2, not
  // 1.
  EXPECT_EQ(entry->GetID(list->IndexEntry(m, 2)), 2);
  EXPECT_NE(list->SetMenuID(m, 9999), kNoErr);

  dialog->SetMinWidth(d, 317);
  dialog->SetMinHeight(d, 129);
  dialog->SetMaxWidth(d, 640);
  dialog->SetMaxHeight(d, 480);
  struct {
    int w, h, want_w, want_h;
  } const rows[] = {{100, 50, 317, 129}, {400, 300, 400, 300}, {900, 900, 640, 480}};
  // The limits act on each axis by themselves: 100 by 50 grows to 317 by 129, 400 by 300 passes
  // unchanged, and 900 by 900 shrinks to 640 by 480.
  for (size_t i = 0; i < std::size(rows); ++i) {
    ASRect r{200, 200, 200 + rows[i].w, 200 + rows[i].h}, local{};
    // The rectangle starts at 200, 200, whereas the local one is read as starting at zero, so its
    // right and bottom are the width and height.
    dialog->SetBoundsRect(d, &r);
    dialog->GetLocalRect(d, &local);
    EXPECT_EQ(local.right, rows[i].want_w) << "i:" << i;
    EXPECT_EQ(local.bottom, rows[i].want_h) << "i:" << i;
  }
  const auto* group = Suite<ADMDialogGroupSuite>(ui, kADMDialogGroupSuite);
  ASSERT_EQ(group->SetDialogGroupInfo(d, "dock-1", 3), kNoErr);
  const char* name = nullptr;
  ASInt32 code = 0;
  group->GetDialogGroupInfo(d, &name, &code);
  EXPECT_STREQ(name, "dock-1");
  EXPECT_EQ(code, 3);
  dialog->Destroy(d);
  EXPECT_EQ(ui.palette("Pal-Name"), nullptr);
  EXPECT_TRUE(failures.empty());
}

TEST_F(UiPalette, ItemsByTypeNameAndEntries) {
  ADMDialogRef d = dialog->Create(kPlugin, "P1", 600, 5, nullptr, nullptr, 0);
  ASRect r{10, 12, 110, 212};
  ADMItemRef lb = dialog->CreateItem(d, 1, kADMListBoxType, &r, nullptr, 0);
  ADMItemRef sb = dialog->CreateItem(d, 12, kADMScrollbarType, &r, nullptr, 0);
  ASSERT_NE(lb, nullptr);
  EXPECT_STREQ(item->GetItemType(lb), kADMListBoxType);
  // An unknown type name gives a null item and reports exactly one failure to the handler.
  EXPECT_EQ(dialog->CreateItem(d, 3, "ADM No Such Type", &r, nullptr, 0), nullptr);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_EQ(item->GetList(sb), nullptr);
  item->SetMinIntValue(sb, 0);
  item->SetMaxIntValue(sb, 50);
  // 80 lies above the maximum of 50, so the stored value is cut to 50.
  item->SetIntValue(sb, 80);
  EXPECT_EQ(item->GetIntValue(sb), 50);

  ADMListRef l = item->GetList(lb);
  for (int k = 0; k < 3; ++k) {
    // Inserting at the current count appends, so the IDs run 10, 11, 12, with the katakana text on
    // 11.
    ADMEntryRef e = list->InsertEntry(l, list->NumberOfEntries(l));
    entry->SetID(e, 10 + k);
    entry->SetText(e, k == 1 ? Cp932FromUtf8("カード").c_str() : "row");
  }
  // Inserting at 0 pushes the others down: the IDs now read 9, 10, 11, 12, and index 1 holds 10.
  ADMEntryRef first = list->InsertEntry(l, 0);
  entry->SetID(first, 9);
  EXPECT_EQ(entry->GetIndex(list->IndexEntry(l, 1)), 1);
  EXPECT_EQ(entry->GetID(list->IndexEntry(l, 1)), 10);
  EXPECT_EQ(entry->GetID(list->FindEntry(l, Cp932FromUtf8("カード").c_str())), 11);
  entry->Select(list->IndexEntry(l, 2), 1);
  // Selecting index 3 drops the selection of index 2, since this list keeps a single selected
  // entry.
  entry->Select(list->IndexEntry(l, 3), 1);
  EXPECT_EQ(list->NumberOfSelectedEntries(l), 1);
  EXPECT_EQ(entry->GetIndex(list->IndexSelectedEntry(l, 0)), 3);
  list->RemoveEntry(l, 0);
  EXPECT_EQ(entry->GetID(list->IndexEntry(l, 0)), 10);
  // With ID 9 removed the rows are 10, 11, 12; the point falls in the second row, hence 11.
  ASPoint p{5, 25};
  EXPECT_EQ(entry->GetID(list->PickEntry(l, &p)), 11);
  // The item's own origin maps to its top left corner in the dialog, 10 and 12.
  ASPoint s{0, 0};
  item->LocalToScreenPoint(lb, &s);
  EXPECT_EQ(s.h, 10);  // the palette sits at the screen's origin
  EXPECT_EQ(s.v, 12);
  dialog->Destroy(d);
}

TEST_F(UiPalette, DrawerRecordsAndMeasuresWithAFont) {
  host::ui::Drawer dr;
  ADMDrawerRef d = host::ui::toRef(&dr);
  ADMRGBColor grey{0xCCCC, 0xCCCC, 0xCCCC};
  ASRect r{0, 0, 50, 20};
  drawer->SetRGBColor(d, &grey);
  drawer->FillRect(d, &r);
  drawer->SetADMColor(d, kADMTextColor);
  ASPoint at{3, 13};
  drawer->DrawText(d, "abc", &at);
  // Four calls leave two operations: setting a colour records nothing itself, but the next fill or
  // text carries the colour in force.
  ASSERT_EQ(dr.ops.size(), 2u);
  EXPECT_EQ(dr.ops[0].color.red, 0xCCCC);
  EXPECT_EQ(dr.ops[1].namedColor, kADMTextColor);
  EXPECT_EQ(dr.texts(), std::vector<std::string>{"abc"});
  // Proportional: a real font draws "iiii" narrower than "WWWW".
  EXPECT_LT(drawer->GetTextWidth(d, "iiii"), drawer->GetTextWidth(d, "WWWW"));
  EXPECT_GT(drawer->GetTextWidth(d, Cp932FromUtf8("カ").c_str()), 0);
  EXPECT_FALSE(host::ui::uiFontFile().empty());
}

TEST_F(UiPalette, DriverChoosesTracksAndNotifies) {
  ADMDialogRef d = dialog->Create(kPlugin, "P2", 600, 5, nullptr, nullptr, 0);
  ADMItemRef menu = dialog->GetItem(d, kADMMenuItemID);
  list->SetMenuID(item->GetList(menu), 601);
  item->SetNotifyProc(menu, Notify);
  ASRect r{0, 0, 100, 100};
  ADMItemRef lb = dialog->CreateItem(d, 1, kADMListBoxType, &r, nullptr, 0);
  ADMListRef l = item->GetList(lb);
  list->SetTrackProc(l, Track);
  list->InsertEntry(l, 0);
  list->InsertEntry(l, 1);

  host::ui::PaletteDriver pd(ui);
  host::ui::Dialog& pal = *host::ui::fromRef(d);
  // Only this choice notifies the item. The separator below is refused, which leaves one
  // notification and adds one entry to failures.
  EXPECT_TRUE(pd.choose(pal, kADMMenuItemID, "Save"));
  EXPECT_FALSE(pd.choose(pal, kADMMenuItemID, "-"));
  EXPECT_EQ(seen.notifications, std::vector<std::string>{kADMUserChangedNotifier});
  // The active entry is cleared again once the choice is over, so a plug-in can read it only while
  // it is being notified.
  EXPECT_EQ(list->GetActiveEntry(item->GetList(menu)), nullptr);

  ticks = 100;  // ticks of 1/60 second; trackers tell milliseconds
  // Tick 100 is 100 * 1000 / 60 = 1666.67 milliseconds, cut to 1666; tick 130 gives 2166 for the
  // move in the same way.
  pd.pressEntry(pal, 1, 1);
  ticks = 130;
  pd.moveTo({40, 40});
  pd.release();
  ASSERT_EQ(seen.tracks.size(), 3u);
  EXPECT_EQ(seen.tracks[0], std::make_pair(kADMButtonDownAction, 1666u));
  EXPECT_EQ(seen.tracks[1], std::make_pair(kADMMouseMovedDownAction, 2166u));
  // Only the action is compared for the release, not its time.
  EXPECT_EQ(seen.tracks[2].first, kADMButtonUpAction);
  dialog->Destroy(d);
  EXPECT_EQ(failures.size(), 1u);  // the separator could not be chosen
}

// Texts held in UTF-8 (typed by the user, from the resources) go to the
// plug-ins in CP932. Where the call has an error result, a character CP932
// lacks makes it fail with nothing copied; where it has none, the character
// is left out. Never a "?" in its place.
TEST_F(UiPalette, TextsWithoutACp932FormAreRefusedOrLeftOut) {
  ADMDialogRef d = dialog->Create(kPlugin, "P4", 600, 5, nullptr, nullptr, 0);
  ASRect r{0, 0, 100, 20};
  ADMItemRef edit = dialog->CreateItem(d, 2, kADMListBoxType, &r, nullptr, 0);
  ADMEntryRef e = list->InsertEntry(item->GetList(edit), 0);
  const auto* basic = Suite<ADMBasicSuite>(ui, kADMBasicSuite);
  const auto* group = Suite<ADMDialogGroupSuite>(ui, kADMDialogGroupSuite);
  ASSERT_TRUE(basic && group);
  const struct {
    const char* utf8;
    const char* left;  // what the calls without an error result give
    bool refused;      // by the calls with one
  } rows[] = {
      {"カード", "カード", false},
      {"Café", "Caf", true},
      {"a\xEF\xBF\xBD"
       "b",
       "ab", true},  // U+FFFD, from bytes that were not CP932
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string left = Cp932FromUtf8(rows[i].left);
    char text[32];
    // The model's UTF-8 fields are set directly, because text handed in through the suites is
    // CP932 and could not carry the characters these rows need.
    host::ui::fromRef(edit)->text = rows[i].utf8;
    host::ui::fromRef(edit)->tip = rows[i].utf8;
    host::ui::fromRef(e)->text = rows[i].utf8;
    item->GetText(edit, text, sizeof text);
    EXPECT_EQ(text, left) << "i:" << i;
    // The length counts CP932 bytes after the dropping, not characters: 6 for the three katakana,
    // 3 for "Caf", 2 for "ab". A plug-in can thus size its buffer from it.
    EXPECT_EQ(item->GetTextLength(edit), static_cast<ASInt32>(left.size())) << "i:" << i;
    item->GetTipString(edit, text, sizeof text);
    EXPECT_EQ(text, left) << "i:" << i;
    entry->GetText(e, text, sizeof text);
    EXPECT_EQ(text, left) << "i:" << i;

    host::ui::fromRef(d)->dockGroup = rows[i].utf8;
    // The starting value shows whether a refused call left the caller's pointer alone.
    const char* name = "before";
    EXPECT_EQ(group->GetDialogGroupInfo(d, &name, nullptr),
              rows[i].refused ? kSPBadParameterError : kNoErr)
        << "i:" << i;
    EXPECT_EQ(name, rows[i].refused ? std::string("before") : left) << "i:" << i;
  }
  char text[32] = "x";
  // String indexes count from 1, so 1 is the katakana entry and 2 is "Café".
  EXPECT_EQ(basic->GetIndexString(kPlugin, 16000, 1, text, sizeof text), kNoErr);
  EXPECT_EQ(text, Cp932FromUtf8("カード"));
  // The buffer still holds the first string here, so finding it empty afterwards proves that the
  // failing call cleared it.
  EXPECT_EQ(basic->GetIndexString(kPlugin, 16000, 2, text, sizeof text), kSPBadParameterError);
  EXPECT_STREQ(text, "");
  dialog->Destroy(d);
}

TEST_F(UiPalette, RadioGroupKeepsOneOn) {
  ADMDialogRef d = dialog->Create(kPlugin, "P3", 600, 5, nullptr, nullptr, 0);
  const auto* radio = Suite<ADMRadioGroupSuite>(ui, kADMRadioGroupSuite);
  ADMRadioGroupRef g = radio->Create(d);
  ASRect r{0, 0, 10, 10};
  ADMItemRef a = dialog->CreateItem(d, 8, kADMPictureRadioButtonType, &r, nullptr, 0);
  ADMItemRef b = dialog->CreateItem(d, 9, kADMPictureRadioButtonType, &r, nullptr, 0);
  radio->AddItem(g, a);
  radio->AddItem(g, b);
  // Setting the value through the item suite is enough for the group to report this button as
  // selected.
  item->SetIntValue(a, 1);
  EXPECT_EQ(radio->GetSelectedItem(g), a);
  host::ui::PaletteDriver pd(ui);
  // Pressing item 9 turns b on, and the group must turn a off without any call from the test.
  pd.press(*host::ui::fromRef(d), 9);
  EXPECT_EQ(item->GetIntValue(a), 0);
  EXPECT_EQ(radio->GetSelectedItem(g), b);
  dialog->Destroy(d);
}

}  // namespace

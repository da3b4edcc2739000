// The palette's tracker queue: events that arrive while one is handled.
#include <functional>
#include <utility>

#include "host/ui/drawing.h"
#include "tag_harness.h"
#include "taglist/palette_entries.h"
#include "taglist/tag_list.h"
#include "taglist/tag_palette.h"
#include "varda_sdk/ai_document.h"

namespace {

// A document whose caret is always there; asking for it runs what the test
// puts here (the user clicking on while the double press is handled).
std::function<void()> g_duringInsert;

ASErr NoDocument(AIDocumentHandle*) {
  return kSPBadParameterError;
}
ASErr Nothing() {
  return kNoErr;
}
ASErr Selection(TextRangesRef* ranges) {
  *ranges = nullptr;
  return kSPBadParameterError;  // nothing is inserted
}
ASErr Caret(ASBoolean* value) {
  *value = 1;
  // Once only: the queued presses find no more clicks.
  if (std::function<void()> clicks = std::exchange(g_duringInsert, nullptr)) clicks();
  return kNoErr;
}
ASErr Yes(ASBoolean* value) {
  *value = 1;
  return kNoErr;
}
ASErr SetModified(ASBoolean) {
  return kNoErr;
}
const AIDocumentSuite kCaretDocument = {NoDocument, Nothing, Nothing, Selection,  Yes,
                                        Caret,      Nothing, Yes,     SetModified};

using TagTracker = TagHarness;

TEST_F(TagTracker, EventsDuringADoublePressAreQueuedUpToTenAndHandledInOrder) {
  sDocument = &kCaretDocument;
  ASSERT_EQ(CreateADMDialog(nullptr), kNoErr);
  ASSERT_NE(g->paletteDialog, nullptr);
  for (const char* n : {"A", "B", "C"}) g->tagList->Add(n);
  RebuildTagList();
  host::ui::Dialog* palette = host::ui::fromRef(g->paletteDialog);
  host::ui::List& list = *palette->item(1)->list;
  ASSERT_EQ(list.entries.size(), 3u);

  auto pressOn = [&](int row, uint32_t time) {
    host::ui::Tracker t;
    const ASRect r = host::ui::entryRect(*list.at(row));
    t.point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    t.action = kADMButtonDownAction;
    t.buttonDown = true;
    t.time = time;
    return ListItemTrackProc(reinterpret_cast<ADMEntryRef>(list.at(row)), host::ui::toRef(&t));
  };

  EXPECT_TRUE(pressOn(0, 100));  // selects row 0
  EXPECT_TRUE(list.at(0)->selected());
  int queuedAtEnd = -1;
  g_duringInsert = [&] {
    // Eleven presses arrive while the double press inserts: ten are kept.
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(pressOn(i < 10 ? 2 : 1, 5000 + i)) << "i:" << i;
    queuedAtEnd = g->eventCount;
    EXPECT_FALSE(list.at(2)->selected());  // nothing handled yet
  };
  EXPECT_TRUE(pressOn(0, 150));  // a double press
  EXPECT_EQ(queuedAtEnd, 10);
  EXPECT_EQ(g->eventCount, 0);
  EXPECT_EQ(g->trackingBusy, 0);
  // Then the queue in order: row 2 pressed first, then nine presses on it.
  EXPECT_FALSE(list.at(0)->selected());
  EXPECT_FALSE(list.at(1)->selected());  // the eleventh was dropped
  EXPECT_TRUE(list.at(2)->selected());
  ASSERT_NE(g->tagList->Selected(), nullptr);
  EXPECT_STREQ(g->tagList->Selected()->name, "C");
  // Presses on the selected row alternate between a double press (0) and a
  // new first press: 5001 is a double press, 5002 a first one ... 5009 a double.
  EXPECT_EQ(g->lastPressTime, 0u);
  sDocument = nullptr;
  g_duringInsert = nullptr;
}

TEST_F(TagTracker, ASecondPressBefore2000AfterTheFirstIsADoublePress) {
  int caretAsked = 0;
  sDocument = &kCaretDocument;
  ASSERT_EQ(CreateADMDialog(nullptr), kNoErr);
  g->tagList->Add("A");
  RebuildTagList();
  host::ui::List& list = *host::ui::fromRef(g->paletteDialog)->item(1)->list;
  auto pressAt = [&](uint32_t time) {
    host::ui::Tracker t;
    const ASRect r = host::ui::entryRect(*list.at(0));
    t.point = {r.left + 5, r.top + 5};
    t.action = kADMButtonDownAction;
    t.time = time;
    ListItemTrackProc(reinterpret_cast<ADMEntryRef>(list.at(0)), host::ui::toRef(&t));
  };
  struct Case {
    uint32_t second;
    bool doublePress;
    uint32_t lastPress;
  } const cases[] = {{11999, true, 0}, {12000, false, 12000}, {10000, true, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    list.select(list.at(0), false);
    pressAt(10000);  // first press: selects
    EXPECT_EQ(g->lastPressTime, 10000u) << "i:" << i;
    caretAsked = 0;
    g_duringInsert = [&] { ++caretAsked; };
    pressAt(cases[i].second);
    g_duringInsert = nullptr;
    EXPECT_EQ(caretAsked == 1, cases[i].doublePress) << "i:" << i;
    EXPECT_EQ(g->lastPressTime, cases[i].lastPress) << "i:" << i;
  }
  sDocument = nullptr;
}

}  // namespace

// A row of the record list dragged onto the artwork, and the repeated press that
// selects what was composed.
#include "palette_session.h"
#include "varda_sdk/ai_tag.h"

namespace {

constexpr char kPeople[] = "Name,Code\r\nAoki,A1\r\nBaba,B2\r\nChiba,C3\r\n";

// The tag suite with a hook run when a tag is set: composition sets tags, so the
// hook runs in the middle of a drop.
const AITagSuite* gRealTags = nullptr;
std::function<void()> gOnSetTag;
ASErr SetTagHooked(AIArtHandle art, const char* name, const char* type, const char* value) {
  const ASErr e = gRealTags->SetTag(art, name, type, value);
  if (gOnSetTag) {
    auto hook = std::move(gOnSetTag);
    gOnSetTag = nullptr;
    hook();
  }
  return e;
}
AITagSuite gHookedTags;

class PaletteDrag : public PaletteSession {
 protected:
  void SetUp() override {
    PaletteSession::SetUp();
    before_start_ = [](host::Session& s) {
      gRealTags = static_cast<const AITagSuite*>(
          s.host().registry().table(kAITagSuite, kAITagSuiteVersion));
      gHookedTags = *gRealTags;
      gHookedTags.SetTag = SetTagHooked;
      s.host().registry().add({kAITagSuite, kAITagSuiteVersion, &gHookedTags});
    };
    Start(CardsSvg({Grid(1, 2, "<!--Name-->")}));
    Open(File("people.csv", kPeople));
  }
  // The press point of an entry: its centre, local to the list.
  ASPoint EntryCentre(int index) { return {320, 10 + 20 * index}; }
  // The outline expected around a card, in window pixels.
  host::PixelRect Outline(const std::string& id) {
    host::Rect b = doc().bounds(Art(id));
    host::PixelPoint a = doc().view.artworkToWindow({b.left, b.top});
    host::PixelPoint z = doc().view.artworkToWindow({b.right, b.bottom});
    return {a.h - 1, a.v - 1, z.h + 1, z.v + 1};
  }
};

TEST_F(PaletteDrag, EventsArrivingDuringADropAreQueuedAndHandledInOrder) {
  const ASPoint p = EntryCentre(1);
  pd().pressEntry(pal(), 1, 1, p);
  pd().dragToView(OverCard("r0c0"));
  // While the drop composes, a press and a long move arrive.
  gOnSetTag = [&] {
    session_->host().advance(150);  // past the double-press time
    pd().pressEntry(pal(), 1, 1, p);
    pd().moveTo({p.h + 30, p.v});
    EXPECT_EQ(merge().palette.queuedEvents, 2);
  };
  pd().release();
  EXPECT_EQ(ComposedRecord("r0c0"), 1);
  // Handled after the drop, press first: the move found the press armed.
  EXPECT_EQ(merge().palette.queuedEvents, 0);
  EXPECT_EQ(merge().palette.trackingBusy, 0);
  EXPECT_EQ(merge().palette.dragArmed, 1);
  EXPECT_EQ(merge().palette.dragging, 1);
}

TEST_F(PaletteDrag, NinePixelsStartADragEightDoNot) {
  struct Case {
    int dh, dv;
    bool drags;
  } const cases[] = {{8, 8, false}, {-8, 8, false}, {9, 0, true}, {0, -9, true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ASPoint p = EntryCentre(1);
    pd().pressEntry(pal(), 1, 1, p);
    pd().moveTo({p.h + cases[i].dh, p.v + cases[i].dv});
    EXPECT_EQ(merge().palette.dragging != 0, cases[i].drags) << "i:" << i;
    pd().release();
    EXPECT_EQ(merge().palette.dragging, 0) << "i:" << i;
    session_->host().advance(200);  // no repeated press
  }
  for (const char* card : {"r0c0", "r0c1"}) {
    EXPECT_EQ(ComposedRecord(card), -1) << card;
    EXPECT_EQ(CardText(card), "<!--Name-->") << card;
  }
}

TEST_F(PaletteDrag, ReleaseOnACardComposesItsRecordIntoIt) {
  const ASPoint p = EntryCentre(2);
  pd().pressEntry(pal(), 1, 2, p);
  pd().moveTo({p.h + 20, p.v});
  pd().dragToView(OverCard("r0c1"));
  pd().release();
  EXPECT_EQ(ComposedRecord("r0c1"), 2);
  EXPECT_EQ(CardText("r0c1"), "Chiba");
  EXPECT_EQ(ComposedRecord("r0c0"), -1);
  EXPECT_EQ(CardText("r0c0"), "<!--Name-->");
  EXPECT_TRUE(doc().view.overlay().empty()) << "the outline is erased";
}

TEST_F(PaletteDrag, ReleaseOutsideAnyTemplateComposesNothing) {
  const ASPoint p = EntryCentre(0);
  pd().pressEntry(pal(), 1, 0, p);
  pd().dragToView(OverCard("r0c0"));
  pd().dragToView({5, 5});  // off every card
  pd().release();
  for (const char* card : {"r0c0", "r0c1"}) {
    EXPECT_EQ(ComposedRecord(card), -1) << card;
    EXPECT_EQ(CardText(card), "<!--Name-->") << card;
  }
}

TEST_F(PaletteDrag, TheOutlineFollowsTheTemplateUnderTheMouse) {
  pd().pressEntry(pal(), 1, 0, EntryCentre(0));
  pd().dragToView(OverCard("r0c0"));
  ASSERT_EQ(doc().view.overlay().size(), 1u);
  EXPECT_EQ(doc().view.overlay()[0].rect, Outline("r0c0"));
  EXPECT_EQ(doc().view.overlay()[0].pen, 2);
  pd().dragToView(OverCard("r0c1"));
  ASSERT_EQ(doc().view.overlay().size(), 1u);
  EXPECT_EQ(doc().view.overlay()[0].rect, Outline("r0c1"));
  pd().dragToView({5, 5});
  EXPECT_TRUE(doc().view.overlay().empty());
  pd().release();
}

TEST_F(PaletteDrag, ALockedLayerIsUnlockedForTheDropAndLockedAgain) {
  doc().layers()[0]->editable = false;
  pd().pressEntry(pal(), 1, 1, EntryCentre(1));
  pd().dragToView(OverCard("r0c0"));
  pd().release();
  EXPECT_EQ(ComposedRecord("r0c0"), 1);
  EXPECT_EQ(CardText("r0c0"), "Baba");
  EXPECT_FALSE(doc().layers()[0]->editable);
}

// Text edits pass on a locked layer; placing an image does not. So an image
// frame shows whether the drop unlocked the layer.
TEST_F(PaletteDrag, ALockedLayersImageFrameTakesItsImage) {
  Stop();
  Start(CardsSvg({Grid(1, 1, "<!--varda:image-->")}));
  fs::copy_file(fs::path(VARDA_SOURCE_DIR) / "tests/compose/fixtures/wide.png", dir_ / "wide.png");
  Open(File("images.csv", "Name,varda:image\r\nAoki,wide.png\r\n"));
  doc().layers()[0]->editable = false;
  pd().pressEntry(pal(), 1, 0, EntryCentre(0));
  pd().dragToView(OverCard("r0c0"));
  pd().release();
  bool placed = false;
  doc().forEachArt([&](ArtObject* a) { placed = placed || a->kind == host::ArtKind::kPlaced; });
  EXPECT_TRUE(placed) << "the image was placed in the locked layer's card";
  EXPECT_FALSE(doc().layers()[0]->editable);
}

TEST_F(PaletteDrag, ASecondPressSoonAfterSelectsTheComposedArt) {
  pd().pressEntry(pal(), 1, 1, EntryCentre(1));
  pd().dragToView(OverCard("r0c1"));
  pd().release();
  ASSERT_EQ(ComposedRecord("r0c1"), 1);
  auto selected = [&](const std::string& id) {
    return (Art(id)->first->attrs & kArtSelected) != 0 ||
           (Art(id)->last->attrs & kArtSelected) != 0;
  };
  // Later than the double-press time: a new press only.
  session_->host().advance(150);  // 2.5 seconds
  pd().pressEntry(pal(), 1, 1, EntryCentre(1));
  pd().release();
  EXPECT_FALSE(selected("r0c1"));
  // Soon after: the art composed from record 1 is selected, the other card not.
  session_->host().advance(60);  // 1 second
  pd().pressEntry(pal(), 1, 1, EntryCentre(1));
  pd().release();
  EXPECT_TRUE(selected("r0c1"));
  EXPECT_FALSE(selected("r0c0"));
  EXPECT_EQ(merge().palette.lastPressTime, 0u);
}

}  // namespace

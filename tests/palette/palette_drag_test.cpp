// A row of the record list dragged onto the artwork, and the repeated press that
// selects what was composed.
#include "palette_session.h"

namespace {

constexpr char kPeople[] = "Name,Code\r\nAoki,A1\r\nBaba,B2\r\nChiba,C3\r\n";

class PaletteDrag : public PaletteSession {
 protected:
  void SetUp() override {
    PaletteSession::SetUp();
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

TEST_F(PaletteDrag, NinePixelsStartADragEightDoNot) {
  struct Case {
    int dh, dv;
    bool drags;
  } const cases[] = {{8, 8, false}, {-8, 8, false}, {9, 0, true}, {0, -9, true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ASPoint p = EntryCentre(1);
    pd().press_entry(pal(), 1, 1, p);
    pd().move_to({p.h + cases[i].dh, p.v + cases[i].dv});
    EXPECT_EQ(merge().palette.dragging != 0, cases[i].drags) << "i:" << i;
    pd().release();
    EXPECT_EQ(merge().palette.dragging, 0) << "i:" << i;
    session_->host().advance(200);  // no repeated press
  }
  EXPECT_EQ(merge().pending.composeCalls, 0);
}

TEST_F(PaletteDrag, ReleaseOnACardComposesItsRecordIntoIt) {
  const ASPoint p = EntryCentre(2);
  pd().press_entry(pal(), 1, 2, p);
  pd().move_to({p.h + 20, p.v});
  pd().drag_to_view(OverCard("r0c1"));
  pd().release();
  EXPECT_EQ(merge().pending.composeCalls, 1);
  EXPECT_EQ(ComposedRecord("r0c1"), 2);
  EXPECT_EQ(ComposedRecord("r0c0"), -1);
  EXPECT_TRUE(doc().view.overlay().empty()) << "the outline is erased";
}

TEST_F(PaletteDrag, ReleaseOutsideAnyTemplateComposesNothing) {
  const ASPoint p = EntryCentre(0);
  pd().press_entry(pal(), 1, 0, p);
  pd().drag_to_view(OverCard("r0c0"));
  pd().drag_to_view({5, 5});  // off every card
  pd().release();
  EXPECT_EQ(merge().pending.composeCalls, 0);
}

TEST_F(PaletteDrag, TheOutlineFollowsTheTemplateUnderTheMouse) {
  pd().press_entry(pal(), 1, 0, EntryCentre(0));
  pd().drag_to_view(OverCard("r0c0"));
  ASSERT_EQ(doc().view.overlay().size(), 1u);
  EXPECT_EQ(doc().view.overlay()[0].rect, Outline("r0c0"));
  EXPECT_EQ(doc().view.overlay()[0].pen, 2);
  pd().drag_to_view(OverCard("r0c1"));
  ASSERT_EQ(doc().view.overlay().size(), 1u);
  EXPECT_EQ(doc().view.overlay()[0].rect, Outline("r0c1"));
  pd().drag_to_view({5, 5});
  EXPECT_TRUE(doc().view.overlay().empty());
  pd().release();
}

TEST_F(PaletteDrag, ALockedLayerIsUnlockedForTheDropAndLockedAgain) {
  doc().layers()[0]->editable = false;
  pd().press_entry(pal(), 1, 1, EntryCentre(1));
  pd().drag_to_view(OverCard("r0c0"));
  pd().release();
  EXPECT_EQ(ComposedRecord("r0c0"), 1);
  EXPECT_EQ(merge().pending.composeOnLockedLayer, 0);
  EXPECT_FALSE(doc().layers()[0]->editable);
}

TEST_F(PaletteDrag, ASecondPressSoonAfterSelectsTheComposedArt) {
  pd().press_entry(pal(), 1, 1, EntryCentre(1));
  pd().drag_to_view(OverCard("r0c1"));
  pd().release();
  ASSERT_EQ(ComposedRecord("r0c1"), 1);
  auto selected = [&](const std::string& id) {
    return (Art(id)->first->attrs & kArtSelected) != 0 ||
           (Art(id)->last->attrs & kArtSelected) != 0;
  };
  // Later than the double-press time: a new press only.
  session_->host().advance(150);  // 2.5 seconds
  pd().press_entry(pal(), 1, 1, EntryCentre(1));
  pd().release();
  EXPECT_FALSE(selected("r0c1"));
  // Soon after: the art composed from record 1 is selected, the other card not.
  session_->host().advance(60);  // 1 second
  pd().press_entry(pal(), 1, 1, EntryCentre(1));
  pd().release();
  EXPECT_TRUE(selected("r0c1"));
  EXPECT_FALSE(selected("r0c0"));
  EXPECT_EQ(merge().palette.lastPressTime, 0u);
}

}  // namespace

// The record list's rows as drawn, the search filter, and the palette replaced when
// the folder list is shown.
#include "host/ui/drawing.h"
#include "palette_session.h"

namespace {

class RecordRows : public PaletteSession {};

TEST_F(RecordRows, RowsDrawTheirVisibleFieldsShortenedToTheColumn) {
  Start("");
  // Column 0 holds a text exactly as wide as it, one a pixel wider, and an empty field.
  const int w = host::ui::textWidth("Abcdefgh");
  std::string csv = "A,B,C\r\nAbcdefgh,x,y\r\nAbcdefghi,,z\r\n";
  Open(File("rows.csv", csv));
  merge().palette.csvList->SetWidth(0, w);
  const std::string wider = "Abcdefghi";
  ASSERT_GT(host::ui::textWidth(wider), w);

  const host::ui::Drawer row0 = pd().drawEntry(pal(), 1, 0);
  ASSERT_EQ(row0.texts(), (std::vector<std::string>{"Abcdefgh", "x", "y"}));
  const host::ui::Drawer row1 = pd().drawEntry(pal(), 1, 1);
  const std::vector<std::string> t1 = row1.texts();
  ASSERT_EQ(t1.size(), 2u);  // the empty field draws nothing
  EXPECT_EQ(t1[0].substr(t1[0].size() - 3), "...");
  EXPECT_LT(host::ui::textWidth(t1[0]), w);
  EXPECT_EQ(t1[1], "z");
  // The third column keeps its place after the empty one: left = w + 100, base line 13.
  const host::ui::DrawOp* z = nullptr;
  for (const host::ui::DrawOp& op : row1.ops)
    if (op.kind == host::ui::DrawOp::Kind::kText && op.text == "z") z = &op;
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->from.h, w + 100);
  EXPECT_EQ(z->from.v, 40 - 7);  // the second row's bottom is 40
  EXPECT_EQ(z->namedColor, kADMTextColor);
}

TEST_F(RecordRows, ASelectedRowIsGreyWithTheSelectedTextColour) {
  Start("");
  Open(File("rows.csv", "A\r\nx\r\ny\r\n"));
  pd().pressEntry(pal(), 1, 1);
  pd().release();
  struct Case {
    int index;
    uint16_t fill;
    int text_color;
  } const cases[] = {{0, 0xFFFF, kADMTextColor}, {1, 0xCCCC, kADMHiliteTextColor}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const host::ui::Drawer d = pd().drawEntry(pal(), 1, cases[i].index);
    ASSERT_GE(d.ops.size(), 4u) << "i:" << i;
    EXPECT_EQ(d.ops[1].kind, host::ui::DrawOp::Kind::kFill);
    EXPECT_EQ(d.ops[1].rect.left, 1) << "i:" << i;
    EXPECT_EQ(d.ops[1].rect.bottom, d.bounds.bottom - 2) << "i:" << i;
    EXPECT_EQ(d.ops[1].color.red, cases[i].fill) << "i:" << i;
    EXPECT_EQ(d.ops[2].kind, host::ui::DrawOp::Kind::kLine);
    EXPECT_EQ(d.ops.back().namedColor, cases[i].text_color) << "i:" << i;
  }
  EXPECT_EQ(merge().palette.csvList->GetCurrent(), merge().palette.csvList->at(1));
}

TEST_F(RecordRows, WithTheSearchResultShownOnlyFoundRecordsAreListed) {
  Start("");
  Open(File("rows.csv", "A\r\nr0\r\nr1\r\nr2\r\nr3\r\n"));
  merge().palette.csvList->at(1)->found = 1;
  merge().palette.csvList->at(3)->found = 1;
  merge().findMode = 1;
  // Choosing the current file again in the flyout's absence: the pop-up's text.
  pd().dismiss(pal(), -5);
  std::string before = merge().aidbfname;
  std::snprintf(merge().aidbfname, sizeof merge().aidbfname, "%s", "other");
  pd().dismiss(pal(), -5);  // the pop-up's text differs: it becomes current, list rebuilt
  EXPECT_EQ(std::string(merge().aidbfname), before);
  EXPECT_EQ(RecordIDs(), (std::vector<int>{1, 3}));
}

TEST_F(RecordRows, ShowingTheFolderListReplacesThePalette) {
  Start("");
  Open(File("rows.csv", "A\r\nx\r\n"));
  host::ui::Dialog* old = &pal();
  const size_t palettes = ui().palettes().size();
  EXPECT_EQ(old->item(4), nullptr);
  pd().press(*old, 3);
  host::ui::Dialog* now = &pal();
  ASSERT_NE(now, old);
  EXPECT_FALSE(old->visible);
  EXPECT_TRUE(now->visible);
  EXPECT_EQ(merge().browseMode, 1);
  EXPECT_NE(now->item(4), nullptr);  // the folder list and its buttons
  EXPECT_NE(now->item(13), nullptr);
  EXPECT_EQ(now->item(3)->picture, 16258);
  EXPECT_EQ(now->item(3)->tip, "Hide Folder List");
  EXPECT_EQ(RecordIDs(), std::vector<int>{0});
  EXPECT_EQ(ui().palettes().size(), palettes + 1);  // the retired one stays until
  Tick();                                           // the next tick
  EXPECT_EQ(ui().palettes().size(), palettes);
}

TEST_F(RecordRows, ItemEventsWhileOneIsHandledAndOtherNotificationsAreDropped) {
  Start("");
  Open(File("rows.csv", "A,B,C,D,E,F,G,H\r\nx,x,x,x,x,x,x,x\r\n"));
  ASSERT_TRUE(pal().item(12)->enabled);
  // A nested notification (the flag set by the event being handled) does nothing.
  merge().palette.notifyBusy = 1;
  pd().press(pal(), 3);
  EXPECT_EQ(merge().browseMode, 0);
  merge().palette.notifyBusy = 0;
  // Other notifications than the user's change reach only the scrollbars.
  ui().notify(*pal().item(3), "ADM Bounds Changed Notifier");
  EXPECT_EQ(merge().browseMode, 0);
  const int left = pal().item(14)->bounds.left;
  pal().item(12)->value = 50;
  ui().notify(*pal().item(12), "ADM Intermediate Changed Notifier");
  EXPECT_EQ(pal().item(14)->bounds.left, left - 50);
}

}  // namespace

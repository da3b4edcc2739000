// Auto-pagination by order and by keys through the palette's flyout menu, and the
// actions that replay it.
#include "palette_session.h"

namespace {

// Record i reads "Pi,Ki", so a card's text tells which record filled it: "P3" can only be record
// 3. With n = 0 only the title line is left.
std::string CsvOf(int n) {
  std::string csv = "Name,Code\r\n";
  for (int i = 0; i < n; ++i) csv += "P" + std::to_string(i) + ",K" + std::to_string(i) + "\r\n";
  return csv;
}

// The tests compare record indexes by card position, whatever order the cards were filled in. A
// card that got no record reads as -1.
class Pagination : public PaletteSession {
 protected:
  // Record index each card of a 3 × 3 grid got, row by row from the top left.
  std::vector<int> GridRecords() {
    std::vector<int> got;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        got.push_back(ComposedRecord("r" + std::to_string(r) + "c" + std::to_string(c)));
    return got;
  }
  // The entry is found by its English text. A failed ASSERT_TRUE here leaves only this helper, so
  // the calling test still runs its own checks.
  void ByOrder() { ASSERT_TRUE(pd().choose(pal(), -5, "Auto-pagination ( by order )")); }
};

// Each list is read by card, not by filling order. In direction 1 the top left card holds record 2
// and the top right one record 0, so rows fill from right to left. In direction 3 record 0 is at
// the top right and record 1 below it, so columns fill downwards, starting with the rightmost.
TEST_F(Pagination, ByOrderInEachDirection) {
  struct Case {
    int direction;
    std::vector<int> want;  // by card, row by row from the top left
  } const cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {1, {2, 1, 0, 5, 4, 3, 8, 7, 6}},
      {2, {0, 3, 6, 1, 4, 7, 2, 5, 8}},
      {3, {6, 3, 0, 7, 4, 1, 8, 5, 2}},
      // Layer order, upper to lower: the host lists a layer's art from the
      // topmost, the last in the file (here the bottom right card).
      {4, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {5, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {9, {8, 7, 6, 5, 4, 3, 2, 1, 0}},  // outside 0 to 5: document order
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new session for each case, so that no card still carries a record composed under the
    // previous direction.
    Start(CardsSvg({Grid(3, 3, "<!--Name-->")}));
    Open(File("nine.csv", CsvOf(9)));
    merge().directionOfLayout = static_cast<int16_t>(cases[i].direction);
    ByOrder();
    EXPECT_EQ(GridRecords(), cases[i].want) << "i:" << i << " direction " << cases[i].direction;
    Stop();
  }
}

// Entry 4 is selected in both cases. With the flag at 1 the selection is ignored and record 0
// comes first. With 0, records 4 to 8 fill five cards and the last four stay at -1, as the list
// does not wrap round to record 0.
TEST_F(Pagination, FromTheFifthSelectedEntry) {
  struct Case {
    uint8_t fromFile;
    std::vector<int> want;
  } const cases[] = {{1, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {0, {4, 5, 6, 7, 8, -1, -1, -1, -1}}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Start(CardsSvg({Grid(3, 3, "<!--Name-->")}));
    Open(File("nine.csv", CsvOf(9)));
    merge().startingPositionFromCSVFile = cases[i].fromFile;
    pd().pressEntry(pal(), 1, 4);
    pd().release();
    ByOrder();
    EXPECT_EQ(GridRecords(), cases[i].want) << "i:" << i;
    Stop();
  }
}

TEST_F(Pagination, MoreUnitsThanRecordsLeavesTheRest) {
  Start(CardsSvg({Grid(3, 3, "<!--Name-->")}));
  Open(File("five.csv", CsvOf(5)));
  ByOrder();
  EXPECT_EQ(GridRecords(), (std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1, -1}));
}

// Five records are at hand, so it is the lone card, not a lack of data, that stops the
// composition.
TEST_F(Pagination, ASingleUnitComposesNothingAndItsLayerStaysLocked) {
  Start(CardsSvg({Grid(1, 1, "<!--Name-->")}));
  Open(File("five.csv", CsvOf(5)));
  doc().layers()[0]->editable = false;
  ByOrder();
  EXPECT_EQ(ComposedRecord("r0c0"), -1);
  EXPECT_EQ(CardText("r0c0"), "<!--Name-->");
  EXPECT_FALSE(doc().layers()[0]->editable);
}

TEST_F(Pagination, ALockedLayersCardsAreComposedAndItIsLockedAgain) {
  std::vector<CardSpec> top = Grid(1, 3, "<!--Name-->");
  std::vector<CardSpec> bottom = Grid(3, 3, "<!--Name-->");
  // Grid names its cards from row 0, so dropping the first three leaves r1c0 to r2c2. The ids stay
  // unique across the two layers, and GridRecords can read them as one 3 × 3 grid.
  bottom.erase(bottom.begin(), bottom.begin() + 3);  // rows 1 and 2
  Start(CardsSvg({top, bottom}));
  Open(File("nine.csv", CsvOf(9)));
  doc().layers()[1]->editable = false;
  ByOrder();
  // The numbering runs on across the layers: records 0 to 2 go to the upper one and 3 to 8 to the
  // locked one.
  EXPECT_EQ(GridRecords(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(CardText("r1c0"), "P3") << "the locked layer's card took its record's text";
  EXPECT_FALSE(doc().layers()[1]->editable);
  // Locking again must touch only the layer that was locked before the run.
  EXPECT_TRUE(doc().layers()[0]->editable);
}

// Text edits pass on a locked layer; placing an image does not.
TEST_F(Pagination, ALockedLayersImageFramesTakeTheirImages) {
  Start(CardsSvg({Grid(1, 2, "<!--varda:image-->")}));
  // The records name the image without a folder, so it is copied into the test's own folder.
  fs::copy_file(fs::path(VARDA_SOURCE_DIR) / "tests/compose/fixtures/wide.png", dir_ / "wide.png");
  Open(File("images.csv", "Name,varda:image\r\nAoki,wide.png\r\nBaba,wide.png\r\n"));
  doc().layers()[0]->editable = false;
  ByOrder();
  int placed = 0;
  doc().forEachArt([&](ArtObject* a) { placed += a->kind == host::ArtKind::kPlaced ? 1 : 0; });
  EXPECT_EQ(placed, 2);
  EXPECT_FALSE(doc().layers()[0]->editable);
}

// ComposedRecord gives a record's index in the file, which sorting does not change. The sorted
// list runs Aoki, Kato, Sato, hence 1, 2, 0.
TEST_F(Pagination, SortedListIsComposedInItsOrder) {
  Start(CardsSvg({Grid(1, 3, "<!--Name-->")}));
  Open(File("three.csv", "Name,Code\r\nSato,1\r\nAoki,2\r\nKato,3\r\n"));
  ASSERT_TRUE(pd().choose(pal(), -5, "Name"));
  ByOrder();
  EXPECT_EQ(ComposedRecord("r0c0"), 1);  // Aoki
  EXPECT_EQ(ComposedRecord("r0c1"), 2);  // Kato
  EXPECT_EQ(ComposedRecord("r0c2"), 0);  // Sato
}

// A1 occurs twice, in records 0 and 2, so the order of the list decides which of them a card gets.
constexpr char kCodes[] = "Name,Code\r\nAoki,A1\r\nBaba,B2\r\nAbe,A1\r\n";

// Each card names the code it wants next to the field to be filled. Z9 matches no record in
// kCodes.
std::vector<CardSpec> KeyCards() {
  return {{"a", 40, 60, "<!--Code=A1--> <!--Name-->"},
          {"b", 220, 60, "<!--Code=B2--> <!--Name-->"},
          {"z", 400, 60, "<!--Code=Z9--> <!--Name-->"}};
}

TEST_F(Pagination, ByKeysTheFirstListedRecordWins) {
  Start(CardsSvg({KeyCards()}));
  Open(File("codes.csv", kCodes));
  ASSERT_TRUE(pd().choose(pal(), -5, "Auto-pagination ( by keys )"));
  EXPECT_EQ(ComposedRecord("a"), 0);
  EXPECT_EQ(ComposedRecord("b"), 1);
  EXPECT_EQ(ComposedRecord("z"), -1);  // no record: the unit is left
  // Sorted by name, Abe (record 2) is listed before Aoki.
  ASSERT_TRUE(pd().choose(pal(), -5, "Name"));
  // This run meets cards that are already composed. Card "a" going from record 0 to 2 shows that
  // its key can still be matched after the first run.
  ASSERT_TRUE(pd().choose(pal(), -5, "Auto-pagination ( by keys )"));
  EXPECT_EQ(ComposedRecord("a"), 2);
}

// The second action gets no parameters and works on the file the first one opened, so their order
// matters.
TEST_F(Pagination, OpenThenAutoFormByKeyReplayWithoutThePalette) {
  Start(CardsSvg({KeyCards()}));
  host::ActionParams params;
  params.values[VARDA_FOURCC('p', 'a', 't', 'h')] = File("codes.csv", kCodes);
  ASSERT_EQ(session_->host().actions().play("KVX_VARDA_Open", 0, &params), kNoErr);
  ASSERT_EQ(session_->host().actions().play("KVX_VARDA_AutoFormByKey", 0, nullptr), kNoErr);
  EXPECT_EQ(ComposedRecord("a"), 0);
  EXPECT_EQ(ComposedRecord("b"), 1);
}

TEST_F(Pagination, AutoFormByKeyIsRecordedFromTheMenu) {
  Start(CardsSvg({KeyCards()}));
  Open(File("codes.csv", kCodes));
  // Recording starts after the file is open, so the single action expected below is the one from
  // the menu choice.
  session_->host().actions().setRecording(true);
  ASSERT_TRUE(pd().choose(pal(), -5, "Auto-pagination ( by keys )"));
  ASSERT_EQ(session_->host().actions().recorded().size(), 1u);
  EXPECT_EQ(session_->host().actions().recorded()[0].name, "KVX_VARDA_AutoFormByKey");
}

}  // namespace

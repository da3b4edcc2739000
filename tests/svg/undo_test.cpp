#include "host/svg/undo.h"

#include <gtest/gtest.h>

#include "host/document/document_suites.h"
#include "host/svg/svg.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_undo.h"

namespace host::testing {
namespace {

template <typename T>
const T* find(const std::vector<SuiteEntry>& all, std::string_view name) {
  for (const SuiteEntry& e : all)
    if (e.name == name) return static_cast<const T*>(e.table);
  return nullptr;
}

size_t countArt(const Document& d) {
  size_t n = 0;
  d.forEachArt([&](ArtObject*) { ++n; });
  return n;
}

// A store with the document and undo suites, and the ones the tests call.
class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const SuiteEntry& e : svg::undoSuites(store)) all.push_back(e);
    undo = find<AIUndoSuite>(all, kAIUndoSuite);
    shapes = find<AIShapeConstructionSuite>(all, kAIShapeConstructionSuite);
    tags = find<AITagSuite>(all, kAITagSuite);
    ASSERT_TRUE(undo && shapes && tags);
  }
  DocumentStore store;
  std::vector<SuiteEntry> all = documentSuites(store);
  const AIUndoSuite* undo = nullptr;
  const AIShapeConstructionSuite* shapes = nullptr;
  const AITagSuite* tags = nullptr;
};

TEST_F(UndoTest, UndoGoesBackToThePointBeforeTheCommandAndRedoForward) {
  store.create();
  AIArtHandle r = nullptr;
  ASSERT_EQ(kNoErr, shapes->NewRect(10, 0, 0, 10, false, &r));
  tags->SetTag(r, "QVTagID", kTagString, "1");
  // A command: two more rectangles.
  svg::markUndoPoint(store);
  AIArtHandle a = nullptr, b = nullptr;
  shapes->NewRect(20, 0, 0, 20, false, &a);
  shapes->NewRect(30, 0, 0, 30, false, &b);
  undo->SetUndoText("Undo Compose", "Redo Compose");
  EXPECT_EQ(3u, countArt(*store.current()));
  ASSERT_EQ(kNoErr, undo->UndoChanges());
  EXPECT_EQ(1u, countArt(*store.current()));
  // The art kept its tag; handles of the undone state are refused.
  const auto* art = find<AIArtSuite>(all, kAIArtSuite);
  EXPECT_FALSE(art->ValidArt(a));
  ArtObject* left = store.current()->layers()[0]->group->first;
  ASSERT_NE(nullptr, left);
  ASSERT_NE(nullptr, left->findTag("QVTagID"));
  ASSERT_EQ(kNoErr, undo->RedoChanges());
  EXPECT_EQ(3u, countArt(*store.current()));
  EXPECT_NE(kNoErr, undo->RedoChanges());  // nothing more to redo
}

// Three commands, each adding a rectangle, then undo and redo in any order:
// every step gives the document as it stood at that point, and a redo with
// nothing left to redo is refused.
TEST_F(UndoTest, AnySequenceOfUndoAndRedoGivesTheDocumentOfThatPoint) {
  store.create();
  AIArtHandle r = nullptr;
  ASSERT_EQ(kNoErr, shapes->NewRect(10, 0, 0, 10, false, &r));
  std::vector<std::string> states = {svg::writeSvg(*store.current())};
  for (int i = 1; i <= 3; ++i) {
    svg::markUndoPoint(store);
    ASSERT_EQ(kNoErr, shapes->NewRect(10 + 10 * i, 0, 0, 10 + 10 * i, false, &r));
    states.push_back(svg::writeSvg(*store.current()));
  }
  struct Step {
    bool redo;
    bool done;     // whether the step is taken
    size_t state;  // the point the document stands at after it
  };
  const Step steps[] = {{false, true, 2}, {false, true, 1}, {true, true, 2}, {true, true, 3},
                        {true, false, 3}, {false, true, 2}, {true, true, 3}, {false, true, 2},
                        {false, true, 1}, {false, true, 0}, {true, true, 1}, {true, true, 2},
                        {false, true, 1}, {true, true, 2},  {true, true, 3}, {true, false, 3}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    ASSERT_EQ(steps[i].done, (steps[i].redo ? undo->RedoChanges() : undo->UndoChanges()) == kNoErr)
        << "i:" << i;
    EXPECT_EQ(steps[i].state + 1, countArt(*store.current())) << "i:" << i;
    EXPECT_EQ(states[steps[i].state], svg::writeSvg(*store.current())) << "i:" << i;
  }
}

// The points of a closed document are not points of the one opened after
// it, though it may sit at the same address.
TEST_F(UndoTest, AClosedDocumentsPointsDoNotUndoTheNextOne) {
  AIArtHandle r = nullptr;
  for (int round = 0; round < 4; ++round) {
    Document* closed = store.create();
    svg::markUndoPoint(store);
    ASSERT_EQ(kNoErr, shapes->NewRect(10, 0, 0, 10, false, &r));
    store.close(closed);
    store.create();
    ASSERT_EQ(kNoErr, shapes->NewRect(20, 0, 0, 20, false, &r));
    ASSERT_EQ(kNoErr, shapes->NewRect(30, 0, 0, 30, false, &r));
    EXPECT_NE(kNoErr, undo->UndoChanges()) << "round " << round;
    EXPECT_EQ(2u, countArt(*store.current())) << "round " << round;
    store.closeAll();
  }
}

}  // namespace
}  // namespace host::testing

#include "host/svg/undo.h"

#include <gtest/gtest.h>

#include "host/document/document_suites.h"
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

TEST(UndoTest, UndoGoesBackToThePointBeforeTheCommandAndRedoForward) {
  DocumentStore store;
  std::vector<SuiteEntry> all = documentSuites(store);
  for (const SuiteEntry& e : svg::undoSuites(store)) all.push_back(e);
  const auto* undo = find<AIUndoSuite>(all, kAIUndoSuite);
  const auto* shapes = find<AIShapeConstructionSuite>(all, kAIShapeConstructionSuite);
  const auto* tags = find<AITagSuite>(all, kAITagSuite);
  ASSERT_TRUE(undo && shapes && tags);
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

}  // namespace
}  // namespace host::testing

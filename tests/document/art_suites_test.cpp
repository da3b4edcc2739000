/*
 * Drives the art, layer, tag, shape and transform suites through their function tables and checks
 * the tree that results. The fixture looks the tables up after the base class has created a
 * document, and its helpers build rectangles and read a group's children back as names. Each test
 * starts from a new store, makes art, edits it through one suite and often checks it through
 * another. Handles come from the store, so closing a document or disposing of art ends their use,
 * and several tests check exactly that.
 */
#include <string>
#include <vector>

#include "suite_fixture.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"
#include "varda_sdk/ai_matching_art.h"
#include "varda_sdk/ai_path.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_tag.h"
#include "varda_sdk/ai_transform_art.h"

namespace host::testing {
namespace {

class ArtSuiteTest : public SuiteTest {
 protected:
  // The base SetUp must run first: it fills the list that suite() searches and creates the
  // document that new art goes into.
  void SetUp() override {
    SuiteTest::SetUp();
    art = suite<AIArtSuite>(kAIArtSuite);
    layers = suite<AILayerSuite>(kAILayerSuite);
    tags = suite<AITagSuite>(kAITagSuite);
    shapes = suite<AIShapeConstructionSuite>(kAIShapeConstructionSuite);
    xform = suite<AITransformArtSuite>(kAITransformArtSuite);
  }
  // Coordinates are y-up, so top is the larger number. A failure is recorded without stopping the
  // test, since a fatal gtest assertion cannot be used in a function that returns a value.
  AIArtHandle rect(float top, float left, float bottom, float right) {
    AIArtHandle h = nullptr;
    EXPECT_EQ(kNoErr, shapes->NewRect(top, left, bottom, right, false, &h));
    return h;
  }
  // The names of the children of a group, top first.
  std::vector<std::string> children(AIArtHandle group) {
    std::vector<std::string> out;
    AIArtHandle c = nullptr;
    art->GetArtFirstChild(group, &c);
    // GetArtSibling reads c and writes the next sibling into the same variable. Null after the
    // last child ends the loop, and an empty group gives an empty list.
    for (; c; art->GetArtSibling(c, &c)) {
      char name[64];
      art->GetArtName(c, name, sizeof name);
      out.push_back(name);
    }
    return out;
  }
  // The first art of a layer is the group that holds all its other art, so children(layerGroup())
  // lists the layer's top level.
  AIArtHandle layerGroup(int n = 0) {
    AILayerHandle l = nullptr;
    layers->GetNthLayer(n, &l);
    AIArtHandle g = nullptr;
    art->GetFirstArtOfLayer(l, &g);
    return g;
  }
  const AIArtSuite* art = nullptr;
  const AILayerSuite* layers = nullptr;
  const AITagSuite* tags = nullptr;
  const AIShapeConstructionSuite* shapes = nullptr;
  const AITransformArtSuite* xform = nullptr;
};

TEST_F(ArtSuiteTest, ReorderPlacesArtWhereThePaintOrderSays) {
  struct Row {
    ASInt16 order;
    int prep;  // index into a, b, c; -1 for the layer group
    std::vector<std::string> expected;
  };
  // It is c that moves in each row, from the start order a, b, c. Placed below a it gives a, c, b,
  // while placed below b it is already there and the order stays.
  const Row rows[] = {
      {kPlaceAbove, 0, {"c", "a", "b"}},           {kPlaceBelow, 1, {"a", "b", "c"}},
      {kPlaceBelow, 0, {"a", "c", "b"}},           {kPlaceInsideOnTop, -1, {"c", "a", "b"}},
      {kPlaceInsideOnBottom, -1, {"a", "b", "c"}}, {kPlaceAboveAll, -1, {"c", "a", "b"}},
      {kPlaceBelowAll, -1, {"a", "b", "c"}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    // Each row needs a layer that holds nothing but its own three rectangles. Closing everything
    // leaves doc_ dangling, so it is set again at once.
    store_.closeAll();
    doc_ = store_.create();
    AIArtHandle h[3];
    for (int k = 0; k < 3; ++k) {
      h[k] = rect(10, 0, 0, 10);
      art->SetArtName(h[k], std::string(1, static_cast<char>('a' + k)).c_str());
      // Each below the one before: a, b, c from the top.
      if (k > 0) {
        ASSERT_EQ(kNoErr, art->ReorderArt(h[k], kPlaceBelow, h[k - 1]));
      }
    }
    // Inside-on-top and inside-on-bottom need a group to go into, which is what -1 selects. The
    // two orders for the whole document take no reference art, so the next line clears it for
    // them.
    AIArtHandle prep = rows[i].prep < 0 ? layerGroup() : h[rows[i].prep];
    if (rows[i].order == kPlaceAboveAll || rows[i].order == kPlaceBelowAll) prep = nullptr;
    ASSERT_EQ(kNoErr, art->ReorderArt(h[2], rows[i].order, prep));
    // Comparing the whole list also catches a move that loses or repeats a sibling.
    EXPECT_EQ(rows[i].expected, children(layerGroup()));
  }
}

TEST_F(ArtSuiteTest, TreeEditsRefuseWhatWouldBreakTheTree) {
  AIArtHandle g = nullptr, inner = nullptr;
  ASSERT_EQ(kNoErr, art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &g));
  ASSERT_EQ(kNoErr, art->NewArt(kGroupArt, kPlaceInsideOnTop, g, &inner));
  // A group cannot go inside itself or its own child; a layer group cannot go.
  EXPECT_EQ(kTooArtErr, art->ReorderArt(g, kPlaceInsideOnTop, inner));
  // Art cannot be placed relative to itself either, even with an order that would not nest it.
  EXPECT_EQ(kTooArtErr, art->ReorderArt(g, kPlaceAbove, g));
  EXPECT_EQ(kBadArtErr, art->DisposeArt(layerGroup()));
  EXPECT_EQ(kSPBadParameterError, art->NewArt(kGroupArt, 42, nullptr, &inner));
  // Disposed art: its handle and its children's are refused from then on.
  AIArtHandle child = inner;
  ASSERT_EQ(kNoErr, art->DisposeArt(g));
  EXPECT_FALSE(art->ValidArt(g));
  EXPECT_FALSE(art->ValidArt(child));
  ASInt16 type = 99;
  EXPECT_EQ(kBadArtErr, art->GetArtType(g, &type));
  // A second disposal is answered with an error, so a caller holding a stale handle gets a code
  // back.
  EXPECT_EQ(kBadArtErr, art->DisposeArt(g));
  EXPECT_EQ(kBadArtErr, tags->SetTag(child, "QVTag", kTagString, "x"));
  // A handle of a closed document is refused without being read.
  store_.close(doc_);
  EXPECT_FALSE(art->ValidArt(child));
}

TEST_F(ArtSuiteTest, LockedLayerRefusesChangesUntilItIsEditableAgain) {
  AIArtHandle r = rect(10, 0, 0, 10);
  AILayerHandle l = nullptr;
  layers->GetNthLayer(0, &l);
  ASSERT_EQ(kNoErr, layers->SetLayerEditable(l, false));
  AIArtHandle made = nullptr;
  // The refusal must come before anything is created, which the handle still being null shows.
  EXPECT_EQ(kLockedErr, shapes->NewRect(1, 0, 0, 1, false, &made));
  EXPECT_EQ(nullptr, made);
  EXPECT_EQ(kLockedErr, art->DisposeArt(r));
  // A plain move by 5, 5: even a change that keeps size and shape is refused on a locked layer.
  AIRealMatrix m = {1, 0, 0, 1, 5, 5};
  EXPECT_EQ(kLockedErr, xform->TransformArt(r, &m, 1, kTransformObjects));
  // Tags and selection still work on locked layers.
  EXPECT_EQ(kNoErr, tags->SetTag(r, "QVTagID", kTagString, "3"));
  EXPECT_EQ(kNoErr, layers->DeselectArtOnLayer(l));
  ASSERT_EQ(kNoErr, layers->SetLayerEditable(l, true));
  // The call that was refused above now succeeds, so the rectangle outlived the failed attempts.
  EXPECT_EQ(kNoErr, art->DisposeArt(r));
}

TEST_F(ArtSuiteTest, TagsAreSetReadReplacedAndRemoved) {
  AIArtHandle r = rect(10, 0, 0, 10);
  const char* type = nullptr;
  const char* value = nullptr;
  // A missing tag is an error code of its own, and the value pointer stays null, so a caller can
  // test either.
  EXPECT_EQ(kNoSuchTagErr, tags->GetTag(r, "QVTag", &type, &value));
  EXPECT_EQ(nullptr, value);
  ASSERT_EQ(kNoErr, tags->SetTag(r, "QVTag", kTagString, "00FF"));
  ASSERT_EQ(kNoErr, tags->SetTag(r, "QVTagID", kTagString, "7"));
  // Setting a name that exists replaces its value and adds no entry, which the count of 2 further
  // down confirms.
  ASSERT_EQ(kNoErr, tags->SetTag(r, "QVTag", kTagString, "ABCD"));
  ASSERT_EQ(kNoErr, tags->GetTag(r, "QVTag", &type, &value));
  EXPECT_STREQ("string", type);
  EXPECT_STREQ("ABCD", value);
  // A value read stays valid while other tags come and go.
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(kNoErr, tags->SetTag(r, ("T" + std::to_string(i)).c_str(), kTagString, "x"));
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(kNoErr, tags->RemoveTag(r, ("T" + std::to_string(i)).c_str()));
  // The pointer was read before forty tags were added and removed. Storage that moved its strings
  // as it grew would leave it dangling here.
  EXPECT_STREQ("ABCD", value);
  ASInt32 n = 0;
  tags->CountTags(r, &n);
  EXPECT_EQ(2, n);
  const char* name = nullptr;
  // Indexes start at 0, and the replaced QVTag has kept its place there, so QVTagID is at 1.
  tags->GetNthTag(r, 1, &name);
  EXPECT_STREQ("QVTagID", name);
  EXPECT_EQ(kNoErr, tags->RemoveTag(r, "QVTag"));
  EXPECT_EQ(kNoSuchTagErr, tags->RemoveTag(r, "QVTag"));
  EXPECT_EQ(kNoSuchTagErr, tags->GetTag(r, "QVTag", &type, &value));
  // Duplicates carry the tags.
  AIArtHandle copy = nullptr;
  ASSERT_EQ(kNoErr, art->DuplicateArt(r, kPlaceAbove, r, &copy));
  ASSERT_EQ(kNoErr, tags->GetTag(copy, "QVTagID", &type, &value));
  // The copy was made after QVTag was removed, so QVTagID is the tag left for it to carry.
  EXPECT_STREQ("7", value);
}

TEST_F(ArtSuiteTest, BoundsAreYUpAndFollowCurvesAndGroups) {
  const auto* paths = suite<AIPathSuite>(kAIPathSuite);
  AIArtHandle r = rect(100, 10, 40, 60);
  AIRealRect b;
  ASSERT_EQ(kNoErr, art->GetArtBounds(r, &b));
  EXPECT_EQ(10, b.left);
  EXPECT_EQ(100, b.top);
  EXPECT_EQ(60, b.right);
  EXPECT_EQ(40, b.bottom);
  // A curve bulging upwards past its control points' chord: the tight bounds
  // reach the curve's top (y = 75 for controls at 100), not the controls.
  AIArtHandle curve = nullptr;
  ASSERT_EQ(kNoErr, art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &curve));
  ASSERT_EQ(kNoErr, paths->SetPathSegmentCount(curve, 2));
  // The end points lie on y = 0 and both inner controls on y = 100, so y(t) = 300t(1 - t), which
  // peaks at t = 0.5 with 75.
  AIPathSegment segs[2] = {{{0, 0}, {0, 0}, {0, 100}, false},
                           {{100, 0}, {100, 100}, {100, 0}, false}};
  ASSERT_EQ(kNoErr, paths->SetPathSegments(curve, 0, 2, segs));
  ASSERT_EQ(kNoErr, art->GetArtBounds(curve, &b));
  EXPECT_NEAR(75, b.top, 1e-4);
  EXPECT_EQ(0, b.bottom);
  AIArtHandle g = nullptr;
  ASSERT_EQ(kNoErr, art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &g));
  art->ReorderArt(r, kPlaceInsideOnTop, g);
  art->ReorderArt(curve, kPlaceInsideOnTop, g);
  // The group's box is the union of its members': the top of 100 comes from the rectangle, and
  // left 0, right 100 and bottom 0 from the curve.
  ASSERT_EQ(kNoErr, art->GetArtBounds(g, &b));
  EXPECT_EQ(0, b.left);
  EXPECT_EQ(100, b.top);
  EXPECT_EQ(100, b.right);
  EXPECT_EQ(0, b.bottom);
}

TEST_F(ArtSuiteTest, TransformScalesLineWidthsOnlyWhenAsked) {
  const auto* paths = suite<AIPathSuite>(kAIPathSuite);
  AIArtHandle r = rect(20, 0, 0, 40);
  AIRealMatrix scale = {0.5f, 0, 0, 0.5f, 0, 0};
  ASSERT_EQ(kNoErr, xform->TransformArt(r, &scale, 0.5f, kTransformObjects));
  // The stroke width is read from the store's own object, past the suites.
  ArtObject* a = store_.art(r);
  EXPECT_EQ(1, a->style.strokeWidth);
  // The same matrix and line scale as before; only the flags differ, and now the stroke follows,
  // from 1 to 0.5.
  ASSERT_EQ(kNoErr, xform->TransformArt(r, &scale, 0.5f, 31));
  EXPECT_EQ(0.5, a->style.strokeWidth);
  AIPathSegment s;
  // Reads one segment starting at index 1, the corner that began at 40, 20. Both transforms moved
  // the points, so each coordinate is a quarter of what it was.
  ASSERT_EQ(kNoErr, paths->GetPathSegments(r, 1, 1, &s));
  EXPECT_EQ(10, s.p.h);  // 40 * 0.25
  EXPECT_EQ(5, s.p.v);
  // One infinite entry is enough for the matrix to be refused.
  AIRealMatrix bad = {1, 0, 0, 1, 0, std::numeric_limits<float>::infinity()};
  EXPECT_EQ(kSPBadParameterError, xform->TransformArt(r, &bad, 1, 31));
}

TEST_F(ArtSuiteTest, SelectionAndHiddenAttributes) {
  const auto* matching = suite<AIMatchingArtSuite>(kAIMatchingArtSuite);
  AIArtHandle g = nullptr;
  art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &g);
  AIArtHandle a = rect(1, 0, 0, 1), b = rect(1, 0, 0, 1);
  // Each goes to the bottom in turn, so a ends up above b, and a is expected first among the
  // selected art.
  art->ReorderArt(a, kPlaceInsideOnBottom, g);
  art->ReorderArt(b, kPlaceInsideOnBottom, g);
  // The second argument names the bits to change and the third gives their new values. Selecting
  // the group selects its two members, and the count of 2 leaves the group itself out.
  ASSERT_EQ(kNoErr, art->SetArtUserAttr(g, kArtSelected, kArtSelected));
  ASInt32 count = 0;
  AIArtHandle found[4] = {};
  ASSERT_EQ(kNoErr, matching->GetSelectedArt(found, 4, &count));
  EXPECT_EQ(2, count);
  EXPECT_EQ(a, found[0]);
  AILayerHandle l = nullptr;
  layers->GetNthLayer(0, &l);
  layers->DeselectArtOnLayer(l);
  // With no array and a capacity of 0 the call only reports the count.
  matching->GetSelectedArt(nullptr, 0, &count);
  EXPECT_EQ(0, count);
  ASSERT_EQ(kNoErr, art->SetArtUserAttr(b, kArtHidden, kArtHidden));
  ASInt32 attr = 0;
  // The mask asks for two attributes, and only the one that is set comes back.
  art->GetArtUserAttr(b, kArtHidden | kArtLocked, &attr);
  EXPECT_EQ(kArtHidden, attr);
}

TEST_F(ArtSuiteTest, LayersCountNameAndOrder) {
  AILayerHandle first = nullptr, added = nullptr;
  layers->GetNthLayer(0, &first);
  // Placed below the first layer, the new one is what GetNextLayer finds after it.
  ASSERT_EQ(kNoErr, layers->InsertLayer(first, kPlaceBelow, &added));
  ASSERT_EQ(kNoErr, layers->SetLayerTitle(added, "Cards"));
  ASInt32 n = 0;
  layers->CountLayers(&n);
  EXPECT_EQ(2, n);
  AILayerHandle second = nullptr;
  layers->GetNextLayer(first, &second);
  EXPECT_EQ(added, second);
  // Four bytes hold three letters and the terminator, so a long title is shortened and still ends
  // properly.
  char title[4];
  layers->GetLayerTitle(second, title, sizeof title);
  EXPECT_STREQ("Car", title);  // cut to the buffer
  // Valid indexes are 0 and 1 with two layers, so 2 is just past the end.
  EXPECT_EQ(kBadLayerErr, layers->GetNthLayer(2, &second));
  // New art goes to the current layer.
  ASSERT_EQ(kNoErr, layers->SetCurrentLayer(added));
  AIArtHandle r = rect(1, 0, 0, 1);
  AILayerHandle of = nullptr;
  art->GetLayerOfArt(r, &of);
  EXPECT_EQ(added, of);
}

}  // namespace
}  // namespace host::testing

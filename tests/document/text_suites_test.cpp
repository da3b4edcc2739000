/*
 * Exercises text frames, ranges, the text selection and text paints, and then how suites choose
 * their document. The fixture adds the text suites to the document suites, so a test can insert
 * through a range and see the effect in a frame or in the document's selection. Ranges, range sets
 * and paints are references the caller releases, and they may outlive the art they came from. The
 * last test stands on the plain fixture and moves between two documents and none.
 */
#include <string>

#include "host/text/suites.h"
#include "suite_fixture.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_ate_paint.h"
#include "varda_sdk/ai_document.h"
#include "varda_sdk/ai_shape_construction.h"
#include "varda_sdk/ai_text_frame.h"
#include "varda_sdk/ate_text_range.h"

namespace host::testing {
namespace {

class TextSuiteTest : public SuiteTest {
 protected:
  void SetUp() override {
    SuiteTest::SetUp();
    // The text suites are appended after the base SetUp, which assigns the list afresh, and before
    // the lookups, which would abort on a missing suite.
    for (const SuiteEntry& e : text::textSuites()) entries_.push_back(e);
    frames = suite<AITextFrameSuite>(kAITextFrameSuite);
    documents = suite<AIDocumentSuite>(kAIDocumentSuite);
    ranges = suite<TextRangeSuite>(kTextRangeSuite);
    sets = suite<TextRangesSuite>(kTextRangesSuite);
  }
  // Builds the string from the length reported, so it does not rely on a terminator. If the call
  // writes no length, n stays 0 and the result is empty.
  std::string contents(TextRangeRef r) {
    char buf[256];
    ASInt32 n = 0;
    ranges->GetContents_AsChar(r, buf, sizeof buf, &n);
    return std::string(buf, static_cast<size_t>(n));
  }
  const AITextFrameSuite* frames = nullptr;
  const AIDocumentSuite* documents = nullptr;
  const TextRangeSuite* ranges = nullptr;
  const TextRangesSuite* sets = nullptr;
};

TEST_F(TextSuiteTest, TheSelectionIsWhatARangeSelectedAndGoesWithItsFrame) {
  AIArtHandle frame = nullptr;
  ASSERT_EQ(kNoErr, frames->NewPointText(kPlaceAboveAll, nullptr, kHorizontal, {10, 20}, &frame));
  TextRangeRef r = nullptr;
  ASSERT_EQ(kNoErr, frames->GetATETextRange(frame, &r));
  // The closing zero is needed: the length of -1 passed below has the text measured up to it.
  const ASUnicode ab[] = {'A', 'B', 0};
  ASSERT_EQ(kNoErr, ranges->InsertAfter_AsUnicode(r, ab, -1));
  EXPECT_EQ("AB", contents(r));
  // Both start at 1 so that a 0 found later must have been written by the call.
  ASBoolean caret = 1, focus = 1;
  documents->HasTextCaret(&caret);
  EXPECT_EQ(0, caret);
  // An insertion point between A and B.
  ASSERT_EQ(kNoErr, ranges->SetRange(r, 1, 1));
  ASSERT_EQ(kNoErr, ranges->Select(r, false));
  documents->HasTextCaret(&caret);
  EXPECT_EQ(1, caret);
  TextRangesRef sel = nullptr;
  ASSERT_EQ(kNoErr, documents->GetTextSelection(&sel));
  ASInt32 n = 0;
  sets->GetSize(sel, &n);
  ASSERT_EQ(1, n);
  TextRangeRef first = nullptr;
  ASSERT_EQ(kNoErr, sets->Item(sel, 0, &first));
  const ASUnicode tag[] = {'<', '!', '-', '-', 'Z', 'i', 'p', '-', '-', '>', 0};
  // The range taken from the selection sits at the caret, so the text lands between A and B.
  ASSERT_EQ(kNoErr, ranges->InsertBefore_AsUnicode(first, tag, -1));
  TextRangeRef whole = nullptr;
  // A new range is fetched because r was narrowed to the insertion point and no longer spans the
  // story.
  ASSERT_EQ(kNoErr, frames->GetATETextRange(frame, &whole));
  EXPECT_EQ("A<!--Zip-->B", contents(whole));
  ranges->Release(whole);
  ranges->Release(first);
  sets->Release(sel);
  // Disposing of the frame drops the selection; Refs still held answer.
  const auto* art = suite<AIArtSuite>(kAIArtSuite);
  ASSERT_EQ(kNoErr, art->DisposeArt(frame));
  documents->HasTextFocus(&focus);
  EXPECT_EQ(0, focus);
  // The variable is free for reuse, as its earlier set was released. With nothing selected the
  // call still succeeds and hands out an empty set, which needs releasing as well.
  ASSERT_EQ(kNoErr, documents->GetTextSelection(&sel));
  sets->GetSize(sel, &n);
  EXPECT_EQ(0, n);
  sets->Release(sel);
  // The range outlived its frame and is released like the others.
  ranges->Release(r);
}

TEST_F(TextSuiteTest, AreaTextTakesThePathsPlaceAndItsBounds) {
  const auto* shapes = suite<AIShapeConstructionSuite>(kAIShapeConstructionSuite);
  const auto* art = suite<AIArtSuite>(kAIArtSuite);
  AIArtHandle path = nullptr, frame = nullptr;
  ASSERT_EQ(kNoErr, shapes->NewRect(100, 0, 0, 50, false, &path));
  // No reference art is given: the frame takes over the path, whose handle stops being valid.
  ASSERT_EQ(kNoErr, frames->NewInPathText(kPlaceAbove, nullptr, kVertical, path, &frame));
  EXPECT_FALSE(art->ValidArt(path));
  // Starting from -1, a getter that wrote nothing would fail the checks below.
  ATETextFrameType type = -1;
  LineOrientation o = -1;
  frames->GetType(frame, &type);
  frames->GetOrientation(frame, &o);
  EXPECT_EQ(kInPathTextType, type);
  EXPECT_EQ(kVertical, o);
  AIRealRect b;
  art->GetArtBounds(frame, &b);
  EXPECT_EQ(0, b.left);
  EXPECT_EQ(100, b.top);
  EXPECT_EQ(50, b.right);
  EXPECT_EQ(0, b.bottom);
  // A copy has its own story.
  AIArtHandle copy = nullptr;
  ASSERT_EQ(kNoErr, art->DuplicateArt(frame, kPlaceAbove, frame, &copy));
  TextRangeRef r1 = nullptr, r2 = nullptr;
  frames->GetATETextRange(frame, &r1);
  frames->GetATETextRange(copy, &r2);
  const ASUnicode x[] = {'x', 0};
  // Text goes into the original only; the copy staying empty shows that the two do not share a
  // story.
  ranges->InsertAfter_AsUnicode(r1, x, -1);
  EXPECT_EQ("x", contents(r1));
  EXPECT_EQ("", contents(r2));
  ranges->Release(r1);
  ranges->Release(r2);
}

TEST_F(TextSuiteTest, ColoursBecomeTextPaintsAndComeBack) {
  const auto* paint = suite<AIATEPaintSuite>(kAIATEPaintSuite);
  AIColor c = {};
  c.kind = kFourColor;
  c.c.f = {0.1f, 0.2f, 0.3f, 0.4f};
  ApplicationPaintRef p = nullptr;
  ASSERT_EQ(kNoErr, paint->CreateATEApplicationPaint(&c, &p));
  AIColor back = {};
  ASSERT_EQ(kNoErr, paint->GetAIColor(p, &back));
  EXPECT_EQ(kFourColor, back.kind);
  // Exact equality holds because the same float is expected back, with no conversion on the way.
  EXPECT_EQ(0.3f, back.c.f.yellow);
  // The paint is released through the host's own function, and p must not be used after it.
  text::release(p);
  EXPECT_EQ(kSPBadParameterError, paint->GetAIColor(nullptr, &back));
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

TEST_F(SuiteTest, SuitesActOnTheCurrentDocumentAndAnswerWithoutOne) {
  const auto* documents = suite<AIDocumentSuite>(kAIDocumentSuite);
  const auto* shapes = suite<AIShapeConstructionSuite>(kAIShapeConstructionSuite);
  int redraws = 0;
  doc_->onRedraw([&] { ++redraws; });
  ASSERT_EQ(kNoErr, documents->RedrawDocument());
  ASSERT_EQ(kNoErr, documents->SyncDocument());
  // The two calls together lead to one redraw.
  EXPECT_EQ(1, redraws);
  AIDocumentHandle h = nullptr;
  documents->GetDocument(&h);
  // A document handle is the host's document pointer under another type.
  EXPECT_EQ(reinterpret_cast<AIDocumentHandle>(doc_), h);
  // A second document becomes current; new art goes there.
  Document* second = store_.create();
  AIArtHandle r = nullptr;
  ASSERT_EQ(kNoErr, shapes->NewRect(1, 0, 0, 1, false, &r));
  EXPECT_EQ(second, store_.art(r)->doc);
  // The first document is made current again before the other is closed.
  ASSERT_TRUE(store_.setCurrent(doc_));
  store_.close(second);
  // Closing a document takes its art along, so the handle now finds nothing.
  EXPECT_EQ(nullptr, store_.art(r));
  // From here doc_ points at a closed document and must not be used.
  store_.closeAll();
  EXPECT_EQ(kNoDocumentErr, documents->RedrawDocument());
  EXPECT_EQ(kNoDocumentErr, shapes->NewRect(1, 0, 0, 1, false, &r));
  // r still held the old handle before this call, so null here means a failing NewRect clears its
  // output.
  EXPECT_EQ(nullptr, r);
  ASBoolean caret = 1;
  // Asking about the caret is no error without a document; the answer is simply no.
  EXPECT_EQ(kNoErr, documents->HasTextCaret(&caret));
  EXPECT_EQ(0, caret);
}

}  // namespace
}  // namespace host::testing

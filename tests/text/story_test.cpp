// Style runs and paragraphs of a story through inserts, removals and
// feature changes; live ranges of the store following the edits.
#include "host/text/story.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/text/text_store.h"

namespace host::text {
namespace {

// Only fontSize is assigned, so adding the result to a range leaves its other features alone,
// while setting it replaces them.
CharFeatures size(float s) {
  CharFeatures f;
  f.fontSize = s;
  return f;
}

// The runs as (length, font size or 0 when unassigned).
std::vector<std::pair<int32_t, float>> runsOf(const Story& s) {
  // Only length and size are compared, so two neighbouring runs that differ in some other feature
  // show up as equal pairs side by side.
  std::vector<std::pair<int32_t, float>> out;
  for (const auto& r : s.charRuns()) out.emplace_back(r.length, valueOr(r.features.fontSize, 0.0f));
  return out;
}

TEST(Story, RunsSplitAndMergeOnEdits) {
  using Runs = std::vector<std::pair<int32_t, float>>;
  // Each edit starts from a fresh "abcdef" with nothing assigned, which is a single run {6, 0}.
  struct Case {
    const char* what;
    std::function<void(Story&)> edit;
    std::u16string text;
    Runs runs;
  } cases[] = {
      {"set inside splits in three",
       [](Story& s) { s.addCharFeatures(2, 4, size(20)); },
       u"abcdef",
       {{2, 0}, {2, 20}, {2, 0}}},
      {"set back to the same merges",
       [](Story& s) {
         s.addCharFeatures(2, 4, size(20));
         // Setting empty features clears the 20 points, unlike adding them, which would change
         // nothing. The three runs are then equal and must join into one of six.
         s.setCharFeatures(2, 4, {});
       },
       u"abcdef",
       {{6, 0}}},
      {"insert inside a run takes its style",
       [](Story& s) {
         s.addCharFeatures(2, 4, size(20));
         s.insert(3, u"XY");
       },
       u"abcXYdef",
       {{2, 0}, {4, 20}, {2, 0}}},
      {"insert after a run takes the style before",
       [](Story& s) {
         s.addCharFeatures(2, 4, size(20));
         // Position 4 is the border between the styled "cd" and the plain "ef". The character
         // before it decides, so the run grows from 2 to 3.
         s.insert(4, u"X");
       },
       u"abcdXef",
       {{2, 0}, {3, 20}, {2, 0}}},
      {"insert at the start takes the first style",
       [](Story& s) {
         s.addCharFeatures(0, 2, size(20));
         // No character stands before position 0, so the style comes from the one that was first.
         s.insert(0, u"X");
       },
       u"Xabcdef",
       {{3, 20}, {4, 0}}},
      {"remove the styled part merges its neighbours",
       [](Story& s) {
         s.addCharFeatures(2, 4, size(20));
         s.remove(2, 4);
       },
       u"abef",
       {{4, 0}}},
      {"remove across runs keeps both ends",
       [](Story& s) {
         s.addCharFeatures(2, 4, size(20));
         // The range [3, 5) takes d from the styled run and e from the plain one after it, which
         // leaves lengths 2, 1 and 1.
         s.remove(3, 5);
       },
       u"abcf",
       {{2, 0}, {1, 20}, {1, 0}}},
      {"features at an insertion point go to the inserted text",
       [](Story& s) {
         // An empty range has no characters to style, so the features wait at the point until text
         // is inserted there.
         s.addCharFeatures(3, 3, size(30));
         s.insert(3, u"XY");
       },
       u"abcXYdef",
       {{3, 0}, {2, 30}, {3, 0}}},
      {"another edit drops the insertion point's features",
       [](Story& s) {
         s.addCharFeatures(3, 3, size(30));
         // This insert moves the old point from 3 to 4. The next insert, at 4, still comes out
         // plain, so the waiting features are dropped and not carried along.
         s.insert(0, u"Z");
         s.insert(4, u"X");
       },
       u"ZabcXdef",
       {{8, 0}}},
      {"replace takes the style of the first replaced character",
       [](Story& s) {
         s.addCharFeatures(1, 3, size(20));
         // The range [1, 5) starts in the styled "bc" and ends in the plain "de". Both new
         // characters take b's 20 points.
         s.replace(1, 5, u"QQ");
       },
       u"aQQf",
       {{1, 0}, {2, 20}, {1, 0}}},
      {"add keeps what it does not assign",
       [](Story& s) {
         s.addCharFeatures(0, 6, size(20));
         CharFeatures t;
         t.tracking = 50;
         // Tracking splits the run at 3 while both halves keep their size. If add replaced
         // features, the first pair would read {3, 0}.
         s.addCharFeatures(0, 3, t);
       },
       u"abcdef",
       {{3, 20}, {3, 20}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Story s;
    s.insert(0, u"abcdef");
    cases[i].edit(s);
    EXPECT_EQ(s.text(), cases[i].text) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(runsOf(s), cases[i].runs) << "i:" << i << " " << cases[i].what;
    // The runs must cover the text exactly after any edit. For "Xabcdef" the lengths 3 and 4 add
    // up to 7.
    int32_t total = 0;
    for (const auto& r : s.charRuns()) total += r.length;
    EXPECT_EQ(total, s.size()) << "i:" << i;
  }
}

TEST(Story, InsertionIntoAnEmptyStoryTakesThePointsFeatures) {
  // As a snapshot is restored: features at the end, then the run's text.
  Story s;
  s.setCharFeatures(0, 0, size(9));
  s.insert(0, u"ab");
  // Without this call "cd" would take the 9 points of the character before it and the story would
  // have one run of four.
  s.setCharFeatures(2, 2, size(14));
  s.insert(2, u"cd");
  EXPECT_EQ(runsOf(s), (std::vector<std::pair<int32_t, float>>{{2, 9}, {2, 14}}));
  // Nothing waits at the end any more, so the point reports the style of the last character.
  EXPECT_EQ(valueOr(s.insertionFeatures(4).fontSize, 0.0f), 14);
}

TEST(Story, ParagraphsSplitAndMerge) {
  Story s;
  s.insert(0, u"one\rtwo");
  ASSERT_EQ(s.paragraphCount(), 2);
  ParaFeatures right;
  right.justification = Justification::kRight;
  s.setParaFeatures(5, 5, right);  // the point's paragraph
  EXPECT_FALSE(s.paraFeatures(0).justification);
  EXPECT_EQ(s.paraFeatures(1).justification, Justification::kRight);
  // A separator belongs to the paragraph it ends: "one" and its return are [0, 4), and "two" is
  // [4, 7).
  EXPECT_EQ(s.paragraphRange(0), std::make_pair(0, 4));
  EXPECT_EQ(s.paragraphRange(1), std::make_pair(4, 7));
  // Splitting the second paragraph gives both halves its features.
  s.insert(5, u"\n");
  ASSERT_EQ(s.paragraphCount(), 3);
  EXPECT_EQ(s.paraFeatures(2).justification, Justification::kRight);
  // Removing the first separator merges into the first paragraph's features.
  s.remove(3, 4);
  // The text is now "onet", a line feed and "wo". The joined paragraph has no justification
  // because the first one had none, although its "t" came from a right-aligned one.
  ASSERT_EQ(s.paragraphCount(), 2);
  EXPECT_FALSE(s.paraFeatures(0).justification);
  // A range ending just after a separator does not touch the next paragraph.
  ParaFeatures centre;
  centre.justification = Justification::kCenter;
  // The separator is at 4, so the first paragraph is [0, 5) and an end of 5 only touches the start
  // of the next one.
  s.setParaFeatures(0, 5, centre);
  EXPECT_EQ(s.paraFeatures(0).justification, Justification::kCenter);
  EXPECT_EQ(s.paraFeatures(1).justification, Justification::kRight);
}

TEST(Story, KerningIsKeptPerCharacter) {
  Story s;
  s.insert(0, u"AVAV");
  s.setKerning(1, -80);
  EXPECT_EQ(s.kerning(1), -80);
  EXPECT_EQ(s.kerning(0), 0);
  EXPECT_EQ(s.kerning(99), 0);
  // The value belongs to the character and not to the index, so it moves from 1 to 2 with the
  // text.
  s.insert(0, u"x");
  EXPECT_EQ(s.kerning(2), -80);
}

TEST(Story, StoredRunsAreCheckedAgainstTheText) {
  Story s;
  s.insert(0, u"abc");
  // Two characters are covered out of three, so the runs are refused. The next call covers all
  // three, and its two equal runs are stored as one.
  EXPECT_FALSE(s.setCharRuns({{2, size(5)}}));
  EXPECT_TRUE(s.setCharRuns({{2, size(5)}, {1, size(5)}}));
  EXPECT_EQ(runsOf(s), (std::vector<std::pair<int32_t, float>>{{3, 5}}));
  // The text has no separator and so one paragraph; a list of two does not match it.
  EXPECT_FALSE(s.setParagraphFeatures({ParaFeatures{}, ParaFeatures{}}));
}

TEST(TextStore, LiveRangesFollowEdits) {
  TextStore store;
  FrameId f = store.createFrame({});
  StoryId id = store.storyOf(f);
  store.insert(id, 0, u"abcdef");
  struct Case {
    TextRange before;
    bool insert;
    int32_t at, n;  // insert n characters at `at`, or remove [at, at + n)
    TextRange after;
  } cases[] = {
      {{id, 2, 4}, true, 0, 3, {id, 5, 7}},   // before: moves
      {{id, 2, 4}, true, 2, 3, {id, 5, 7}},   // at the start: moves
      {{id, 2, 4}, true, 3, 3, {id, 2, 7}},   // inside: grows
      {{id, 2, 4}, true, 4, 3, {id, 2, 4}},   // at the end: stays
      {{id, 3, 3}, true, 3, 2, {id, 5, 5}},   // an insertion point moves past
      {{id, 2, 4}, false, 0, 1, {id, 1, 3}},  // removed before
      {{id, 2, 4}, false, 3, 3, {id, 2, 3}},  // removed from inside to after
      {{id, 2, 4}, false, 1, 4, {id, 1, 1}},  // removed whole
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TextStore::LiveRange r{cases[i].before};
    store.track(&r);
    if (cases[i].insert) {
      store.insert(id, cases[i].at, std::u16string(static_cast<size_t>(cases[i].n), u'x'));
    } else {
      // Only the part of the range that survives is kept: removing [3, 6) from [2, 4) leaves [2,
      // 3), and removing [1, 5) leaves an empty range at 1.
      store.remove(id, cases[i].at, cases[i].at + cases[i].n);
    }
    // The store works on r through its address, so r has to be untracked before it goes out of
    // scope at the end of the round.
    store.untrack(&r);
    EXPECT_EQ(r.range, cases[i].after) << "i:" << i;
    // The story is shared by all cases, so its text is put back for the next one.
    store.remove(id, 0, store.story(id)->size());
    store.insert(id, 0, u"abcdef");
  }
}

TEST(TextStore, FramesAndStoriesComeAndGo) {
  TextStore store;
  FrameId a = store.createFrame({});
  FrameId b = store.createLinkedFrame(a, {});
  StoryId id = store.storyOf(a);
  store.insert(id, 0, u"text");
  // A copy gets a story of its own with the same text, whereas a linked frame shares the story of
  // the frame it was linked to.
  FrameId copy = store.duplicateFrame(a);
  EXPECT_NE(store.storyOf(copy), id);
  EXPECT_EQ(store.story(store.storyOf(copy))->text(), u"text");
  EXPECT_EQ(store.frameIndex(b), 1);
  store.removeFrame(a);
  EXPECT_TRUE(store.hasStory(id));
  EXPECT_EQ(store.frameIndex(b), 0);
  // A story lives as long as one frame shows it. Removing the first frame only moved b up to index
  // 0; removing b, the last, ends the story.
  store.removeFrame(b);
  EXPECT_FALSE(store.hasStory(id));
  EXPECT_EQ(store.layout(b), nullptr);
  // Ids given back by a reader of a stored document.
  EXPECT_TRUE(store.createFrameWithId(100, 101, {}));
  // Frame 100 is taken, so the call fails even though story 102 is new. Below, a new frame with
  // the known story 101 joins that story after frame 100.
  EXPECT_FALSE(store.createFrameWithId(100, 102, {}));
  EXPECT_TRUE(store.createFrameWithId(103, 101, {}));
  EXPECT_EQ(store.framesOf(101), (std::vector<FrameId>{100, 103}));
  // New ids must continue above those given explicitly, or a later frame could collide with a
  // restored one.
  EXPECT_GT(store.createFrame({}), 103);
}

}  // namespace
}  // namespace host::text

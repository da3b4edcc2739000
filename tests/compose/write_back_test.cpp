// Write-back of edited composed frames into the loaded data, and overflow
// fitting against the frame's width, on the host with the real modules.
#include <cmath>

#include "compose_host.h"

namespace compose_test {
namespace {

class WriteBack : public ComposeHostTest {
 protected:
  void SetText(AIArtHandle frame, const std::string& ascii) {
    TextRangeRef range = nullptr;
    S<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion)
        ->GetATETextRange(frame, &range);
    Range()->Remove(range);
    std::u16string units(ascii.begin(), ascii.end());
    Range()->InsertAfter_AsUnicode(range, reinterpret_cast<const ASUnicode*>(units.data()),
                                   static_cast<ASInt32>(units.size()));
    Range()->Release(range);
  }
};

TEST_F(WriteBack, EditedSingleTagFramesGoBackIntoTheirRecords) {
  Boot("card.svg");
  Compose(0);
  AIArtHandle note = FrameStarting("<!--Note-->");
  AIArtHandle styled = FrameStarting("Hi <!--Name--> there");
  AIArtHandle greeting = FrameStarting("Dear ");
  ASSERT_NE(note, nullptr);
  ASSERT_NE(styled, nullptr);
  ASSERT_NE(greeting, nullptr);

  WriteBackEdits();
  // Stored as "A&amp;B", shown as "A&B": what composition put there is no
  // edit, and no other frame was touched.
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(Value(0, "Note"), "A&amp;B");

  SetText(note, "Changed");
  // The prefix "Hi " edited too: prefix and suffix are matched by length only.
  SetText(styled, "Hey Anna there");
  SetText(greeting, "Dear Zed, your code is 1.");
  WriteBackEdits();
  EXPECT_EQ(Value(0, "Note"), "Changed");
  EXPECT_EQ(Value(0, "Name"), " Anna");
  EXPECT_EQ(Value(0, "Code"), "42");  // two tags: never written back
  EXPECT_EQ(Value(1, "Name"), "Bob");

  // A frame emptied is not written back; a long edit is taken whole.
  SetText(styled, "");
  const std::string longValue(900, 'w');
  SetText(note, longValue);
  WriteBackEdits();
  EXPECT_EQ(Value(0, "Name"), " Anna");
  EXPECT_EQ(Value(0, "Note"), longValue);
}

// A frame reverted to its template (as pagination by keys leaves a unit
// whose key is not found) keeps "QVTagData" and "QVTagID" but shows its tags,
// which are no value.
TEST_F(WriteBack, AFrameHoldingItsTemplateIsSkipped) {
  Boot("card.svg");
  Compose(0);
  AIArtHandle note = FrameStarting("A&B");
  ASSERT_NE(note, nullptr);
  // What revert leaves: the template's text, no snapshot.
  SetText(note, "<!--Note-->");
  ASSERT_EQ(TagSuite()->RemoveTag(note, "QVTag"), kNoErr);
  ASSERT_TRUE(Tag(note, "QVTagID"));
  WriteBackEdits();
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(Value(0, "Note"), "A&amp;B");
}

TEST_F(WriteBack, AnEmptyValueIsNeverFilled) {
  Boot("card.svg");
  Compose(1);  // Bob's Note is empty
  AIArtHandle note = FrameStarting("<!--Note-->");
  ASSERT_NE(note, nullptr);
  SetText(note, "typed");
  WriteBackEdits();
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(Value(1, "Note"), "");
}

class Overflow : public ComposeHostTest {
 protected:
  // Width the frame's characters take: size x advance x horizontal scale.
  double SetWidth(AIArtHandle frame) {
    const auto* cf = S<CharFeaturesSuite>(kCharFeaturesSuite, kCharFeaturesSuiteVersion);
    const auto* fonts = S<AIFontSuite>(kAIFontSuite, kAIFontSuiteVersion);
    TextRangeRef range = nullptr;
    S<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion)
        ->GetATETextRange(frame, &range);
    ASInt32 size = 0;
    Range()->GetSize(range, &size);
    std::vector<ASUnicode> text(static_cast<size_t>(size) + 1);
    ASInt32 count = 0;
    Range()->GetContents_AsUnicode(range, text.data(), size + 1, &count);
    double width = 0;
    for (ASInt32 i = 0; i < count; ++i) {
      Range()->SetRange(range, i, i + 1);
      CharFeaturesRef f = nullptr;
      Range()->GetUniqueCharFeatures(range, &f);
      ATEBool8 a = 0;
      ASReal fontSize = 0, scale = 1, advance = 0;
      FontRef font = nullptr;
      AIFontKey key = nullptr;
      cf->GetFontSize(f, &a, &fontSize);
      cf->GetHorizontalScale(f, &a, &scale);
      cf->GetFont(f, &a, &font);
      fonts->FontKeyFromFont(font, &key);
      fonts->GetCharAdvance(key, text[static_cast<size_t>(i)], 0, &advance);
      width += static_cast<double>(fontSize) * advance * scale;
      S<FontSuite>(kFontSuite, kFontSuiteVersion)->Release(font);
      cf->Release(f);
    }
    Range()->Release(range);
    return width;
  }
  ASReal ScaleAt(AIArtHandle frame, ASInt32 position) {
    const auto* cf = S<CharFeaturesSuite>(kCharFeaturesSuite, kCharFeaturesSuiteVersion);
    TextRangeRef range = nullptr;
    S<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion)
        ->GetATETextRange(frame, &range);
    Range()->SetRange(range, position, position + 1);
    CharFeaturesRef f = nullptr;
    Range()->GetUniqueCharFeatures(range, &f);
    ATEBool8 a = 0;
    ASReal scale = 1;
    cf->GetHorizontalScale(f, &a, &scale);
    cf->Release(f);
    Range()->Release(range);
    return scale;
  }
};

TEST_F(Overflow, AnOverflowingLineIsNarrowedToTheFramesWidth) {
  Boot("overflow.svg", "overflowProcess = \"1\"\r\n");
  ASSERT_EQ(Frames().size(), 1u);
  AIArtHandle frame = Frames()[0];
  const AIRealRect b = Bounds(frame);
  ASSERT_NEAR(b.right - b.left, 100.0, 0.01);

  Compose(0);  // "Short" fits: nothing changes
  EXPECT_EQ(Text(frame), "Short");
  EXPECT_FLOAT_EQ(ScaleAt(frame, 0), 1.0f);

  Compose(1);  // far wider than 100 points
  EXPECT_EQ(Text(frame), "A rather long value that cannot fit in one hundred points");
  EXPECT_LT(ScaleAt(frame, 0), 0.9f);
  EXPECT_FLOAT_EQ(ScaleAt(frame, 0), ScaleAt(frame, 10));  // one common factor
  EXPECT_NEAR(SetWidth(frame), 100.0, 0.05);

  // Composed again, the frame starts from its template's scale.
  Compose(2);
  EXPECT_EQ(Text(frame), "Mid");
  EXPECT_FLOAT_EQ(ScaleAt(frame, 0), 1.0f);
}

TEST_F(Overflow, WithoutThePreferenceTextIsLeftWide) {
  Boot("overflow.svg");
  Compose(1);
  EXPECT_FLOAT_EQ(ScaleAt(Frames()[0], 0), 1.0f);
}

}  // namespace
}  // namespace compose_test

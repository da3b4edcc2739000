/*
 * Checks how the text of a frame is searched for tags written between "<!--" and "-->", and how a
 * tag's contents are taken apart. ClassifyFrameText decides what kind of frame it is; separate
 * functions then extract the field name, the image source or the barcode parameters. Barcode data
 * goes one step further and is looked up in a record through a callback. The last test covers the
 * table that links barcode type names to their numbers.
 */
#include "merge_engine/tag_grammar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "merge_engine/barcode_types.h"

namespace varda {
namespace {

// Position in the text does not matter, precedence does: an image tag wins over a field or barcode
// tag that comes before it, and the ignore marker wins over a field tag.
TEST(TagGrammar, FrameKindInOrderOfExamination) {
  struct Case {
    std::string text;
    FrameTagKind want;
  };
  const Case cases[] = {
      {"plain text", FrameTagKind::None},
      {"Dear <!--Name-->", FrameTagKind::Field},
      {"open <!--Name only", FrameTagKind::None},
      {"<!--qvxmp:image--> <!--Name-->", FrameTagKind::Ignore},
      {"<!--Name--> <!--varda:image=[Path]-->", FrameTagKind::Image},
      {"<!--varda:image", FrameTagKind::Image},  // the caller finds no "-->"
      {"<!--varda:barcode TYPE=QRCODE-->", FrameTagKind::Barcode},
      {"<!--varda:barcode TYPE=QRCODE--> <!--varda:image-->", FrameTagKind::Image},
      {"<!---->", FrameTagKind::Field},  // found, then removed as out of bounds
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ClassifyFrameText(cases[i].text), cases[i].want) << "i:" << i;
  }
}

TEST(TagGrammar, FieldTagNameAndBounds) {
  struct Case {
    std::string text;
    bool inBounds;
    std::string name;
    std::string keyValue;
    size_t start;
  };
  // 250 and 251 bytes sit on either side of the upper limit. A tag that is empty or too long is
  // still found, but with inBounds false and with an empty name and value, so callers must test
  // inBounds as well as the optional.
  const std::string n250(250, 'n');
  const std::string n251(251, 'n');
  const Case cases[] = {
      {"<!--Name-->", true, "Name", "", 0},
      {"Hi <!--Name=Smith-->!", true, "Name", "Smith", 3},
      {"<!--N-->", true, "N", "", 0},
      {"<!---->", false, "", "", 0},
      {"<!--" + n250 + "-->", true, n250, "", 0},
      {"<!--" + n251 + "-->", false, "", "", 0},
      {"<!--a b -->", true, "a b ", "", 0},  // spaces are part of the name
      {"<!--A--><!--B-->", true, "A", "", 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto m = FindFieldTag(cases[i].text);
    ASSERT_TRUE(m.has_value()) << "i:" << i;
    EXPECT_EQ(m->inBounds, cases[i].inBounds) << "i:" << i;
    EXPECT_EQ(m->name, cases[i].name) << "i:" << i;
    EXPECT_EQ(m->keyValue, cases[i].keyValue) << "i:" << i;
    // start is a byte offset into the text: "Hi " puts the tag at 3.
    EXPECT_EQ(m->start, cases[i].start) << "i:" << i;
  }
  EXPECT_FALSE(FindFieldTag("no tag").has_value());
  EXPECT_FALSE(FindFieldTag("<!--open").has_value());
}

TEST(TagGrammar, FieldTagPositionsCountShiftJisCharacters) {
  // Two kanji (4 bytes) before the tag, one kanji inside the name.
  const std::string text = "\x88\xEA\x8F\x5C<!--\x96\xBC-->x";
  const auto m = FindFieldTag(text);
  ASSERT_TRUE(m.has_value());
  const FieldTagPositions p = FieldTagCharPositions(text, *m);
  EXPECT_EQ(p.P, 2);
  EXPECT_EQ(p.T, 5);  // "<!--" and the kanji; the removal adds the 3 of "-->"
}

TEST(TagGrammar, ImageTagForms) {
  struct Case {
    std::string text;
    bool found;
    bool fixedPath;
    std::string value;
  };
  // Text after "=" is a fixed path unless it stands in brackets. With brackets, or with no "=" at
  // all, value is the tag's own name, such as "varda:image_logo".
  const Case cases[] = {
      {"<!--varda:image=[Path]-->", true, false, "varda:image"},
      {"<!--varda:image-->", true, false, "varda:image"},
      {"<!--varda:image=photos/a.jpg-->", true, true, "photos/a.jpg"},
      {"<!--varda:image=/Users/a b.png-->", true, true, "/Users/a b.png"},
      {"<!--varda:image2-->", true, false, "varda:image2"},
      {"text <!--varda:image_logo--> more", true, false, "varda:image_logo"},
      {"<!--varda:image=[Path]", false, false, ""},
      {"<!--Name-->", false, false, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto desc = ParseImageTag(cases[i].text);
    ASSERT_EQ(desc.has_value(), cases[i].found) << "i:" << i;
    // The assertion above has already confirmed that no tag was expected in this case.
    if (!desc) continue;
    EXPECT_EQ(desc->fixedPath, cases[i].fixedPath) << "i:" << i;
    EXPECT_EQ(desc->value, cases[i].value) << "i:" << i;
  }
}

TEST(TagGrammar, BarcodeParametersAreCutTo511Bytes) {
  EXPECT_EQ(BarcodeTagParameters("<!--varda:barcode TYPE=QRCODE DATA=[Code]-->"),
            " TYPE=QRCODE DATA=[Code]");
  EXPECT_FALSE(BarcodeTagParameters("<!--varda:barcode TYPE=QRCODE").has_value());
  // " DATA=" and 600 digits make 606 bytes, of which the first 511 are kept, leading space
  // included.
  const std::string params = " DATA=" + std::string(600, '7');
  const auto cut = BarcodeTagParameters("<!--varda:barcode" + params + "-->");
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(*cut, params.substr(0, 511));
}

TEST(TagGrammar, BarcodeDataFromColumnOrAsWritten) {
  // "Long" is 510 bytes plus one three-byte character, 513 in total. A plain cut at 511 would
  // leave a single byte of that character, so the result stops at 510.
  const std::map<std::string, std::string> record = {
      {"Code", "4901234567894"}, {"Empty", ""}, {"Long", std::string(510, 'a') + "\xE3\x81\x82"}};
  const ColumnValueLookup lookup = [&](std::string_view column) -> std::optional<std::string> {
    const auto it = record.find(std::string(column));
    // A missing column must be nullopt and not an empty string: the first keeps the text as
    // written, the second yields no code.
    if (it == record.end()) return std::nullopt;
    return it->second;
  };
  struct Case {
    std::string data;
    std::string want;
  };
  const Case cases[] = {
      {"[Code]", "4901234567894"},
      {"[Empty]", ""},             // an empty value: no code
      {"[Missing]", "[Missing]"},  // a column that does not exist: the text as written
      {"12345", "12345"},
      {"[Code", "[Code"},
      // A UTF-8 value is cut before the character that crosses 511 bytes.
      {"[Long]", std::string(510, 'a')},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ResolveBarcodeData(cases[i].data, lookup), cases[i].want) << "i:" << i;
  }
  EXPECT_EQ(DataColumnName("[" + std::string(300, 'c') + "]")->size(), 255u);
}

TEST(BarcodeTypes, NamesAndNumbersAreOneTable) {
  // Going from number to name and back catches duplicate names as well as gaps, since a repeated
  // name could return only one of its numbers.
  for (int n = 1; n <= kBarcodeTypeCount; ++n) {
    EXPECT_EQ(BarcodeTypeFromName(BarcodeTypeName(n)), n) << "i:" << n;
  }
  EXPECT_EQ(BarcodeTypeFromName("JAN_LONG"), 1);
  EXPECT_EQ(BarcodeTypeFromName("NEC_2OF5"), 15);
  EXPECT_EQ(BarcodeTypeFromName("RSS_14_OMNIDIRCTIONAL"), 29);
  EXPECT_EQ(BarcodeTypeFromName("jan_long"), 0);  // names compare exactly
  EXPECT_EQ(BarcodeTypeFromName("QRCODE"), 0);
  EXPECT_EQ(BarcodeTypeFromName(""), 0);
  EXPECT_EQ(BarcodeTypeName(0), "");
  EXPECT_EQ(BarcodeTypeName(30), "");
}

}  // namespace
}  // namespace varda

/*
 * Checks what is to be done with a piece of art when a record is composed, without touching a
 * document. DecideTextFrame starts from a frame's text, DecideTaggedArt from the tag stored on
 * art, and DecideGroup from a group's tag or null. They read the list, the record and the options
 * from ComposeInputs and return a ComposeDecision, whose step says what to do and whose other
 * fields carry the image path, the tag or the barcode parameters.
 */
#include "merge_engine/compose_decision.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace varda {
namespace {

// Holds two records: row 0 (Ann) has a value in every column, row 1 (Bob) has only a name. The
// conversions return their input unchanged, which is enough for ASCII data. Records are owned by
// the list, so the list has to outlive the inputs that point to them.
std::unique_ptr<CCSVList> List() {
  CSVListServices s;
  s.platformToUtf8 = [](std::string_view t) { return std::string(t); };
  s.utf8ToPlatform = [](std::string_view t) { return std::string(t); };
  s.message = [](int, const char*) {};
  auto list = std::make_unique<CCSVList>(s);
  const std::string csv =
      "Name,varda:image,varda:image2,Code\r\nAnn,photos/ann.jpg,/abs/a.png,42\r\nBob,,,\r\n";
  list->CreateListFromCSV(csv.data(), csv.size());
  return list;
}

// The order is left, top, right, bottom; the 100 is the top that the tests look for in the
// returned tag.
constexpr AIRealRect kBounds = {0, 100, 50, 0};

TEST(ComposeDecision, TextFrames) {
  const auto list = List();
  struct Case {
    const char* what;
    std::string text;
    int row;  // -1: no record
    bool textOnly;
    ComposeStep step;
    std::string path;
  };
  // An empty value and a missing record differ: the first gives a placeholder, the second leaves
  // the frame alone. A fixed path needs no record. textOnly holds back images and barcodes, but
  // fields are still composed. An image tag wins over a field that stands before it.
  const Case cases[] = {
      {"plain", "Hello", 0, false, ComposeStep::Leave, ""},
      {"ignore marker", "<!--qvxmp:image--> <!--Name-->", 0, false, ComposeStep::Leave, ""},
      {"fields", "Dear <!--Name-->", 0, false, ComposeStep::ComposeFields, ""},
      {"fields, text only", "Dear <!--Name-->", 0, true, ComposeStep::ComposeFields, ""},
      {"column", "<!--varda:image=[Path]-->", 0, false, ComposeStep::PlaceImage,
       "/data/photos/ann.jpg"},
      {"suffix column, full path value", "<!--varda:image2-->", 0, false, ComposeStep::PlaceImage,
       "/abs/a.png"},
      {"fixed path", "<!--varda:image=logo.png-->", -1, false, ComposeStep::PlaceImage,
       "/data/logo.png"},
      {"empty value", "<!--varda:image-->", 1, false, ComposeStep::Placeholder, ""},
      {"no record", "<!--varda:image-->", -1, false, ComposeStep::Leave, ""},
      {"no such column", "<!--varda:image3-->", 0, false, ComposeStep::Leave, ""},
      {"no end", "<!--varda:image", 0, false, ComposeStep::Leave, ""},
      {"image first", "<!--Name--> <!--varda:image-->", 0, false, ComposeStep::PlaceImage,
       "/data/photos/ann.jpg"},
      {"image, text only", "<!--varda:image-->", 0, true, ComposeStep::Leave, ""},
      {"barcode", "<!--varda:barcode TYPE=QRCODE DATA=[Code]-->", 0, false,
       ComposeStep::ComposeBarcode, ""},
      {"barcode, text only", "<!--varda:barcode TYPE=QRCODE-->", 0, true, ComposeStep::Leave, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ComposeInputs in;
    in.textOnly = cases[i].textOnly;
    in.list = list.get();
    in.record = cases[i].row >= 0 ? list->at(cases[i].row) : nullptr;
    in.dataFolder = "/data";
    const ComposeDecision d = DecideTextFrame(cases[i].text, kBounds, in);
    EXPECT_EQ(d.step, cases[i].step) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(d.imagePath, cases[i].path) << "i:" << i;
    if (d.step == ComposeStep::PlaceImage || d.step == ComposeStep::Placeholder ||
        d.step == ComposeStep::ComposeBarcode) {
      // The tag keeps the frame's whole text, so in the "image first" row it includes the field
      // before the image tag.
      EXPECT_EQ(ImageTagText(d.tag), cases[i].text) << "i:" << i;
      EXPECT_EQ(d.tag.bounds.top, 100) << "i:" << i;
    }
  }
  ComposeInputs in;
  in.list = list.get();
  in.record = list->at(0);
  // The parameters start right after the word barcode, so the leading space stays.
  EXPECT_EQ(DecideTextFrame("<!--varda:barcode TYPE=CODE39 DATA=1-->", kBounds, in).barcodeParams,
            " TYPE=CODE39 DATA=1");
}

TEST(ComposeDecision, TaggedArtAndGroups) {
  const auto list = List();
  struct Case {
    const char* what;
    std::string tagText;
    int row;
    ComposeStep step;
    bool removeOwnTag;
    std::string path;
  };
  // Unlike in a text frame, the image tag has to stand at the very start of the stored text.
  // removeOwnTag is separate from the step: a fixed path is left in place and still asks for its
  // tag to be removed, while a column that does not exist leaves both alone.
  const Case cases[] = {
      {"image again", "<!--varda:image-->", 0, ComposeStep::PlaceImage, true,
       "/data/photos/ann.jpg"},
      {"column form with text after", "<!--varda:image=[Path]--> caption", 0,
       ComposeStep::PlaceImage, true, "/data/photos/ann.jpg"},
      {"now empty", "<!--varda:image-->", 1, ComposeStep::Placeholder, true, ""},
      {"fixed path", "<!--varda:image=logo.png-->", 0, ComposeStep::Leave, true, ""},
      {"no such column", "<!--varda:image9-->", 0, ComposeStep::Leave, false, ""},
      {"not at the start", "Photo <!--varda:image-->", 0, ComposeStep::Leave, false, ""},
      {"no record", "<!--varda:image-->", -1, ComposeStep::Leave, false, ""},
      {"barcode", "<!--varda:barcode TYPE=CODE128 DATA=[Code]-->", 0, ComposeStep::ComposeBarcode,
       false, ""},
      {"barcode without end", "<!--varda:barcode TYPE=CODE128", 0, ComposeStep::Leave, false, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ComposeInputs in;
    in.list = list.get();
    in.record = cases[i].row >= 0 ? list->at(cases[i].row) : nullptr;
    in.dataFolder = "/data";
    const stImageTag tag = MakeImageTag(cases[i].tagText, kBounds);
    const ComposeDecision d = DecideTaggedArt(tag, in);
    EXPECT_EQ(d.step, cases[i].step) << "i:" << i << " " << cases[i].what;
    EXPECT_EQ(d.removeOwnTag, cases[i].removeOwnTag) << "i:" << i;
    EXPECT_EQ(d.imagePath, cases[i].path) << "i:" << i;
  }

  ComposeInputs in;
  in.list = list.get();
  in.record = list->at(0);
  // A group may have no tag, passed as null. Only a barcode tag keeps the walk out of the
  // children; a group with an image tag is entered like an untagged one.
  EXPECT_EQ(DecideGroup(nullptr, in).step, ComposeStep::WalkChildren);
  const stImageTag other = MakeImageTag("<!--varda:image-->", kBounds);
  EXPECT_EQ(DecideGroup(&other, in).step, ComposeStep::WalkChildren);
  const stImageTag code = MakeImageTag("<!--varda:barcode TYPE=QRCODE DATA=x-->", kBounds);
  EXPECT_EQ(DecideGroup(&code, in).step, ComposeStep::ComposeBarcode);
  const stImageTag cut = MakeImageTag("<!--varda:barcode TYPE=QRCODE", kBounds);
  EXPECT_EQ(DecideGroup(&cut, in).step, ComposeStep::Leave);  // not walked into either
  in.textOnly = true;
  EXPECT_EQ(DecideGroup(&code, in).step, ComposeStep::WalkChildren);
}

}  // namespace
}  // namespace varda

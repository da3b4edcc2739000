// Barcode and QR code tags composed on the host: drawn by the companion code
// plug-ins and drawn again for the next record; without those plug-ins the
// tag waits in a hidden placeholder.
#include <algorithm>

#include "code_reader.h"
#include "compose_host.h"
#include "merge_engine/image_tag.h"

namespace compose_test {
namespace {

constexpr const char* kQRTag = "<!--varda:barcode TYPE=QRCODE DATA=[Code] CELLSIZE=1-->";
constexpr const char* kBarTag = "<!--varda:barcode TYPE=CODE128 DATA=[Code]-->";

class Codes : public ComposeHostTest {
 protected:
  // Art whose "QVTag" holds tag.
  AIArtHandle CarryingTag(const char* tag) {
    for (AIArtHandle a : AllArt()) {
      const std::optional<std::string> hex = Tag(a, "QVTag");
      if (!hex) continue;
      varda::stImageTag t;
      varda::DecodeTag(*hex, t);
      if (varda::ImageTagText(t) == tag) return a;
    }
    return nullptr;
  }
  ASInt16 TypeOf(AIArtHandle art) {
    ASInt16 type = 0;
    Art()->GetArtType(art, &type);
    return type;
  }
  // Texts of the frames inside a group.
  std::vector<std::string> TextsIn(AIArtHandle group) {
    std::vector<std::string> out;
    AIArtHandle c = nullptr;
    Art()->GetArtFirstChild(group, &c);
    while (c != nullptr) {
      if (TypeOf(c) == kTextFrameArt) out.push_back(Text(c));
      AIArtHandle next = nullptr;
      Art()->GetArtSibling(c, &next);
      c = next;
    }
    return out;
  }
  // Paths of the one compound path inside a group; 0 when the group does not
  // hold exactly one.
  size_t PathsIn(AIArtHandle group) {
    size_t n = 0, compounds = 0;
    AIArtHandle c = nullptr;
    Art()->GetArtFirstChild(group, &c);
    while (c != nullptr) {
      if (TypeOf(c) == kCompoundPathArt) {
        ++compounds;
        AIArtHandle p = nullptr;
        Art()->GetArtFirstChild(c, &p);
        for (; p != nullptr; Art()->GetArtSibling(p, &p))
          if (TypeOf(p) == kPathArt) ++n;
      }
      AIArtHandle next = nullptr;
      Art()->GetArtSibling(c, &next);
      c = next;
    }
    return compounds == 1 ? n : 0;
  }
};

TEST_F(Codes, CodesAreDrawnCentredAndDrawnAgainForTheNextRecord) {
#ifndef VARDA_HAVE_CODES
  GTEST_SKIP() << "the companion code plug-ins are not built (VARDA_CODES=OFF)";
#endif
  Boot("codes.svg");
  AIArtHandle qrFrame = FrameStarting(kQRTag);
  ASSERT_NE(qrFrame, nullptr);
  const AIRealRect frame = Bounds(qrFrame);
  const struct {
    ASInt32 record;
    const char* data;
  } cases[] = {{0, "42"}, {1, "7"}, {2, "99"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Compose(cases[i].record);
    for (const char* tag : {kQRTag, kBarTag}) {
      AIArtHandle code = CarryingTag(tag);
      ASSERT_NE(code, nullptr) << "i:" << i << " " << tag;
      EXPECT_EQ(TypeOf(code), kGroupArt) << "i:" << i << " " << tag;
      EXPECT_FALSE(Hidden(code)) << "i:" << i;
      EXPECT_GT(PathsIn(code), 3u) << "i:" << i << " " << tag;
      EXPECT_EQ(TextsIn(code), std::vector<std::string>{cases[i].data}) << "i:" << i << " " << tag;
      EXPECT_EQ(Tag(code, "QVTagID"), std::to_string(cases[i].record)) << "i:" << i;
    }
    EXPECT_EQ(FrameStarting("<!--varda:barcode"), nullptr) << "i:" << i;
    // A scanner reads both as the record's value.
    const std::vector<code_reader::ReadCode> read = code_reader::ReadDocument(*session_->current());
    std::vector<std::string> formats, texts;
    for (const code_reader::ReadCode& c : read) {
      formats.push_back(c.format);
      texts.push_back(c.text);
    }
    std::sort(formats.begin(), formats.end());
    EXPECT_EQ(formats, (std::vector<std::string>{"Code128", "QRCode"})) << "i:" << i;
    EXPECT_EQ(texts, std::vector<std::string>(read.size(), cases[i].data)) << "i:" << i;
    // The QR code stands on the centre of the frame it replaced.
    const AIRealRect b = Bounds(CarryingTag(kQRTag));
    EXPECT_NEAR((b.left + b.right) / 2, (frame.left + frame.right) / 2, 0.5) << "i:" << i;
    // The tag keeps the bounds of the art it replaced: the frame's first,
    // then the previous code's, which stands on the same centre.
    varda::stImageTag t;
    varda::DecodeTag(*Tag(CarryingTag(kQRTag), "QVTag"), t);
    if (i == 0) {
      EXPECT_FLOAT_EQ(t.bounds.left, frame.left);
      EXPECT_FLOAT_EQ(t.bounds.top, frame.top);
    }
    EXPECT_NEAR((t.bounds.top + t.bounds.bottom) / 2, (frame.top + frame.bottom) / 2, 0.5)
        << "i:" << i;
  }
}

TEST_F(Codes, WithoutTheCodePlugInsThePlaceholderKeepsTheTag) {
  // A plug-ins folder holding the two main modules and their resources only.
  const fs::path plugins = dir_ / "plugins";
  fs::create_directories(plugins);
  for (const char* name : {"VARDA.so", "VARDATag.so", "resources"})
    fs::create_symlink(fs::path(VARDA_PLUGIN_DIR) / name, plugins / name);
  Boot("codes.svg", "", plugins);
  for (ASInt32 record : {0, 1}) {
    Compose(record);
    for (const char* tag : {kQRTag, kBarTag}) {
      AIArtHandle placeholder = CarryingTag(tag);
      ASSERT_NE(placeholder, nullptr) << record << " " << tag;
      EXPECT_EQ(TypeOf(placeholder), kPathArt) << record;
      EXPECT_TRUE(Hidden(placeholder)) << record;
      EXPECT_EQ(Tag(placeholder, "QVTagID"), std::to_string(record)) << record;
    }
    EXPECT_EQ(OfType(kGroupArt).size(), 0u) << record;
  }
}

TEST_F(Codes, TextOnlyLeavesCodeTagsAlone) {
  Boot("codes.svg", "textOnly = 1\r\n");
  Compose(0);
  EXPECT_NE(FrameStarting(kQRTag), nullptr);
  EXPECT_NE(FrameStarting(kBarTag), nullptr);
  EXPECT_EQ(CarryingTag(kQRTag), nullptr);
}

}  // namespace
}  // namespace compose_test

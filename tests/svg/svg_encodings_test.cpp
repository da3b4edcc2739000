// Files in the encodings exporters write: UTF-16 and UTF-32 (with or without
// a byte order mark), and what an XML declaration names (older exporters
// offered ISO-8859-1). Each reads as the text it holds; bytes that are not of
// the file's encoding are a warning naming the line, never silently lost.
#include <gtest/gtest.h>

#include "host/svg/svg.h"

namespace host::testing {
namespace {

std::string svgOf(const std::string& declaration, const std::string& text) {
  return declaration +
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">\n"
         "<text id=\"t\" x=\"10\" y=\"50\">" +
         text + "</text>\n</svg>\n";
}

// Each UTF-8 byte as two or four, in the byte order named.
std::string widen(const std::string& ascii, int width, bool littleEndian) {
  std::string out;
  for (char c : ascii) {
    std::string unit(static_cast<size_t>(width), '\0');
    unit[littleEndian ? 0 : static_cast<size_t>(width - 1)] = c;
    out += unit;
  }
  return out;
}

std::u16string storyText(const Document& d) {
  const ArtObject* a = d.layers()[0]->group->first;
  return d.textStore()->story(d.textStore()->storyOf(a->textFrame))->text();
}

TEST(SvgEncodings, EachEncodingReadsAsTheTextItHolds) {
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
  struct Row {
    std::string name;
    std::string bytes;
    std::u16string text;
  };
  const std::string ascii = svgOf("<?xml version=\"1.0\"?>\n", "Caf&#233; &lt;!--Name--&gt;");
  const Row rows[] = {
      {"UTF-8, no declaration", svgOf("", "Caf\xC3\xA9"), u"Caf\u00E9"},
      {"UTF-8 with a BOM", "\xEF\xBB\xBF" + svgOf("", "\xE6\x97\xA5\xE6\x9C\xAC"), u"日本"},
      {"ISO-8859-1", svgOf(latin1, "\xE9t\xE9 &#x65E5;"), u"\u00E9t\u00E9 日"},
      {"iso-8859-1 in single quotes",
       svgOf("<?xml version='1.0' encoding = 'iso-8859-1' ?>\n", "\xE9"), u"\u00E9"},
      {"windows-1252", svgOf("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", "\x80 5"),
       u"\u20AC 5"},
      {"Shift_JIS", svgOf("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n", "\x93\xFA\x96\x7B"),
       u"日本"},
      {"UTF-16LE with a BOM", "\xFF\xFE" + widen(ascii, 2, true), u"Caf\u00E9 <!--Name-->"},
      {"UTF-16BE without a BOM", widen(ascii, 2, false), u"Caf\u00E9 <!--Name-->"},
      {"UTF-32LE with a BOM", std::string("\xFF\xFE\0\0", 4) + widen(ascii, 4, true),
       u"Caf\u00E9 <!--Name-->"},
  };
  for (const Row& row : rows) {
    svg::ReadResult r = svg::readSvg(row.bytes, "in.svg");
    ASSERT_TRUE(r.doc) << row.name << ": " << r.error;
    EXPECT_TRUE(r.warnings.empty()) << row.name << ": " << r.warnings.front();
    EXPECT_EQ(storyText(*r.doc), row.text) << row.name;
    // Written back, it is UTF-8 and reads the same.
    const std::string again = svg::writeSvg(*r.doc);
    EXPECT_EQ(again.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << row.name;
    svg::ReadResult back = svg::readSvg(again, "in.svg");
    ASSERT_TRUE(back.doc) << row.name;
    EXPECT_EQ(storyText(*back.doc), row.text) << row.name;
  }
}

TEST(SvgEncodings, BytesNotOfTheEncodingAreAWarningAndAnUnknownEncodingAnError) {
  struct Row {
    std::string name;
    std::string bytes;
    std::u16string text;
    std::string warning;
  };
  const Row rows[] = {
      {"Latin-1 bytes in a UTF-8 file", svgOf("\n\n", "\xE9t\xE9"), u"\uFFFDt\uFFFD",
       "in.svg:4: bytes that are not UTF-8 are read as \"\xEF\xBF\xBD\""},
      {"a UTF-8 sequence cut short", svgOf("", "ab\xE6\x97"), u"ab\uFFFD",
       "in.svg:2: bytes that are not UTF-8 are read as \"\xEF\xBF\xBD\""},
      {"a byte Shift_JIS lacks",
       svgOf("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n", "\x93\xFA\xFF"), u"日\uFFFD",
       "in.svg:3: bytes that are not Shift_JIS are read as \"\xEF\xBF\xBD\""},
      // The line is counted in the text as read, not in the file's bytes:
      // here two bytes of Shift_JIS are three of UTF-8, and UTF-16 twice
      // the bytes of every ASCII character.
      {"a byte Shift_JIS lacks after a line of double-byte characters",
       svgOf("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n",
             "\x93\xFA\x93\xFA\x93\xFA\x93\xFA\x93\xFA\x93\xFA\x93\xFA\x93\xFA\n\xFF"),
       u"日日日日日日日日 \uFFFD",
       "in.svg:4: bytes that are not Shift_JIS are read as \"\xEF\xBF\xBD\""},
      {"a lone surrogate in UTF-16LE",
       "\xFF\xFE" + widen(svgOf("<?xml version=\"1.0\"?>\n", "a\nb"), 2, true)
                        .insert(2 * (svgOf("<?xml version=\"1.0\"?>\n", "a\nb").find("a\nb") + 2),
                                std::string("\x00\xDC", 2)),
       u"a \uFFFDb", "in.svg:4: bytes that are not UTF-16LE are read as \"\xEF\xBF\xBD\""},
  };
  for (const Row& row : rows) {
    svg::ReadResult r = svg::readSvg(row.bytes, "in.svg");
    ASSERT_TRUE(r.doc) << row.name << ": " << r.error;
    EXPECT_EQ(storyText(*r.doc), row.text) << row.name;
    ASSERT_EQ(r.warnings.size(), 1u) << row.name;
    EXPECT_EQ(r.warnings[0], row.warning) << row.name;
  }
  svg::ReadResult r =
      svg::readSvg(svgOf("<?xml version=\"1.0\" encoding=\"x-no-such\"?>\n", "a"), "in.svg");
  EXPECT_FALSE(r.doc);
  EXPECT_EQ(r.error, "in.svg:1: the file's encoding \"x-no-such\" is not one that can be read");
}

}  // namespace
}  // namespace host::testing

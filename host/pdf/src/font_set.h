// The fonts of one PDF file: the glyphs each page uses are gathered while the
// pages are written, and at the end every font is embedded once as a subset
// that keeps the glyph ids of the layout (so page content written earlier
// stays right), with widths and a ToUnicode map for copying text out.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "object_writer.h"

typedef struct hb_font_t hb_font_t;

namespace host::text {
class FontList;
}

namespace host::pdf {

class FontSet {
 public:
  struct Font {
    std::string file;
    int faceIndex = 0;
    std::string postScriptName;
    std::string resource;  // "F0"
    int object = 0;        // the Type0 font, written at the end
    hb_font_t* hb = nullptr;
    int upem = 1000;
    std::map<uint32_t, std::u16string> glyphs;  // used glyph ids, their text
    ~Font();
    // Advance of the glyph in thousandths of the font size.
    double width(uint32_t glyph) const;
  };

  explicit FontSet(ObjectWriter& out) : out_(out) {}
  // The font the layout set by this PostScript name (the default font when
  // it is missing, as the layout falls back), or null when it cannot be read.
  Font* use(const text::FontList& fonts, const std::string& postScriptName);
  // Embeds every font. False when a font could not be subset.
  bool writeAll(std::string* error);

 private:
  bool write(Font& f, std::string* error);
  ObjectWriter& out_;
  std::map<std::string, std::unique_ptr<Font>> byKey_;  // file and face index
  std::map<std::string, Font*> byName_;
};

}  // namespace host::pdf

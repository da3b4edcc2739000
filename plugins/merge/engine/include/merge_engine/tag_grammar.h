// Tags in the text of a template frame, found in its platform-encoded bytes.
// Every tag begins with "<!--" and ends at the first "-->" after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varda {

inline constexpr std::string_view kTagOpen = "<!--";
inline constexpr std::string_view kTagClose = "-->";
inline constexpr std::string_view kIgnoreMarker = "<!--qvxmp:image-->";
inline constexpr std::string_view kImageTagStart = "<!--varda:image";
inline constexpr std::string_view kBarcodeTagStart = "<!--varda:barcode";
inline constexpr std::string_view kImageColumn = "varda:image";
inline constexpr std::string_view kImageColumnTag = "<!--varda:image=[Path]-->";

// Limits kept because composed documents and data files depend on them.
constexpr size_t kFieldTagMinSpan = 5;     // from "<!--" to "-->": name of 1 byte
constexpr size_t kFieldTagMaxSpan = 254;   // name of 250 bytes
constexpr size_t kBarcodeParamsMax = 511;  // parameter bytes after "<!--varda:barcode"
constexpr size_t kDataColumnMax = 255;     // column name inside DATA=[...]

// What a frame's text is, in the order composition examines it.
enum class FrameTagKind { None, Ignore, Image, Barcode, Field };
FrameTagKind ClassifyFrameText(std::string_view text);

// The first "<!--" that a "-->" follows.
struct FieldTagMatch {
  size_t start = 0;           // offset of "<!--"
  size_t close = 0;           // offset of "-->"
  bool inBounds = false;      // close - start within 5 to 254
  std::string_view name;      // the bytes after "<!--", cut at the first "=" (empty out of bounds)
  std::string_view keyValue;  // after that "=": the key tag's value (empty without "=")
  bool isKeyTag = false;      // the name part held an "="
  size_t span() const { return close - start; }
};
std::optional<FieldTagMatch> FindFieldTag(std::string_view text);

// The text positions (characters) of a field tag: P is where it starts, T
// counts "<!--" and the name up to "-->". Composition removes T + 3
// characters after the value it inserted at P.
struct FieldTagPositions {
  int32_t P = 0;
  int32_t T = 0;
};
FieldTagPositions FieldTagCharPositions(std::string_view text, const FieldTagMatch& tag);

// An image tag: a column of the record, or a fixed path for every record.
struct ImageTagParts {
  bool fixedPath = false;
  std::string value;  // the column title, or the path as written
  size_t start = 0;   // offset of "<!--varda:image"
  size_t close = 0;   // offset of the "-->" that ends it
};
// None when the text holds no image tag or no "-->" follows it.
std::optional<ImageTagParts> ParseImageTag(std::string_view text);

// The parameter bytes after "<!--varda:barcode" up to "-->", cut to 511
// bytes; none when the text holds no barcode tag or no "-->" follows it.
std::optional<std::string> BarcodeTagParameters(std::string_view text);

// The column named by a DATA value written "[" name "]" (name cut to 255
// bytes); none when the value is not in that form.
std::optional<std::string_view> DataColumnName(std::string_view data);

// What the barcode plug-in is to encode for a DATA value. columnValue gives the
// record's value of a column, entities already decoded, or none when the column
// does not exist (the DATA text is then encoded as written). An empty value
// gives "": the record has no code. The result is cut to 511 bytes on a
// character boundary (codes::CutCodeData).
using ColumnValueLookup = std::function<std::optional<std::string>(std::string_view column)>;
std::string ResolveBarcodeData(std::string_view data, const ColumnValueLookup& columnValue);

}  // namespace varda

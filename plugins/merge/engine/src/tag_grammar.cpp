/*
 * Finds the tags in a frame's text, says which kind the frame holds, and cuts out the field name,
 * image source or barcode parameters. The tag parsers share one scheme: find the opening marker,
 * look for "-->" behind it, and return nothing when either is missing. A close position points at
 * the "-->" itself, so a span counts the opening marker but not the closing one.
 */
#include "merge_engine/tag_grammar.h"

#include "code_actions/code_params.h"
#include "merge_engine/sjis_count.h"

namespace varda {

namespace {

bool Contains(std::string_view text, std::string_view what) {
  return text.find(what) != std::string_view::npos;
}

// The "-->" closing a tag whose opening marker of length openLength is at pos.
size_t CloseAfter(std::string_view text, size_t pos, size_t openLength) {
  return text.find(kTagClose, pos + openLength);
}

}  // namespace

FrameTagKind ClassifyFrameText(std::string_view text) {
  // The order decides a frame with several tags: the ignore marker wins, and a field tag counts
  // only without an image or barcode marker. Those two need just their opening marker here, so
  // their parsers can still return nothing.
  if (Contains(text, kIgnoreMarker)) return FrameTagKind::Ignore;
  if (Contains(text, kImageTagStart)) return FrameTagKind::Image;
  if (Contains(text, kBarcodeTagStart)) return FrameTagKind::Barcode;
  if (FindFieldTag(text)) return FrameTagKind::Field;
  return FrameTagKind::None;
}

std::optional<FieldTagMatch> FindFieldTag(std::string_view text) {
  const size_t start = text.find(kTagOpen);
  if (start == std::string_view::npos) return std::nullopt;
  const size_t close = CloseAfter(text, start, kTagOpen.size());
  if (close == std::string_view::npos) return std::nullopt;
  FieldTagMatch m;
  m.start = start;
  m.close = close;
  const size_t span = close - start;
  // A closed tag of the wrong length is still returned, with inBounds false and its name not
  // filled in, so test inBounds before using the name.
  m.inBounds = span >= kFieldTagMinSpan && span <= kFieldTagMaxSpan;
  if (m.inBounds) {
    const std::string_view body = text.substr(start + kTagOpen.size(), span - kTagOpen.size());
    // The first '=' splits a key tag: "a=b=c" gives name "a" and keyValue "b=c".
    const size_t eq = body.find('=');
    m.isKeyTag = eq != std::string_view::npos;
    m.name = m.isKeyTag ? body.substr(0, eq) : body;
    if (m.isKeyTag) m.keyValue = body.substr(eq + 1);
  }
  return m;
}

FieldTagPositions FieldTagCharPositions(std::string_view text, const FieldTagMatch& tag) {
  FieldTagPositions p;
  p.P = CountChractor(text.substr(0, tag.start));
  p.T = CountChractor(text.substr(tag.start, tag.close - tag.start));
  return p;
}

std::optional<ImageTagParts> ParseImageTag(std::string_view text) {
  const size_t start = text.find(kImageTagStart);
  if (start == std::string_view::npos) return std::nullopt;
  const size_t close = CloseAfter(text, start, kImageTagStart.size());
  if (close == std::string_view::npos) return std::nullopt;
  const size_t from = start + kImageTagStart.size();
  const std::string_view suffix = text.substr(from, close - from);
  ImageTagParts desc;
  desc.start = start;
  desc.close = close;
  // Must come before the general '=' case, which would take "[Path]" as a fixed path. A suffix
  // without '=' is appended to the column name, so an empty one gives kImageColumn itself.
  if (suffix == "=[Path]") {
    desc.value = kImageColumn;
  } else if (!suffix.empty() && suffix.front() == '=') {
    desc.fixedPath = true;
    desc.value = suffix.substr(1);
  } else {
    desc.value = std::string(kImageColumn) + std::string(suffix);
  }
  return desc;
}

std::optional<std::string> BarcodeTagParameters(std::string_view text) {
  const size_t start = text.find(kBarcodeTagStart);
  if (start == std::string_view::npos) return std::nullopt;
  const size_t close = CloseAfter(text, start, kBarcodeTagStart.size());
  if (close == std::string_view::npos) return std::nullopt;
  const size_t from = start + kBarcodeTagStart.size();
  std::string_view params = text.substr(from, close - from);
  if (params.size() > kBarcodeParamsMax) params = params.substr(0, kBarcodeParamsMax);
  return std::string(params);
}

std::optional<std::string_view> DataColumnName(std::string_view data) {
  if (data.empty() || data.front() != '[') return std::nullopt;
  // For "[Url]" the bracket is at 4, and three bytes from 1 give "Url". Text behind the bracket is
  // ignored, and "[]" gives an empty name, not none.
  const size_t end = data.find(']', 1);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view name = data.substr(1, end - 1);
  if (name.size() > kDataColumnMax) name = name.substr(0, kDataColumnMax);
  return name;
}

std::string ResolveBarcodeData(std::string_view data, const ColumnValueLookup& columnValue) {
  std::string out(data);
  // Data that names no column, or one the lookup gives no value for, falls through and is used as
  // literal text.
  if (const auto column = DataColumnName(data); column && columnValue) {
    if (auto value = columnValue(*column)) {
      // An empty value means the record has no code, as an empty image value
      // means no image: the DATA text itself would print a code of "[Url]".
      if (value->empty()) return {};
      return std::string(codes::CutCodeData(*value));
    }
  }
  return std::string(codes::CutCodeData(out));
}

}  // namespace varda

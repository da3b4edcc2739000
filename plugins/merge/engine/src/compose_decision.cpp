#include "merge_engine/compose_decision.h"

#include "merge_engine/image_fit.h"
#include "merge_engine/tag_grammar.h"

namespace varda {

namespace {

// The record's raw value of a column; none when the column does not exist.
// Image paths take the value as it is, without entity decoding.
std::optional<std::string> ColumnValue(const ComposeInputs& in, std::string_view column) {
  if (in.list == nullptr || in.record == nullptr) return std::nullopt;
  const int32_t c = in.list->Find(column);
  if (c < 0 || static_cast<size_t>(c) >= in.record->values.size()) return std::nullopt;
  const std::optional<std::string>& v = in.record->values[static_cast<size_t>(c)];
  return v ? *v : std::string();
}

bool HasBarcodeTag(std::string_view text) {
  return BarcodeTagParameters(text).has_value();
}

ComposeDecision Barcode(std::string_view text, stImageTag tag) {
  ComposeDecision d;
  d.step = ComposeStep::ComposeBarcode;
  d.barcodeParams = *BarcodeTagParameters(text);
  d.tag = tag;
  return d;
}

}  // namespace

ComposeDecision DecideTextFrame(std::string_view text, const AIRealRect& bounds,
                                const ComposeInputs& in) {
  ComposeDecision d;
  switch (ClassifyFrameText(text)) {
    case FrameTagKind::Ignore:
    case FrameTagKind::None:
      return d;
    case FrameTagKind::Field:
      d.step = ComposeStep::ComposeFields;
      return d;
    case FrameTagKind::Barcode:
      if (in.textOnly || !HasBarcodeTag(text)) return d;
      return Barcode(text, MakeImageTag(text, bounds));
    case FrameTagKind::Image:
      break;
  }
  if (in.textOnly) return d;
  const std::optional<ImageTagParts> desc = ParseImageTag(text);
  if (!desc) return d;
  d.tag = MakeImageTag(text, bounds);
  if (desc->fixedPath) {
    d.step = ComposeStep::PlaceImage;
    d.imagePath = ResolveTagPath(desc->value, in.dataFolder);
    return d;
  }
  const std::optional<std::string> value = ColumnValue(in, desc->value);
  if (!value) return d;  // no record, or no such column
  if (value->empty()) {
    d.step = ComposeStep::Placeholder;
    return d;
  }
  d.step = ComposeStep::PlaceImage;
  d.imagePath = ResolveTagPath(*value, in.dataFolder);
  return d;
}

ComposeDecision DecideTaggedArt(const stImageTag& tag, const ComposeInputs& in) {
  ComposeDecision d;
  if (in.textOnly || in.record == nullptr) return d;
  const std::string_view text = ImageTagText(tag);
  if (text.substr(0, kImageTagStart.size()) == kImageTagStart) {
    // "=[Path]" before the "-->" is the column form whatever text follows the
    // tag; only another "=" text is a fixed path.
    const std::optional<ImageTagParts> desc = ParseImageTag(text);
    if (!desc) return d;
    if (desc->fixedPath) {
      // A fixed path places the same file for every record: the art stays,
      // and no longer needs its tag.
      d.removeOwnTag = true;
      return d;
    }
    const std::optional<std::string> value = ColumnValue(in, desc->value);
    if (!value) return d;
    d.tag = tag;
    d.removeOwnTag = true;
    if (value->empty()) {
      d.step = ComposeStep::Placeholder;
      return d;
    }
    d.step = ComposeStep::PlaceImage;
    d.imagePath = ResolveTagPath(*value, in.dataFolder);
    return d;
  }
  if (HasBarcodeTag(text)) return Barcode(text, tag);
  return d;
}

ComposeDecision DecideGroup(const stImageTag* tag, const ComposeInputs& in) {
  ComposeDecision d;
  d.step = ComposeStep::WalkChildren;
  if (in.textOnly || in.record == nullptr || tag == nullptr) return d;
  const std::string_view text = ImageTagText(*tag);
  if (text.find(kBarcodeTagStart) == std::string_view::npos) return d;
  // A barcode made earlier: composed again, never walked into.
  if (!HasBarcodeTag(text)) return ComposeDecision{};
  return Barcode(text, *tag);
}

}  // namespace varda

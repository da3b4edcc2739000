// Composition of one record into template art: the walk over groups, text
// frames and the art left by earlier compositions.
#include <string>

#include "frame/frame.h"
#include "merge_compose/compose.h"
#include "merge_engine/compose_decision.h"
#include "merge_engine/field_pass.h"
#include "merge_engine/record_values.h"
#include "merge_engine/snapshot_tags.h"
#include "merge_engine/tag_grammar.h"
#include "placement.h"
#include "suite_access.h"

namespace compose {

namespace {

// The data folder is derived from the path of the loaded list, so without a list it stays as
// constructed.
varda::ComposeInputs InputsFor(const ComposeSettings& s, const varda::AIQVEditCSVRecord* record) {
  varda::ComposeInputs in;
  in.textOnly = s.textOnly;
  in.list = s.list;
  in.record = record;
  if (s.list != nullptr) in.dataFolder = varda::DataFolderOf(s.list->GetFilePath());
  return in;
}

// A placeholder standing for art, given "QVTagID" = index.
AIArtHandle Placeholder(AIArtHandle art, const varda::stImageTag& tag, ASInt32 index) {
  // CreateTextFrame disposes of art, so the caller must not use that handle afterwards, even when
  // null comes back.
  AIArtHandle made = CreateTextFrame(art, tag);
  if (made != nullptr) varda::SetTagID(Tags(), made, index);
  return made;
}

// The barcode of a group or tagged art composed again; a placeholder when
// nothing was made.
void RecomposeBarcode(AIArtHandle art, const varda::ComposeDecision& d, ASInt32 index,
                      const ComposeSettings& s, const varda::AIQVEditCSVRecord* record) {
  bool changed = false;
  AIRealRect bounds{};
  const std::string text(varda::ImageTagText(d.tag));
  AIArtHandle made = ComposeBarcode(art, d.barcodeParams, s.list, record, text, changed, bounds);
  if (made == nullptr) {
    // The art left in place gives way to a placeholder with its bounds.
    made = CreateTextFrame(art, varda::MakeImageTag(text, bounds));
  }
  // The index goes on whichever art now stands in the group's place, barcode or placeholder.
  if (made != nullptr) varda::SetTagID(Tags(), made, index);
}

// A group can itself stand for a barcode, so its own tag is looked at before its children. The tag
// counts only with a record and without textOnly; otherwise the decision is made as for an
// untagged group.
void ComposeGroup(AIArtHandle group, ASInt32 index, varda::AIQVEditCSVRecord* record,
                  const ComposeSettings& s) {
  varda::stImageTag tag;
  const bool tagged = !s.textOnly && record != nullptr && varda::ReadImageTag(Tags(), group, tag);
  const varda::ComposeDecision d =
      varda::DecideGroup(tagged ? &tag : nullptr, InputsFor(s, record));
  if (d.step == varda::ComposeStep::ComposeBarcode) {
    RecomposeBarcode(group, d, index, s, record);
    // The children are not walked here, since the group has been handed over for replacement.
    return;
  }
  if (d.step != varda::ComposeStep::WalkChildren) return;
  AIArtHandle child = nullptr;
  if (sArt->GetArtFirstChild(group, &child) != kNoErr) return;
  while (child != nullptr) {
    AIArtHandle next = nullptr;
    // The sibling is fetched before the child is composed, because composing may dispose of the
    // child and put other art in its place.
    if (sArt->GetArtSibling(child, &next) != kNoErr) return;
    VARDAKumihan(child, index, record);
    child = next;
  }
}

// Composes a path or placed art again from the image tag it carries. Art without such a tag is
// left alone, as is all of it under textOnly or without a record.
void ComposeTaggedArt(AIArtHandle art, ASInt32 index, varda::AIQVEditCSVRecord* record,
                      const ComposeSettings& s) {
  if (s.textOnly || record == nullptr) return;
  varda::stImageTag tag;
  if (!varda::ReadImageTag(Tags(), art, tag)) return;
  const varda::ComposeDecision d = varda::DecideTaggedArt(tag, InputsFor(s, record));
  if (d.removeOwnTag) Tags().RemoveTag(art, varda::kQVTag);
  bool changed = false;
  switch (d.step) {
    case varda::ComposeStep::Placeholder:
      Placeholder(art, d.tag, index);
      break;
    case varda::ComposeStep::PlaceImage: {
      AIArtHandle made =
          DoPlaceImage(art, d.imagePath, varda::ImageTagText(d.tag), changed, d.tag.bounds);
      if (made != nullptr) varda::SetTagID(Tags(), made, index);
      break;
    }
    case varda::ComposeStep::ComposeBarcode:
      RecomposeBarcode(art, d, index, s, record);
      break;
    default:
      break;
  }
}

// Composes a text frame by what its text holds: an image or code tag replaces the frame, field
// tags are filled in within it. If nothing changed, the frame may hold the result of an earlier
// record; it is then restored from its snapshot and composed once more.
void ComposeTextFrame(AIArtHandle frame, ASInt32 index, varda::AIQVEditCSVRecord* record,
                      const ComposeSettings& s) {
  const std::string text = FramePlatformText(frame);
  const varda::FrameTagKind kind = varda::ClassifyFrameText(text);
  if (kind == varda::FrameTagKind::Ignore) return;
  const bool codeOrImage =
      kind == varda::FrameTagKind::Image || kind == varda::FrameTagKind::Barcode;
  if (codeOrImage && s.textOnly) return;
  DoAnimationCursor();

  bool changed = false;
  bool replaced = false;  // the frame gave way to other art
  // Taken now, while the frame still exists; the steps below may dispose of it.
  const AIRealRect bounds = ArtBounds(frame);
  const varda::ComposeDecision d = varda::DecideTextFrame(text, bounds, InputsFor(s, record));
  switch (d.step) {
    case varda::ComposeStep::PlaceImage: {
      AIArtHandle made = DoPlaceImage(frame, d.imagePath, text, changed, bounds);
      if (made != nullptr) varda::SetTagID(Tags(), made, index);
      replaced = true;
      break;
    }
    case varda::ComposeStep::Placeholder:
      Placeholder(frame, d.tag, index);
      // The frame is gone, so changed must be set to keep the restore below from using its handle,
      // and replaced to keep the overflow step from doing so.
      changed = replaced = true;
      break;
    case varda::ComposeStep::ComposeBarcode: {
      AIRealRect codeBounds{};
      AIArtHandle made =
          ComposeBarcode(frame, d.barcodeParams, s.list, record, text, changed, codeBounds);
      if (made == nullptr) made = CreateTextFrame(frame, varda::MakeImageTag(text, codeBounds));
      if (made != nullptr) varda::SetTagID(Tags(), made, index);
      changed = replaced = true;
      break;
    }
    case varda::ComposeStep::ComposeFields: {
      SuiteFrameText editor(frame);
      varda::FieldPassContext context;
      if (s.list != nullptr && record != nullptr) {
        const varda::CCSVList* list = s.list;
        // An unknown column gives nullopt, while a known column without a value gives an empty
        // string. For example, column index 5 in a record of 5 values is empty, not unknown.
        context.value = [list, record](std::string_view column) -> std::optional<std::string> {
          const int32_t c = list->Find(column);
          if (c < 0) return std::nullopt;
          const size_t at = static_cast<size_t>(c);
          if (at >= record->values.size() || !record->values[at]) return std::string();
          return *record->values[at];
        };
      }
      // Saves what a later restore needs while the frame still shows its template: the snapshot
      // first, then the template text cut to kTemplateTextMax, then the record index. Each step
      // runs only if the one before succeeded, and the error goes back to the field pass.
      context.beforeFirstChange = [frame, index](const std::string& templateText) {
        ASErr error = DoAddTag(frame, nullptr);
        if (error == kNoErr)
          error = Tags().SetStringTag(
              frame, varda::kQVTagData,
              std::string_view(templateText).substr(0, varda::kTemplateTextMax));
        if (error == kNoErr) error = varda::SetTagID(Tags(), frame, index);
        return error;
      };
      context.refresh = [] { SyncText(); };
      // A stopped pass leaves the function at once, so neither the restore nor the overflow step
      // runs on the frame.
      if (varda::ReplaceFieldTags(editor, context, changed) == varda::PassResult::Stop) return;
      break;
    }
    default:
      break;
  }

  // A frame that was never composed has no snapshot, so the restore returns an error and the frame
  // stays as it is. That error is also what ends the recursion.
  if (!changed) {
    // A frame composed before: back to its template, then composed afresh.
    if (RevertTextFrame(frame) == kNoErr) VARDAKumihan(frame, index, record);
    return;
  }
  // Only a frame that is still in place can be narrowed.
  if (!replaced && s.overflowProcess && ArtType(frame) == kTextFrameArt) DoOverFlow(frame);
}

}  // namespace

}  // namespace compose

using namespace compose;

// Dispatches by art type and is called again for each child of a group. Art types not listed are
// left alone. The settings are fetched anew on each call, so nested calls do not depend on the
// caller's copy.
void VARDAKumihan(AIArtHandle art, ASInt32 index, varda::AIQVEditCSVRecord* record) {
  if (sArt == nullptr || art == nullptr) return;
  const ComposeSettings s = ComposeSettingsNow();
  switch (ArtType(art)) {
    case kTextFrameArt:
      ComposeTextFrame(art, index, record, s);
      break;
    case kGroupArt:
      ComposeGroup(art, index, record, s);
      break;
    case kPathArt:
    case kPlacedArt:
      ComposeTaggedArt(art, index, record, s);
      break;
    default:
      break;
  }
}

ASErr DoAddTag(AIArtHandle frame, AIArtHandle target) {
  varda::CSTextRecord record;
  ASErr error = PostArtTextProcess(frame, record);
  if (error != kNoErr) return error;
  AIArtHandle keeper = target != nullptr ? target : frame;
  error = varda::StoreSnapshot(Tags(), keeper, record);
  if (error != kNoErr) return error;
  // The record keeps the text in the platform encoding, which has no form
  // for every character (é, €, ☎): the text in Unicode goes beside it.
  const std::u16string text = SuiteFrameText(frame).ReadUTF16();
  // The text goes to the platform encoding and back; if it returns unchanged, the snapshot alone
  // is enough and no Unicode tag is written.
  if (PlatformToUTF16(UTF16ToPlatform(text)) != text)
    return Tags().SetStringTag(keeper, varda::kQVTagUnicode, UTF16ToUTF8(text));
  // Removes a tag left from an earlier snapshot, which would otherwise be paired with the new one
  // on restore.
  Tags().RemoveTag(keeper, varda::kQVTagUnicode);
  return kNoErr;
}

AIArtHandle CreateTextFrame(AIArtHandle art, const varda::stImageTag& tag) {
  AIArtHandle made = nullptr;
  if (sShapeConstruction != nullptr &&
      sShapeConstruction->NewRect(tag.bounds.top, tag.bounds.left, tag.bounds.bottom,
                                  tag.bounds.right, 0, &made) == kNoErr &&
      made != nullptr) {
    // The rectangle has to be placed before art is disposed of, since art marks the position in
    // the stacking order.
    ASErr error = sArt->ReorderArt(made, kPlaceAbove, art);
    if (error == kNoErr) error = Tags().SetStringTag(made, varda::kQVTag, varda::EncodeTag(tag));
    if (error == kNoErr) sArt->SetArtUserAttr(made, kArtHidden, kArtHidden);
  }
  // Runs even when no rectangle was made, so a null result still means that art is gone.
  sArt->DisposeArt(art);
  return made;
}

ASErr RevertTextFrame(AIArtHandle frame) {
  // The engine's function of the same name reads and decodes the snapshot, and this callback puts
  // the record back into the frame.
  return varda::RevertTextFrame(Tags(), frame, [frame](const varda::CSTextRecord& record) {
    std::string unicode;
    std::optional<std::vector<std::u16string>> texts;
    // When the Unicode text was stored, it is cut into one text for each run of the record, so
    // that characters without a platform form return as they were and not as "?".
    if (Tags().GetStringTag(frame, varda::kQVTagUnicode, unicode) == kNoErr) {
      texts = varda::RunTextsFromUnicode(record, UTF8ToUTF16(unicode), UTF16ToPlatform);
      Tags().RemoveTag(frame, varda::kQVTagUnicode);
    }
    // A null pointer tells SetCSText that there are no Unicode texts to go with the record.
    return SetCSText(record, frame, texts ? &*texts : nullptr);
  });
}

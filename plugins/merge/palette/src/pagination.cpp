// Auto-pagination by keys and by order, and the selection of the art composed
// from the palette's selected record.
#include <cstring>
#include <string>
#include <vector>

#include "artwork.h"
#include "merge_engine/art_tags.h"
#include "merge_engine/csv_list.h"
#include "merge_engine/write_back.h"
#include "merge_palette/palette_hooks.h"
#include "merge_palette/unit_order.h"
#include "palette_internal.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"

namespace {

// Composes artwork from the records in the palette's record list and later finds that artwork
// again. By key, a top-level art takes the record whose field matches a tag in its text; by order,
// tagged units are gathered from the layers, put in the layout's order and paired with consecutive
// rows. Both walk down groups to their text frames and end in ComposeEntry, which passes on a
// row's ID and record. g->palette.target carries the art to compose through the recursion, so the
// callers set or clear it before each top-level art.
ADMListRef RecordList() {
  return ItemList(g->paletteDialog, kItemRecordList);
}

ADMEntryRef EntryWithID(ADMListRef list, ASInt32 id) {
  const ASInt32 count = sADMList->NumberOfEntries(list);
  for (ASInt32 i = 0; i < count; ++i) {
    ADMEntryRef e = sADMList->IndexEntry(list, i);
    if (sADMEntry->GetID(e) == id) return e;
  }
  return nullptr;
}

bool ComposeEntry(AIArtHandle art, ADMEntryRef entry) {
  if (entry == nullptr) return false;
  ComposeRecord(art, sADMEntry->GetID(entry),
                static_cast<varda::AIQVEditCSVRecord*>(sADMEntry->GetUserData(entry)));
  return true;
}

// The frame's text with its first "<!--"; a frame with a template and no tag is
// reverted and read again.
bool TagText(AIArtHandle frame, std::string* text) {
  *text = FrameText(frame);
  if (text->find("<!--") != std::string::npos) return true;
  // The null output asks only whether the tag is present. A frame without it was not made from a
  // template, so there is nothing to revert to.
  if (!StringTag(frame, varda::kQVTag, nullptr)) return false;
  RevertFrame(frame);
  *text = FrameText(frame);
  return text->find("<!--") != std::string::npos;
}

// True stops the walk through the enclosing groups, so one top-level art is composed at most once,
// from the first frame in it that finds a record.
bool AutoFrameByKey(AIArtHandle art) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    for (AIArtHandle c = FirstChild(art); c != nullptr; c = NextSibling(c))
      if (AutoFrameByKey(c)) return true;
    return false;
  }
  if (type != kTextFrameArt) return false;
  std::string text;
  if (!TagText(art, &text)) return false;
  const size_t open = text.find("<!--");
  const size_t equals = text.find('=', open);
  if (equals == std::string::npos) return false;
  const std::string head = text.substr(0, equals);
  // The key starts after the last "<!--" before the equals sign, so an earlier tag without one is
  // passed over. "<!--x--><!--Name=Ann-->" gives the key "Name" and the value "Ann". The search
  // cannot fail here, because head contains at least the tag found at open.
  const char* keyStart = strrstr(head.c_str(), "<!--") + 4;
  const std::string key(keyStart, head.c_str() + head.size());
  const size_t close = text.find("-->", equals);
  if (close == std::string::npos) return false;
  const std::string value = text.substr(equals + 1, close - equals - 1);
  const ASInt32 id = FindRecordID(key.c_str(), value.c_str());
  if (id < 0) return false;
  // DoAutoFormByKey sets the target to the top-level art, so a match deep inside a group composes
  // the whole group.
  AIArtHandle target = g->palette.target != nullptr ? g->palette.target : art;
  return ComposeEntry(target, EntryWithID(RecordList(), id));
}

// Composes nothing; it reports whether the art holds a complete tag. The outermost group becomes
// the target, because nested groups find it already set.
bool AutoFrameBySort(AIArtHandle art) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    if (g->palette.target == nullptr) g->palette.target = art;
    for (AIArtHandle c = FirstChild(art); c != nullptr;) {
      // The sibling is read before the recursion, since TagText may revert the frame on the way.
      AIArtHandle next = NextSibling(c);
      if (AutoFrameBySort(c)) return true;
      c = next;
    }
    return false;
  }
  if (type != kTextFrameArt) return false;
  std::string text;
  if (!TagText(art, &text)) return false;
  return text.find("-->", text.find("<!--")) != std::string::npos;
}

void SelectPaginatedGroupOrTextPath(AIArtHandle art, ASInt32 id) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    g->palette.target = art;
    for (AIArtHandle c = FirstChild(art); c != nullptr; c = NextSibling(c))
      SelectPaginatedGroupOrTextPath(c, id);
    return;
  }
  if (type != kTextFrameArt && type != kPlacedArt && type != kPathArt) return;
  std::string text;
  if (!StringTag(art, varda::kQVTagID, &text)) return;
  // A tag that does not parse as a number gives no value and the art stays unselected.
  const std::optional<int32_t> tagged = varda::ParseTagID(text);
  if (tagged && *tagged == id) SelectArt(art);
}

}  // namespace

const char* strrstr(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return nullptr;
  const size_t n = std::strlen(pattern);
  const char* last = nullptr;
  // Advancing by one character lets matches overlap: "aa" in "aaa" is found at 0 and then at 1,
  // and 1 is returned. An empty pattern matches everywhere, so the loop stops after its first
  // match and returns the start of text.
  for (const char* p = std::strstr(text, pattern); p != nullptr; p = std::strstr(p + 1, pattern)) {
    last = p;
    if (n == 0 || *p == '\0') break;
  }
  return last;
}

// Returns the ID of the first match in the list's present order, so after a sort another of
// several equal records may win. -1 stands for no list, no such column or no match.
ASInt32 FindRecordID(const char* key, const char* value) {
  ADMListRef list = RecordList();
  varda::CCSVList* csv = g->palette.csvList;
  if (list == nullptr || csv == nullptr || sADMList->NumberOfEntries(list) == 0) return -1;
  const int32_t column = csv->Find(key);
  if (column < 0) return -1;
  const ASInt32 count = sADMList->NumberOfEntries(list);
  for (ASInt32 i = 0; i < count; ++i) {
    ADMEntryRef e = sADMList->IndexEntry(list, i);
    auto* r = static_cast<varda::AIQVEditCSVRecord*>(sADMEntry->GetUserData(e));
    if (r == nullptr || static_cast<size_t>(column) >= r->values.size()) continue;
    const std::optional<std::string>& v = r->values[static_cast<size_t>(column)];
    // A field without a value compares as an empty text, so an empty value in the tag matches it.
    if (ToPlatform(v ? *v : std::string()) == value) return sADMEntry->GetID(e);
  }
  return -1;
}

void DoAutoFormByKey() {
  const ASInt32 layers = LayerCount();
  if (layers == 0) return;
  StartAnimationCursor();
  {
    LayerUnlock unlocked;
    for (ASInt32 i = 0; i < layers; ++i) {
      for (AIArtHandle art = FirstArtOfLayer(NthLayer(i)); art != nullptr; art = NextSibling(art)) {
        g->palette.target = art;
        AutoFrameByKey(art);
      }
    }
    g->palette.target = nullptr;
  }
  EndAnimationCursor();
}

void DoAutoFormBySort() {
  g->palette.target = nullptr;
  const ASInt32 layers = LayerCount();
  if (layers == 0) return;
  StartAnimationCursor();
  {
    LayerUnlock unlocked;
    // All units are measured before any is composed, so composition cannot change the order or the
    // bounds they are sorted by.
    std::vector<Unit> units;
    for (ASInt32 i = 0; i < layers; ++i) {
      for (AIArtHandle art = FirstArtOfLayer(NthLayer(i)); art != nullptr;) {
        g->palette.target = nullptr;
        AIArtHandle next = NextSibling(art);
        if (AutoFrameBySort(art)) {
          AIArtHandle unit = g->palette.target != nullptr ? g->palette.target : art;
          units.push_back({unit, ArtBounds(unit)});
        }
        art = next;
      }
    }
    g->palette.target = nullptr;
    ADMListRef list = RecordList();
    if (units.size() >= 2 && list != nullptr && g->palette.csvList != nullptr) {
      // Other directions keep the order in which the layers were walked; 5 runs through that order
      // from its end.
      switch (g->directionOfLayout) {
        case 0:
          SortVartical(units);
          SortL2R(units);
          break;
        case 1:
          SortVartical(units);
          SortR2L(units);
          break;
        case 2:
          SortVL2R(units);
          SortTD(units);
          break;
        case 3:
          SortVR2L(units);
          SortTD(units);
          break;
        default:
          break;
      }
      // Filling starts at the selected row if startingPositionFromCSVFile is 0, otherwise at the
      // first. With three units, ten records and row 8 selected, two units take rows 8 and 9 and
      // the third stays as it is.
      ASInt32 k = 0;
      ADMEntryRef selected = sADMList->IndexSelectedEntry(list, 0);
      if (selected != nullptr && g->startingPositionFromCSVFile == 0)
        k = sADMEntry->GetIndex(selected);
      const ASInt32 records = g->palette.csvList->GetCount();
      const bool backwards = g->directionOfLayout == 5;
      for (size_t i = 0; i < units.size() && k < records; ++i, ++k) {
        const Unit& unit = units[backwards ? units.size() - 1 - i : i];
        ComposeEntry(unit.art, sADMList->IndexEntry(list, k));
      }
    }
  }
  EndAnimationCursor();
}

void DoSelectPaginatedGroupOrTextPath() {
  ADMEntryRef selected = sADMList->IndexSelectedEntry(RecordList(), 0);
  if (selected == nullptr) return;
  const ASInt32 id = sADMEntry->GetID(selected);
  g->palette.target = nullptr;
  const ASInt32 layers = LayerCount();
  if (layers == 0) return;
  StartAnimationCursor();
  const auto* layerSuite = static_cast<const AILayerSuite*>(sLayer);
  for (ASInt32 i = 0; i < layers; ++i) {
    AILayerHandle layer = NthLayer(i);
    // Each layer is deselected before its own art is searched, so the earlier selection does not
    // mix with the matches.
    if (layerSuite->DeselectArtOnLayer != nullptr) layerSuite->DeselectArtOnLayer(layer);
    for (AIArtHandle art = FirstArtOfLayer(layer); art != nullptr; art = NextSibling(art))
      SelectPaginatedGroupOrTextPath(art, id);
  }
  EndAnimationCursor();
}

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
#include "palette_internal.h"
#include "varda_sdk/ai_art.h"
#include "varda_sdk/ai_layer.h"

namespace {

ADMListRef RecordList() {
  return ItemList(g->paletteDialog, kItemRecordList);
}

ADMEntryRef EntryWithID(ADMListRef list, ASInt32 id) {
  const ASInt32 count = ListSuite()->NumberOfEntries(list);
  for (ASInt32 i = 0; i < count; ++i) {
    ADMEntryRef e = ListSuite()->IndexEntry(list, i);
    if (EntrySuite()->GetID(e) == id) return e;
  }
  return nullptr;
}

bool ComposeEntry(AIArtHandle art, ADMEntryRef entry) {
  if (entry == nullptr) return false;
  ComposeRecord(art, EntrySuite()->GetID(entry),
                static_cast<varda::AIQVEditCSVRecord*>(EntrySuite()->GetUserData(entry)));
  return true;
}

// The frame's text with its first "<!--"; a frame with a template and no tag is
// reverted and read again.
bool TagText(AIArtHandle frame, std::string* text) {
  *text = FrameText(frame);
  if (text->find("<!--") != std::string::npos) return true;
  if (!StringTag(frame, varda::kQVTag, nullptr)) return false;
  RevertFrame(frame);
  *text = FrameText(frame);
  return text->find("<!--") != std::string::npos;
}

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
  const char* keyStart = strrstr(head.c_str(), "<!--") + 4;
  const std::string key(keyStart, head.c_str() + head.size());
  const size_t close = text.find("-->", equals);
  if (close == std::string::npos) return false;
  const std::string value = text.substr(equals + 1, close - equals - 1);
  const ASInt32 id = FindRecordID(key.c_str(), value.c_str());
  if (id < 0) return false;
  AIArtHandle target = g->palette.target != nullptr ? g->palette.target : art;
  return ComposeEntry(target, EntryWithID(RecordList(), id));
}

bool AutoFrameBySort(AIArtHandle art) {
  const ASInt16 type = ArtType(art);
  if (type == kGroupArt) {
    if (g->palette.target == nullptr) g->palette.target = art;
    for (AIArtHandle c = FirstChild(art); c != nullptr;) {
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

struct Unit {
  AIArtHandle art;
  AIRealRect bounds;
};

// The leftmost best unit of a range of positions, kept while units are swapped:
// a segment tree over the positions, so that a selection ordering of n units costs
// n log n instead of n * n and still gives exactly the selection's result.
template <class Better>
class BestOf {
 public:
  BestOf(const std::vector<Unit>& units, Better better) : units_(units), better_(better), size_(1) {
    while (size_ < units.size()) size_ *= 2;
    tree_.assign(2 * size_, kNone);
    for (size_t i = 0; i < units.size(); ++i) tree_[size_ + i] = i;
    for (size_t n = size_ - 1; n > 0; --n) tree_[n] = Pick(tree_[2 * n], tree_[2 * n + 1]);
  }
  // The position of the best unit in [from, to); the leftmost on ties.
  size_t Best(size_t from, size_t to) const {
    size_t best = kNone;
    std::vector<size_t> right;
    for (size_t l = from + size_, r = to + size_; l < r; l /= 2, r /= 2) {
      if ((l & 1) != 0) best = Pick(best, tree_[l++]);
      if ((r & 1) != 0) right.push_back(tree_[--r]);
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) best = Pick(best, *it);
    return best;
  }
  // Units at these positions were exchanged.
  void Changed(size_t position) {
    for (size_t n = (size_ + position) / 2; n > 0; n /= 2)
      tree_[n] = Pick(tree_[2 * n], tree_[2 * n + 1]);
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  // The better of two positions, the left one (smaller position) on ties.
  size_t Pick(size_t a, size_t b) const {
    if (a == kNone) return b;
    if (b == kNone) return a;
    const size_t left = a < b ? a : b, right = a < b ? b : a;
    return better_(units_[right].bounds, units_[left].bounds) ? right : left;
  }

  const std::vector<Unit>& units_;
  Better better_;
  size_t size_;
  std::vector<size_t> tree_;
};

// Selection orderings: at each position the best of the candidates is swapped in;
// on ties the earlier unit stays.
template <class Better>
void SelectAll(std::vector<Unit>& units, Better better) {
  BestOf<Better> tree(units, better);
  for (size_t i = 0; i < units.size(); ++i) {
    const size_t best = tree.Best(i, units.size());
    if (best == i) continue;
    std::swap(units[i], units[best]);
    tree.Changed(i);
    tree.Changed(best);
  }
}

// Within the run of units after i that share unit i's row (or column), the best.
template <class InRun, class Better>
void SelectInRuns(std::vector<Unit>& units, InRun inRun, Better better) {
  BestOf<Better> tree(units, better);
  for (size_t i = 0; i < units.size(); ++i) {
    size_t end = i + 1;
    while (end < units.size() && inRun(units[i].bounds, units[end].bounds)) ++end;
    const size_t best = tree.Best(i, end);
    if (best == i) continue;
    std::swap(units[i], units[best]);
    tree.Changed(i);
    tree.Changed(best);
  }
}

bool SameRow(const AIRealRect& first, const AIRealRect& other) {
  const AIReal centre = first.bottom + (first.top - first.bottom) / 2;
  return other.bottom < centre && centre < other.top;
}
bool SameColumn(const AIRealRect& first, const AIRealRect& other) {
  const AIReal centre = first.left + (first.right - first.left) / 2;
  return other.left < centre && centre < other.right;
}

void SortVartical(std::vector<Unit>& u) {
  SelectAll(u, [](const AIRealRect& a, const AIRealRect& b) { return a.top > b.top; });
}
void SortVL2R(std::vector<Unit>& u) {
  SelectAll(u, [](const AIRealRect& a, const AIRealRect& b) { return a.left < b.left; });
}
void SortVR2L(std::vector<Unit>& u) {
  SelectAll(u, [](const AIRealRect& a, const AIRealRect& b) { return a.left > b.left; });
}
void SortL2R(std::vector<Unit>& u) {
  SelectInRuns(u, SameRow,
               [](const AIRealRect& a, const AIRealRect& b) { return a.left < b.left; });
}
void SortR2L(std::vector<Unit>& u) {
  SelectInRuns(u, SameRow,
               [](const AIRealRect& a, const AIRealRect& b) { return a.left > b.left; });
}
void SortTD(std::vector<Unit>& u) {
  SelectInRuns(u, SameColumn,
               [](const AIRealRect& a, const AIRealRect& b) { return a.top > b.top; });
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
  const std::optional<int32_t> tagged = varda::ParseTagID(text);
  if (tagged && *tagged == id) SelectArt(art);
}

}  // namespace

const char* strrstr(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return nullptr;
  const size_t n = std::strlen(pattern);
  const char* last = nullptr;
  for (const char* p = std::strstr(text, pattern); p != nullptr; p = std::strstr(p + 1, pattern)) {
    last = p;
    if (n == 0 || *p == '\0') break;
  }
  return last;
}

ASInt32 FindRecordID(const char* key, const char* value) {
  ADMListRef list = RecordList();
  varda::CCSVList* csv = g->palette.csvList;
  if (list == nullptr || csv == nullptr || ListSuite()->NumberOfEntries(list) == 0) return -1;
  const int32_t column = csv->Find(key);
  if (column < 0) return -1;
  const ASInt32 count = ListSuite()->NumberOfEntries(list);
  for (ASInt32 i = 0; i < count; ++i) {
    ADMEntryRef e = ListSuite()->IndexEntry(list, i);
    auto* r = static_cast<varda::AIQVEditCSVRecord*>(EntrySuite()->GetUserData(e));
    if (r == nullptr || static_cast<size_t>(column) >= r->values.size()) continue;
    const std::optional<std::string>& v = r->values[static_cast<size_t>(column)];
    if (ToPlatform(v ? *v : std::string()) == value) return EntrySuite()->GetID(e);
  }
  return -1;
}

void DoAutoFormByKey() {
  ++g->pending.autoFormByKeyCalls;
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
      ASInt32 k = 0;
      ADMEntryRef selected = ListSuite()->IndexSelectedEntry(list, 0);
      if (selected != nullptr && g->startingPositionFromCSVFile == 0)
        k = EntrySuite()->GetIndex(selected);
      const ASInt32 records = g->palette.csvList->GetCount();
      const bool backwards = g->directionOfLayout == 5;
      for (size_t i = 0; i < units.size() && k < records; ++i, ++k) {
        const Unit& unit = units[backwards ? units.size() - 1 - i : i];
        ComposeEntry(unit.art, ListSuite()->IndexEntry(list, k));
      }
    }
  }
  EndAnimationCursor();
}

void DoSelectPaginatedGroupOrTextPath() {
  ADMEntryRef selected = ListSuite()->IndexSelectedEntry(RecordList(), 0);
  if (selected == nullptr) return;
  const ASInt32 id = EntrySuite()->GetID(selected);
  g->palette.target = nullptr;
  const ASInt32 layers = LayerCount();
  if (layers == 0) return;
  StartAnimationCursor();
  const auto* layerSuite = static_cast<const AILayerSuite*>(sLayer);
  for (ASInt32 i = 0; i < layers; ++i) {
    AILayerHandle layer = NthLayer(i);
    if (layerSuite->DeselectArtOnLayer != nullptr) layerSuite->DeselectArtOnLayer(layer);
    for (AIArtHandle art = FirstArtOfLayer(layer); art != nullptr; art = NextSibling(art))
      SelectPaginatedGroupOrTextPath(art, id);
  }
  EndAnimationCursor();
}

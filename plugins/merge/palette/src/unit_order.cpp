#include "merge_palette/unit_order.h"

#include <cstddef>
#include <utility>

namespace {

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

}  // namespace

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

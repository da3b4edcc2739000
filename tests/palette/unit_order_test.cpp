// The reading orders against the plain selection they stand for, on grids with
// ties and on scattered units.
#include "merge_palette/unit_order.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The selection as written: the best candidate of each position swapped in.
template <class InRun, class Better>
void PlainSelection(std::vector<Unit>& u, InRun inRun, Better better) {
  // The swap is not stable, and the fast sorts must reproduce that. With tops 10 (a), 10 (b) and
  // 20 (c), c trades places with a, giving c, b, a, so the tied b now comes before a.
  for (size_t i = 0; i < u.size(); ++i) {
    size_t best = i;
    // The scan ends at the first unit outside the run of u[i], even if later ones would fit. A
    // strict comparison keeps the earliest of equal candidates.
    for (size_t j = i + 1; j < u.size() && inRun(u[i].bounds, u[j].bounds); ++j)
      if (better(u[j].bounds, u[best].bounds)) best = j;
    std::swap(u[i], u[best]);
  }
}

bool All(const AIRealRect&, const AIRealRect&) {
  return true;
}
// b is in a's row when a's vertical centre lies strictly inside b's height. For a from 0 to 30 the
// centre is 15, so b from 10 to 40 belongs and b from 40 to 70 does not.
bool Row(const AIRealRect& a, const AIRealRect& b) {
  const AIReal c = a.bottom + (a.top - a.bottom) / 2;
  return b.bottom < c && c < b.top;
}
bool Column(const AIRealRect& a, const AIRealRect& b) {
  const AIReal c = a.left + (a.right - a.left) / 2;
  return b.left < c && c < b.right;
}
bool TopFirst(const AIRealRect& a, const AIRealRect& b) {
  return a.top > b.top;
}
bool LeftFirst(const AIRealRect& a, const AIRealRect& b) {
  return a.left < b.left;
}
bool RightFirst(const AIRealRect& a, const AIRealRect& b) {
  return a.left > b.left;
}

std::vector<Unit> Units(size_t n, int seed, bool grid) {
  std::mt19937 random(static_cast<unsigned>(seed));
  std::vector<Unit> u;
  for (size_t i = 0; i < n; ++i) {
    // Grids: few distinct positions, so many ties; else scattered and overlapping.
    const auto x = static_cast<AIReal>(grid ? 60 * (random() % 7) : random() % 500);
    const auto y = static_cast<AIReal>(grid ? 40 * (random() % 9) : random() % 700);
    const auto h = static_cast<AIReal>(grid ? 30 : 10 + random() % 60);
    // The handles are just distinct non-null numbers that identify units in the result. The bounds
    // go left, top, right, bottom, with y growing upwards.
    u.push_back({reinterpret_cast<AIArtHandle>(i + 1), {x, y + h, x + 50, y}});
  }
  return u;
}

std::vector<AIArtHandle> Order(const std::vector<Unit>& u) {
  std::vector<AIArtHandle> arts;
  for (const Unit& x : u) arts.push_back(x.art);
  return arts;
}

TEST(UnitOrder, SameResultAsThePlainSelection) {
  for (int seed = 0; seed < 40; ++seed) {
    for (bool grid : {true, false}) {
      // Sizes run from 1 to 274 units, and a seed repeats the same layout.
      const std::vector<Unit> start = Units(1 + static_cast<size_t>(seed) * 7, seed, grid);
      struct Row_ {
        void (*sort)(std::vector<Unit>&);
        bool (*run)(const AIRealRect&, const AIRealRect&);
        bool (*better)(const AIRealRect&, const AIRealRect&);
      } const rows[] = {{SortVartical, All, TopFirst}, {SortVL2R, All, LeftFirst},
                        {SortVR2L, All, RightFirst},   {SortL2R, Row, LeftFirst},
                        {SortR2L, Row, RightFirst},    {SortTD, Column, TopFirst}};
      for (size_t r = 0; r < std::size(rows); ++r) {
        std::vector<Unit> fast = start, plain = start;
        rows[r].sort(fast);
        PlainSelection(plain, rows[r].run, rows[r].better);
        EXPECT_EQ(Order(fast), Order(plain)) << "seed " << seed << " grid " << grid << " r:" << r;
      }
    }
  }
}

}  // namespace

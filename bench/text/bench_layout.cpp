// Laying out 10,000 text frames, as a 10,000-card document has them: each
// card's frame with its own text, three paragraphs of Japanese and Latin
// (74 glyphs) under the "Hard" kinsoku set.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/text/text_store.h"

namespace {

using namespace host::text;

// Fills a TextStore with frames of similar text and times laying out all of them, horizontally or
// vertically. layoutAll serves the three benchmarks: cold passes each get a newly filled store,
// while warm passes share one whose layouts are invalidated first. Filling and invalidating happen
// with the timer paused, so only the layout calls are measured. The glyph total is rebuilt on each
// pass and reported as a counter.
std::u16string cardText(int i) {
  std::string n = std::to_string(100000 + i);
  std::u16string digits(n.begin(), n.end());
  return u"会員番号 " + digits + u"\r山田太郎様、いつもご利用ありがとうございます。" +
         u"\rDear member " + digits + u", your code is " + digits + u".";
}

void fill(TextStore& store, int frames, bool vertical) {
  for (int i = 0; i < frames; ++i) {
    TextFrame f;
    f.kind = FrameKind::kArea;
    f.orientation = vertical ? Orientation::kVertical : Orientation::kHorizontal;
    // Frames stand 100 to a row. Frame 250 gets x = 50 * 220 = 11000 and y = 2 * 80 = 160, and at
    // 200 by 70 it leaves gaps of 20 and 10 to its neighbours.
    float x = static_cast<float>(i % 100) * 220, y = static_cast<float>(i / 100) * 80;
    f.path = {{x, y + 70}, {x + 200, y + 70}, {x + 200, y}, {x, y}};
    FrameId id = store.createFrame(f);
    StoryId s = store.storyOf(id);
    store.insert(s, 0, cardText(i));
    CharFeatures cf;
    cf.font = std::string("IPAGothic");
    cf.fontSize = 10;
    // The range is taken from the story's size, so the text must be inserted first; on an empty
    // story it would cover nothing.
    store.story(s)->addCharFeatures(0, store.story(s)->size(), cf);
    ParaFeatures pf;
    pf.kinsoku = std::string("Hard");
    store.story(s)->addParaFeatures(0, store.story(s)->size(), pf);
  }
}

void layoutAll(benchmark::State& state, bool vertical, bool warm) {
  const int frames = static_cast<int>(state.range(0));
  int64_t glyphs = 0;
  std::unique_ptr<TextStore> shared;
  std::unique_ptr<TextStore> fresh;
  for (auto _ : state) {
    // Freeing the previous cold store also falls in the pause, as its teardown is not part of
    // laying out.
    state.PauseTiming();
    // Cold: a new document, so a new shaping cache. Warm: the same document
    // laid out again after its layouts were dropped.
    fresh.reset();
    TextStore* store = nullptr;
    if (warm) {
      // Built on the first warm pass only, and kept until this call of layoutAll returns.
      if (!shared) {
        shared = std::make_unique<TextStore>();
        fill(*shared, frames, vertical);
      }
      store = shared.get();
      // Drops the layouts but keeps the store with its text and features, so the timed loop has to
      // lay out every frame again.
      for (FrameId id : store->frameIds()) store->invalidate(store->storyOf(id));
    } else {
      fresh = std::make_unique<TextStore>();
      fill(*fresh, frames, vertical);
      store = fresh.get();
    }
    state.ResumeTiming();
    // Starting from zero makes the counter the total of one pass, whatever the number of passes.
    glyphs = 0;
    for (FrameId id : store->frameIds()) glyphs += store->layout(id)->glyphCount;
    benchmark::DoNotOptimize(glyphs);
  }
  state.counters["frames"] = frames;
  state.counters["glyphs"] = static_cast<double>(glyphs);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LayoutFramesCold(benchmark::State& s) {
  layoutAll(s, false, false);
}
void BM_LayoutFramesWarm(benchmark::State& s) {
  layoutAll(s, false, true);
}
void BM_LayoutVerticalFramesCold(benchmark::State& s) {
  layoutAll(s, true, false);
}

BENCHMARK(BM_LayoutFramesCold)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutFramesWarm)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutVerticalFramesCold)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Writing a document of 1,000 cards (the example card repeated in a grid) to
// SVG and to PDF.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/pdf/pdf_writer.h"
#include "host/render/render.h"
#include "host/svg/svg.h"

namespace {

// Turns the first object of the card template's second layer into a 25 by 40 grid, and times
// writing that document as SVG, writing it through two PDF writers and reading the SVG back. The
// setup in thousandCards stays outside the timed loops. It returns null when the template cannot
// be read or a duplicate fails, and the benchmark then skips with an error.
std::unique_ptr<host::Document> thousandCards() {
  host::svg::ReadResult r = host::svg::readSvgFile(VARDA_SOURCE_DIR "/examples/templates/card.svg");
  if (!r.doc) return nullptr;
  host::Document& d = *r.doc;
  ArtObject* layer = d.layers()[1]->group;  // "Cards"
  ArtObject* card = layer->first;
  host::Rect b = d.bounds(card);
  const int columns = 25, rows = 40;
  // Each cell is the card plus 10 units both ways, which leaves a margin of 5 on every side once
  // the card is centred in it.
  d.width = columns * (b.width() + 10);
  d.height = rows * (b.height() + 10);
  // Copies of the card where it stands, each then moved to its cell; the
  // card itself last.
  for (int i = columns * rows - 1; i >= 0; --i) {
    // At i = 0 the test below skips the duplication and copy still points to the card itself, so
    // 999 duplicates and the original make up the 1,000.
    ArtObject* copy = card;
    if (i > 0 &&
        d.duplicate(card, host::PaintOrder::kInsideOnBottom, layer, &copy) != host::EditResult::kOk)
      return nullptr;
    // Subtracting b.left moves the card to the origin before the cell offset is added. With left
    // 10 and width 100, i = 27 is column 2: x = 2 * 110 - 10 + 5 = 215, which puts the left edge
    // at 225.
    double x = (i % columns) * (b.width() + 10) - b.left + 5;
    // Rows fill from the top down while y grows upwards. Row 0 has its floor one cell height below
    // the top of the page, and row 39 has its floor at 0.
    double y = d.height - (i / columns + 1) * (b.height() + 10) - b.bottom + 5;
    d.transform(copy, host::Matrix::translate(x, y), 1, 1);
  }
  // The page of our own size: the template's mm page does not hold them.
  d.keptRoot.attributes.clear();
  return std::move(r.doc);
}

void BM_WriteSvg1000Cards(benchmark::State& state) {
  auto doc = thousandCards();
  if (!doc) return state.SkipWithError("template not readable");
  size_t bytes = 0;
  for (auto _ : state) {
    std::string s = host::svg::writeSvg(*doc);
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // The library multiplies the 1,000 by the number of passes and divides by the time, so 10 passes
  // in 2 seconds show as 5,000 cards/s.
  state.counters["cards/s"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteSvg1000Cards)->Unit(benchmark::kMillisecond);

void BM_WritePdf1000Cards(benchmark::State& state) {
  auto doc = thousandCards();
  if (!doc) return state.SkipWithError("template not readable");
  std::string path = (std::filesystem::temp_directory_path() / "varda-bench-cards.pdf").string();
  for (auto _ : state) {
    std::string err;
    if (!host::render::writePdf({doc.get()}, path, &err)) return state.SkipWithError(err.c_str());
  }
  // The size has to be read before the file is removed, as file_size throws for a path that does
  // not exist.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["cards/s"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePdf1000Cards)->Unit(benchmark::kMillisecond);

// The same with the print writer (exact colours, font subsets).
void BM_WritePrintPdf1000Cards(benchmark::State& state) {
  auto doc = thousandCards();
  if (!doc) return state.SkipWithError("template not readable");
  std::string path =
      (std::filesystem::temp_directory_path() / "varda-bench-cards-print.pdf").string();
  for (auto _ : state) {
    std::string err;
    if (!host::pdf::writePdf({doc.get()}, path, {}, &err)) return state.SkipWithError(err.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["cards/s"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePrintPdf1000Cards)->Unit(benchmark::kMillisecond);

void BM_ReadSvg1000Cards(benchmark::State& state) {
  auto doc = thousandCards();
  if (!doc) return state.SkipWithError("template not readable");
  // Written once before the loop, so that only the reading is timed.
  std::string s = host::svg::writeSvg(*doc);
  for (auto _ : state) {
    host::svg::ReadResult r = host::svg::readSvg(s, VARDA_SOURCE_DIR "/examples/templates/x.svg");
    benchmark::DoNotOptimize(r.doc.get());
  }
}
BENCHMARK(BM_ReadSvg1000Cards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

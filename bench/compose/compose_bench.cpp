// One card (five field tags, one QR code) composed for successive records on
// the host with the real modules, from a data file of 100,000 rows: the cost
// per record and the memory taken, for 10,000 and 100,000 records (the second
// should cost about ten times the first).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/session/session.h"
#include "host/ui/palette_driver.h"

namespace {

namespace fs = std::filesystem;
constexpr char kPalette[] = "AI-QUORIN_AIPLVARDAPalette";

constexpr int64_t kRows = 100000;

fs::path Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("compose_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::ofstream csv(d / "members.csv", std::ios::binary);
    csv << "Name,Code,Address,Url,Note\r\n";
    for (int64_t i = 0; i < kRows; ++i)
      csv << "Member " << i << "," << 4900000000000 + i << ",\"1-2-3 Chiyoda, Tokyo\","
          << "https://example.org/m/" << i << ",note " << i << "\r\n";
    std::ofstream svg(d / "card.svg");
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="250" viewBox="0 0 400 250">
  <g>
    <rect x="5" y="5" width="390" height="240" fill="#eee"/>
    <text x="20" y="30" font-family="DejaVu Sans" font-size="12">&lt;!--Name--&gt;</text>
    <text x="20" y="50" font-family="DejaVu Sans" font-size="12">Code &lt;!--Code--&gt;</text>
    <text x="20" y="70" font-family="DejaVu Sans" font-size="12">&lt;!--Address--&gt;</text>
    <text x="20" y="90" font-family="DejaVu Sans" font-size="12">&lt;!--Url--&gt;</text>
    <text x="20" y="110" font-family="DejaVu Sans" font-size="12">&lt;!--Note--&gt;</text>
    <text x="250" y="150" font-family="DejaVu Sans" font-size="10">&lt;!--varda:barcode TYPE=QRCODE DATA=[Url] CELLSIZE=0.5--&gt;</text>
  </g>
</svg>)";
    return d;
  }();
  return dir;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_ComposeCardForSuccessiveRecords(benchmark::State& state) {
  const fs::path dir = Folder();
  setenv("VARDA_DOCUMENTS_DIR", dir.c_str(), 1);
  const int64_t records = state.range(0);
  const bool withCode = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Without the code: "textOnly" leaves the QR tag alone.
    fs::create_directories(dir / "Adobe/Illustrator/Prefs");
    std::ofstream(dir / "Adobe/Illustrator/Prefs/VARDA.ini", std::ios::binary)
        << "language = ENGLISH\r\ntextOnly = " << (withCode ? 0 : 1) << "\r\n";
    host::HostOptions o;
    o.pluginDir = VARDA_PLUGIN_DIR;
    o.preferencesFile = dir / "host-prefs.json";
    auto session = std::make_unique<host::Session>(o);
    std::string error;
    if (session->open((dir / "card.svg").string(), &error) == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    session->start();
    host::ui::UiModel& ui = session->host().ui();
    host::ui::Dialog* palette = ui.palette(kPalette);
    if (palette == nullptr) {
      state.SkipWithError("no merge palette");
      return;
    }
    palette->visible = true;
    host::ui::PaletteDriver driver(ui);
    session->host().advance(30);
    session->chooser().chooseFile((dir / "members.csv").string());
    if (!driver.choose(*palette, -5, "Open...") ||
        palette->item(1)->list->entries.size() != static_cast<size_t>(kRows)) {
      state.SkipWithError("the data file did not open");
      return;
    }
    session->host().advance(30);
    // The card's centre, where each record's entry is dropped.
    host::Document& doc = *session->current();
    const host::Rect b = doc.bounds(doc.layers()[0]->group->first);
    const host::PixelPoint centre =
        doc.view.artworkToWindow({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    const long before = ResidentKiB();
    state.ResumeTiming();
    for (int64_t r = 0; r < records; ++r) {
      const int index = static_cast<int>(r % kRows);
      const ASPoint press{320, 10 + 20 * index};
      driver.pressEntry(*palette, 1, index, press);
      driver.moveTo({press.h + 20, press.v});
      driver.dragToView({centre.h, centre.v});
      driver.release();
      // The host's clock moves on so that the next press is not a repeated one;
      // its idle time is the host's, not composition's.
      state.PauseTiming();
      session->host().advance(200);
      state.ResumeTiming();
    }
    state.PauseTiming();
    // The last record dropped is the one the card's frames were composed from.
    bool composed = false;
    for (ArtObject* c = doc.layers()[0]->group->first->first; c != nullptr; c = c->next)
      if (const host::Tag* t = c->findTag("QVTagID"))
        composed = t->value == std::to_string((records - 1) % kRows);
    if (!composed) {
      state.SkipWithError("the drops composed nothing");
      return;
    }
    state.counters["grown_KiB"] = static_cast<double>(ResidentKiB() - before);
    state.counters["KiB_per_record"] =
        static_cast<double>(ResidentKiB() - before) / static_cast<double>(records);
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["us_per_record"] = benchmark::Counter(
      static_cast<double>(state.iterations() * records),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
// Args: records composed, whether the QR code is drawn too. The host keeps
// every art object ever made (disposed ones as empty shells, so that stale
// handles stay checkable): each QR code drawn leaves its few hundred paths
// behind, which is why 100,000 records with the code are not run here.
BENCHMARK(BM_ComposeCardForSuccessiveRecords)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

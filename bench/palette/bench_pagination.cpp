// Auto-pagination by order of a document of N cards with N records, through the
// palette's flyout on the whole host. Reports the time per card; the cost should
// grow with N, so 10,000 cards should cost about ten times 1,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/session/session.h"
#include "host/ui/palette_driver.h"

namespace fs = std::filesystem;

namespace {

// Generates an SVG of n cards and a CSV of n records in a temporary folder, opens both in a full
// host session and times the palette's pagination command. The session, the document and the
// record list are set up once, so each pass works on the document as the pass before left it. The
// folder also serves as the documents folder, where the preference file is put before the session
// starts.
std::string CardsSvg(int n, int columns) {
  std::string s =
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="612" height="792">)"
      R"(<g inkscape:groupmode="layer" inkscape:label="Cards">)";
  for (int i = 0; i < n; ++i) {
    // With 100 columns, card 250 is in column 50 of row 2, so x = 20 + 60 * 50 = 3020 and y = 20 +
    // 40 * 2 = 100.
    const int x = 20 + 60 * (i % columns), y = 20 + 40 * (i / columns);
    s += "<g><rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" width=\"50\" height=\"30\"/><text x=\"" + std::to_string(x + 2) + "\" y=\"" +
         std::to_string(y + 20) + "\" font-size=\"8\">&lt;!--Name--&gt;</text></g>";
  }
  return s + "</g></svg>";
}

std::string Records(int n) {
  std::string csv = "Name,Code\r\n";
  for (int i = 0; i < n; ++i) csv += "P" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  return csv;
}

void PaginationByOrder(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string folder = (fs::temp_directory_path() / "varda-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and folder
  // then holds the real name.
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = folder;
  setenv("VARDA_DOCUMENTS_DIR", dir.c_str(), 1);
  fs::create_directories(dir / "Adobe/Illustrator/Prefs");
  std::ofstream(dir / "Adobe/Illustrator/Prefs/VARDA.ini") << "language = ENGLISH\r\n";
  std::ofstream(dir / "cards.svg") << CardsSvg(n, 100);
  std::ofstream(dir / "records.csv") << Records(n);
  {
    // The inner block destroys the session before the folder holding its files is removed.
    host::HostOptions o;
    o.pluginDir = VARDA_PLUGIN_DIR;
    host::Session s(o);
    std::string error;
    if (s.open((dir / "cards.svg").string(), &error) == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    s.start();
    host::ui::PaletteDriver pd(s.host().ui());
    host::ui::Dialog* palette = pd.palette("AI-QUORIN_AIPLVARDAPalette");
    palette->visible = true;
    // The file is chosen in advance, before the menu item that asks for one is picked.
    s.chooser().chooseFile(dir / "records.csv");
    pd.choose(*palette, -5, "Open...");
    s.host().advance(30);
    for (auto _ : state) pd.choose(*palette, -5, "Auto-pagination ( by order )");
    state.counters["cards"] = n;
    // Inverting the rate turns cards per second into seconds per card: 1,000 cards in 2 seconds
    // show as 0.002.
    state.counters["per_card"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    s.shutdown();
  }
  std::error_code ec;
  // With an error code, a failed clean-up is ignored instead of throwing.
  fs::remove_all(dir, ec);
}

BENCHMARK(PaginationByOrder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

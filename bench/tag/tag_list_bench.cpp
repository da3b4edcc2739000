// The tag list: reading a list file's line, walking it by position (as the
// palette's rebuild and the search do), and writing it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "plugin_globals.h"
#include "taglist/tag_list.h"

// Times CCSVList on generated names: parsing one line into a list, reaching every entry by index,
// and saving the list to a file. Only the first benchmark builds the list inside its timed loop;
// the others fill it once beforehand. Each counts names as items, so the rates for different list
// sizes can be compared directly.
PluginGlobals* g = nullptr;

namespace {

std::string Line(int names) {
  std::string line;
  // Every name is followed by a comma, the last one too: two names give "Field0,Field1," and then
  // the carriage return.
  for (int i = 0; i < names; ++i) line += "Field" + std::to_string(i) + ",";
  return line + "\r";
}

void BM_CreateList(benchmark::State& state) {
  const std::string line = Line(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCSVList list(nullptr);
    list.CreateList(line.data(), line.size());
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateList)->Arg(100)->Arg(1000)->Arg(10000);

void BM_WalkByPosition(benchmark::State& state) {
  const std::string line = Line(static_cast<int>(state.range(0)));
  CCSVList list(nullptr);
  list.CreateList(line.data(), line.size());
  for (auto _ : state) {
    size_t bytes = 0;
    // Reading a byte of each name makes the lookup count. The rate per name stays level across the
    // sizes only if at() does not slow down with the position.
    for (ASInt32 i = 0; i < list.GetCount(); ++i) bytes += list.at(i)->name[0];
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkByPosition)->Arg(100)->Arg(1000)->Arg(10000);

void BM_WriteCSVFile(benchmark::State& state) {
  const std::string line = Line(static_cast<int>(state.range(0)));
  CCSVList list(nullptr);
  list.CreateList(line.data(), line.size());
  const auto path = std::filesystem::temp_directory_path() / "varda-tag-bench.csv";
  // WriteCSVFile takes no path, so it has to be set on the list before the loop.
  list.SetPath(path.string());
  for (auto _ : state) benchmark::DoNotOptimize(list.WriteCSVFile());
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteCSVFile)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

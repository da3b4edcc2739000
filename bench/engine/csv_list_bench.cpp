// The record list over large data files: opening, and reading every value by
// position. Both must grow linearly with the number of rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "merge_engine/csv_list.h"

namespace {

// Writes a temporary CSV file of the wanted number of rows, then times CCSVList opening it and
// reading its values by row and column. Identity supplies the services the list needs: they copy
// text unchanged and drop messages, so real encoding conversion stays out of the timings. The
// process id and row count in the file name keep parallel runs apart, and each benchmark removes
// its file at the end.
varda::CSVListServices Identity() {
  varda::CSVListServices s;
  s.platformToUtf8 = [](std::string_view t) { return std::string(t); };
  s.utf8ToPlatform = [](std::string_view t) { return std::string(t); };
  s.message = [](int, const char*) {};
  return s;
}

std::string DataFile(int64_t rows) {
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("engine_bench_" + std::to_string(::getpid()) + "_" + std::to_string(rows) + ".csv"))
          .string();
  std::ofstream out(path, std::ios::binary);
  out << "Name,Code,Address,Url,Note\r\n";
  for (int64_t i = 0; i < rows; ++i) {
    // The address holds a comma inside quotes, so a row has five values only when the quoting is
    // honoured. The code number is beyond 32 bits and is summed in 64.
    out << "Member " << i << "," << 4900000000000 + i << ",\"1-2-3 Chiyoda, Tokyo\","
        << "https://example.org/m/" << i << ",note\r\n";
  }
  return path;
}

void BM_OpenRecordList(benchmark::State& state) {
  const std::string path = DataFile(state.range(0));
  for (auto _ : state) {
    varda::CCSVList list(Identity());
    list.Open(path);
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}
BENCHMARK(BM_OpenRecordList)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

// Every record looked up by position, as a run over all records does.
void BM_GetDataEveryRow(benchmark::State& state) {
  const std::string path = DataFile(state.range(0));
  varda::CCSVList list(Identity());
  list.Open(path);
  for (auto _ : state) {
    size_t bytes = 0;
    for (int32_t row = 0; row < list.GetCount(); ++row) {
      list.Select(row);
      for (int32_t c = 0; c < list.GetColumns(); ++c) {
        // Reads the first byte of each value so that the lookup result is really used. A null adds
        // nothing, and the sum counts non-empty values rather than their length.
        if (const char* v = list.GetData(row, c)) bytes += v[0] != 0;
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}
BENCHMARK(BM_GetDataEveryRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// The host's data-file layer on a spreadsheet-sized UTF-8 file: the CP932
// copy the plug-in reads and the save back into UTF-8.
#include <benchmark/benchmark.h>

#include <string>

#include "host/datafile/data_files.h"

namespace {

using host::datafile::DataFiles;
using host::datafile::EncodingChoice;
using host::datafile::FileEncoding;
using host::datafile::Problem;

// Builds CSV text with a byte-order mark, a header and n rows of mixed Japanese and ASCII, and
// times it going through toCp932 and back through fromCp932. The save benchmark runs one untimed
// toCp932 first, because both the CP932 bytes and the encoding found there are inputs to
// fromCp932.
std::string Rows(int n) {
  std::string t = "\xEF\xBB\xBFName,Title,Company,Address,Note\r\n";
  for (int i = 0; i < n; ++i)
    t += "山田 太郎" + std::to_string(i) + ",営業部 部長,株式会社ヴァルダ,\"東京都千代田区丸の内" +
         std::to_string(i) + "-1-1\",備考〜" + std::to_string(i) + "\r\n";
  return t;
}

void BM_ToCP932(benchmark::State& state) {
  const std::string text = Rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FileEncoding found;
    Problem problem;
    benchmark::DoNotOptimize(DataFiles::toCp932(text, EncodingChoice::kAuto, &found, &problem));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ToCP932)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FromCP932(benchmark::State& state) {
  const std::string text = Rows(static_cast<int>(state.range(0)));
  FileEncoding found;
  Problem problem;
  const std::string cp932 = *DataFiles::toCp932(text, EncodingChoice::kAuto, &found, &problem);
  for (auto _ : state) benchmark::DoNotOptimize(DataFiles::fromCp932(cp932, found, &problem));
  // Counts the UTF-8 length rather than the shorter CP932 one, so this rate and that of BM_ToCP932
  // are measured against the same number of bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FromCP932)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();

// Reading a frame's text in the platform encoding, as composition does on
// every pass: 2047 bytes of mixed Japanese and Latin text.
#include <benchmark/benchmark.h>

#include "host/unicode/utf.h"

namespace {

void BM_EncodeCp932To2047Bytes(benchmark::State& state) {
  std::u16string text;
  while (text.size() < 1500) text += u"会員番号 12345 山田太郎様、Dear member. ";
  size_t bytes = 0;
  for (auto _ : state) {
    std::string s = host::unicode::encodeCp932(text, host::unicode::Unmapped::kStop, 2047).bytes;
    bytes = s.size();
    benchmark::DoNotOptimize(s);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeCp932To2047Bytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

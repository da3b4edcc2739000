// CSVReader over a 50 MB data file with quoted values, separators and line
// breaks inside quotes, doubled quotes and CR LF line ends.
//
//   bench_csv_reader                     generates the file in a temporary folder
//   bench_csv_reader --write-csv=PATH    only writes the file (for bench-csv.sh)
//   bench_csv_reader --read=PATH         maps the file, reads every record once
//                                        and prints how many (for bench-csv.sh)
//   VARDA_CSV_BENCH_FILE=PATH bench_csv_reader   reads that file instead
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "varda_units/csv_reader.h"

namespace {

constexpr size_t kTargetBytes = 50u * 1024 * 1024;

std::string MakeData() {
  std::string out;
  out.reserve(kTargetBytes + 4096);
  out += "id,name,address,note,quote,count,price,kana\r\n";
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (uint32_t id = 1; out.size() < kTargetBytes; ++id) {
    out += std::to_string(id);
    out += ",\"Name ";
    out += std::to_string(next());
    out += ", Jr.\",";
    out += "Street ";
    out += std::to_string(next() % 999);
    out += " Town,\"first line\r\nsecond line ";
    out += std::to_string(next());
    out += "\nthird\",\"He said \"\"hi\"\" twice\",";
    out += std::to_string(next() % 100);
    out += ",";
    out += std::to_string(next() % 10000);
    out += ".";
    out += std::to_string(next() % 100);
    out += ",\x83\x65\x83\x58\x83\x67 \x93\xFA\x96\x7B\r\n";
  }
  return out;
}

std::string& Data() {
  static std::string data = [] {
    if (const char* path = getenv("VARDA_CSV_BENCH_FILE"); path != nullptr && path[0] != '\0') {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    }
    return MakeData();
  }();
  return data;
}

void BM_CSVReaderRead(benchmark::State& state) {
  const std::string& data = Data();
  std::vector<std::string> fields;
  size_t records = 0;
  for (auto _ : state) {
    CSVReader reader(data.data(), data.size());
    records = 0;
    while (reader.Read(fields) == 0) ++records;
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["records"] = static_cast<double>(records);
  state.counters["MB"] = static_cast<double>(data.size()) / 1e6;
}
BENCHMARK(BM_CSVReaderRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CSVReaderLines(benchmark::State& state) {
  const std::string& data = Data();
  std::string line;
  for (auto _ : state) {
    CSVReader reader(data.data(), data.size());
    size_t lines = 0;
    while (reader.GetNextLine(line) >= 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CSVReaderLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One pass of Read over the file at path, mapped (and faulted in at once
// where the system can) rather than copied, so that the whole process can be
// timed against another; prints the number of records. The exit status is 1
// when the file cannot be read.
int ReadOnce(const char* path) {
  const int fd = open(path, O_RDONLY);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) close(fd);
    std::fprintf(stderr, "bench_csv_reader: cannot read %s\n", path);
    return 1;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  int flags = MAP_PRIVATE;
#if defined(MAP_POPULATE)
  flags |= MAP_POPULATE;
#endif
  void* map = size == 0 ? nullptr : mmap(nullptr, size, PROT_READ, flags, fd, 0);
  close(fd);
  if (map == MAP_FAILED) {
    std::fprintf(stderr, "bench_csv_reader: cannot map %s\n", path);
    return 1;
  }
  CSVReader reader(static_cast<const char*>(map), size);
  std::vector<std::string> fields;
  size_t records = 0;
  while (reader.Read(fields) == 0) ++records;
  std::printf("%zu\n", records);
  if (map != nullptr) munmap(map, size);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kWrite = "--write-csv=";
  constexpr const char* kRead = "--read=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kRead, std::strlen(kRead)) == 0) {
      return ReadOnce(argv[i] + std::strlen(kRead));
    }
    if (std::strncmp(argv[i], kWrite, std::strlen(kWrite)) == 0) {
      const std::string data = MakeData();
      std::ofstream out(argv[i] + std::strlen(kWrite), std::ios::binary | std::ios::trunc);
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
      return out ? 0 : 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

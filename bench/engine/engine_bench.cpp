// Costs of the pieces one composition of a card repeats for every record:
// reading and writing the string-tag records, capturing runs, drawing a code.
#include <benchmark/benchmark.h>

#include <string>

#include "codes_core/code_drawing.h"
#include "merge_engine/image_tag.h"
#include "merge_engine/snapshot_record.h"
#include "merge_engine/snapshot_run_builder.h"

namespace {

// Times four separate pieces of work on fixed inputs: an image tag and a text snapshot encoded and
// decoded again, runs built character by character, and a QR code and a barcode drawn. Inputs are
// made before each loop and results go to DoNotOptimize, so the loops hold little besides the
// calls under test.
varda::CSTextRecord Record(int runs) {
  varda::CSTextRecord rec;
  rec.runs.resize(static_cast<size_t>(runs));
  for (auto& r : rec.runs) {
    r.text = "Dear <!--Name-->, your code is <!--Code-->.";
    r.font.name = "KozGoPro-Regular";
  }
  return rec;
}

void BM_EncodeDecodeImageTag(benchmark::State& state) {
  const varda::stImageTag tag = varda::MakeImageTag("<!--varda:image=[Path]-->", {0, 100, 100, 0});
  for (auto _ : state) {
    varda::stImageTag back;
    varda::DecodeTag(varda::EncodeTag(tag).c_str(), back);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_EncodeDecodeImageTag);

void BM_SnapshotRoundTrip(benchmark::State& state) {
  const varda::CSTextRecord rec = Record(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    varda::CSTextRecord back;
    benchmark::DoNotOptimize(varda::DecodeSnapshot(varda::EncodeSnapshot(rec), back));
  }
  // Each record counts as 40 bytes plus 6664 per run, doubled because a pass both encodes and
  // decodes it. Three runs give (40 + 19992) * 2 = 40064 bytes per pass.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(40 + state.range(0) * 6664) *
                          2);
}
BENCHMARK(BM_SnapshotRoundTrip)->Arg(1)->Arg(3)->Arg(10);

void BM_CaptureRuns(benchmark::State& state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'x');
  varda::CSRun style;
  style.font.name = "KozGoPro-Regular";
  for (auto _ : state) {
    varda::CSRunBuilder b;
    for (size_t i = 0; i < text.size(); ++i)
      b.AddCharacter(style, std::string_view(text).substr(i, 1));
    benchmark::DoNotOptimize(b.Finish());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CaptureRuns)->Arg(50)->Arg(1500);

void BM_DrawQRCode(benchmark::State& state) {
  varda::codes::QRCodeRequest q;
  // The escaped bytes are UTF-8 outside ASCII, so the drawing has to cope with more than a plain
  // web address.
  q.data = "https://example.org/members/000123 \xE4\xBC\x9A\xE5\x93\xA1";
  for (auto _ : state) benchmark::DoNotOptimize(varda::codes::DrawQRCode(q));
}
BENCHMARK(BM_DrawQRCode);

void BM_DrawEan13(benchmark::State& state) {
  varda::codes::BarcodeRequest q;
  q.type = "JAN_LONG";
  // Twelve digits: an EAN-13 code has a thirteenth, its check digit, which is not part of this
  // input.
  q.data = "490123456789";
  for (auto _ : state) benchmark::DoNotOptimize(varda::codes::DrawBarcode(q));
}
BENCHMARK(BM_DrawEan13);

}  // namespace

BENCHMARK_MAIN();

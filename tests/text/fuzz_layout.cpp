// libFuzzer target: text and features from outside (a template's text runs
// through here) laid out in frames of any shape, and read back as CP932.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/text/text_store.h"
#include "host/unicode/utf.h"

namespace {

using namespace host::text;

// Turns fuzz bytes into a frame, its features and its text, lays the text out, and traps if the
// laid-out range leaves the story or the CP932 bytes exceed their limit. The take helpers consume
// the input from the front and give 0 once too little is left, so even an empty input runs the
// whole path. Floats are copied bit by bit and may be NaN or infinite.
float takeFloat(const uint8_t*& p, size_t& n) {
  float v = 0;
  if (n >= sizeof v) {
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    n -= sizeof v;
  }
  return v;
}

uint8_t takeByte(const uint8_t*& p, size_t& n) {
  if (n == 0) return 0;
  --n;
  return *p++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The store outlives a single input, so each run removes its frame at the end; otherwise frames
  // would pile up.
  static TextStore store;
  const uint8_t* p = data;
  size_t n = size;
  TextFrame f;
  // The remainder keeps the cast between 0 and 2: a byte of 7 gives 1.
  f.kind = static_cast<FrameKind>(takeByte(p, n) % 3);
  f.orientation = static_cast<Orientation>(takeByte(p, n) % 2);
  f.anchor = {takeFloat(p, n), takeFloat(p, n)};
  int points = takeByte(p, n) % 8;
  for (int i = 0; i < points; ++i) f.path.push_back({takeFloat(p, n), takeFloat(p, n)});
  CharFeatures cf;
  cf.fontSize = takeFloat(p, n);
  cf.horizontalScale = takeFloat(p, n);
  cf.tracking = static_cast<int16_t>(takeByte(p, n) | (takeByte(p, n) << 8));
  cf.font = std::string(takeByte(p, n) % 2 ? "IPAGothic" : "DejaVuSans");
  ParaFeatures pf;
  pf.kinsoku = std::string(takeByte(p, n) % 2 ? "Hard" : "Soft");
  pf.justification = static_cast<Justification>(takeByte(p, n) % 7);
  pf.startIndent = takeFloat(p, n);

  FrameId id = store.createFrame(f);
  // Two bytes make one unit and an odd last byte is dropped: 7 bytes left give 3 units.
  std::u16string text(n / 2, u'\0');
  std::memcpy(text.data(), p, text.size() * 2);
  store.insert(store.storyOf(id), 0, text);
  Story* s = store.story(store.storyOf(id));
  s->addCharFeatures(0, s->size(), cf);
  s->addParaFeatures(0, s->size(), pf);
  const FrameLayout* l = store.layout(id);
  if (l->charEnd > s->size() || l->charStart > l->charEnd) __builtin_trap();
  std::string bytes =
      host::unicode::encodeCp932(text, host::unicode::Unmapped::kLeaveOut, 511).bytes;
  if (bytes.size() > 511) __builtin_trap();
  store.removeFrame(id);
  return 0;
}

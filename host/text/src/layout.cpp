#include "host/text/layout.h"

#include "host/text/fonts.h"
#include "host/text/story.h"
#include "host/text/text_store.h"

namespace host::text {

struct LayoutEngine::Impl {
  const FontList& fonts;
};

LayoutEngine::LayoutEngine(const FontList& fonts) : impl_(std::make_unique<Impl>(Impl{fonts})) {}
LayoutEngine::~LayoutEngine() = default;

FrameLayout LayoutEngine::layoutFrame(const Story&, const TextFrame&, int32_t from) {
  FrameLayout l;
  l.charStart = from;
  l.charEnd = from;
  return l;
}

size_t LayoutEngine::shapeCacheSize() const { return 0; }

}  // namespace host::text

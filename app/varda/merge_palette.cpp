// MergePalette over the UI model's palettes and the palette driver.
#include "merge_palette.h"

#include <string_view>

#include "host/ui/palette_driver.h"
#include "merge_run.h"

namespace varda_cli {

namespace {

constexpr char kPaletteName[] = "AI-QUORIN_AIPLVARDAPalette";
constexpr int kRecordList = 1;
constexpr int kFlyout = -5;
constexpr int kFirstTitle = 14;        // title button of column c: 14 + c
constexpr int kFirstColumnEntry = 15;  // flyout entry of column c: 15 + c
// The column width dialog (English: + 1000) and its text item.
constexpr int kColumnWidthDialog = 16162;
constexpr int kColumnWidthText = 4;
// Wide enough for the 255 bytes the list draws of a value.
constexpr char kWideColumn[] = "4000";
// A column of negative width is skipped by the list's drawing.
constexpr char kHiddenColumn[] = "-1";
// Clock ticks between two presses, past the host's double-press time.
constexpr int64_t kPressGap = 60;

}  // namespace

struct MergePalette::Impl {
  host::Session& session;
  host::ui::PaletteDriver driver;
  bool english;

  host::ui::Dialog* palette() const { return session.host().ui().palette(kPaletteName); }
  host::ui::List* list(int item) const {
    host::ui::Dialog* p = palette();
    host::ui::Item* it = p != nullptr ? p->item(item) : nullptr;
    return it != nullptr ? it->list.get() : nullptr;
  }
  void tick() { session.host().advance(kPluginTimerTicks); }
  // The column width dialog, answered with the width.
  bool setWidth(int column, const char* width) {
    host::ui::Dialog* p = palette();
    if (p == nullptr || p->item(kFirstTitle + column) == nullptr) return false;
    session.host()
        .ui()
        .driver()
        .answer(kColumnWidthDialog + (english ? 1000 : 0))
        .setText(kColumnWidthText, width)
        .press(1);
    driver.press(*p, kFirstTitle + column);
    tick();
    return true;
  }
};

MergePalette::MergePalette(host::Session& session, bool english)
    : impl_(std::make_unique<Impl>(
          Impl{session, host::ui::PaletteDriver(session.host().ui()), english})) {
  if (host::ui::Dialog* p = impl_->palette(); p != nullptr) {
    // The palette shows, as a person keeps it open while working.
    p->visible = true;
    impl_->tick();
  }
}

MergePalette::~MergePalette() = default;

bool MergePalette::available() const {
  return impl_->list(kRecordList) != nullptr;
}

int MergePalette::recordCount() const {
  host::ui::List* l = impl_->list(kRecordList);
  return l != nullptr ? static_cast<int>(l->entries.size()) : 0;
}

int MergePalette::recordIndex(int position) const {
  host::ui::List* l = impl_->list(kRecordList);
  host::ui::Entry* e = l != nullptr ? l->at(position) : nullptr;
  return e != nullptr ? e->id : -1;
}

std::vector<std::string> MergePalette::titles() const {
  std::vector<std::string> out;
  host::ui::List* menu = impl_->list(kFlyout);
  if (menu == nullptr) return out;
  for (size_t i = kFirstColumnEntry; i < menu->entries.size(); ++i)
    out.push_back(menu->entries[i]->text);
  return out;
}

std::vector<std::vector<std::optional<std::string>>> MergePalette::records() {
  const int columns = static_cast<int>(titles().size());
  const int count = recordCount();
  std::vector<std::vector<std::optional<std::string>>> out(
      static_cast<size_t>(count), std::vector<std::optional<std::string>>(columns));
  host::ui::Dialog* p = impl_->palette();
  if (p == nullptr) return out;
  // One column at a time: made wide so that no value is cut, read from every
  // row's drawing, then hidden so the next column starts at the list's left.
  for (int c = 0; c < columns; ++c) {
    if (!impl_->setWidth(c, kWideColumn)) break;
    for (int i = 0; i < count; ++i) {
      host::ui::Drawer d = impl_->driver.drawEntry(*p, kRecordList, i);
      for (const host::ui::DrawOp& op : d.ops)
        if (op.kind == host::ui::DrawOp::Kind::kText) {
          out[static_cast<size_t>(i)][static_cast<size_t>(c)] = op.text;
          break;
        }
    }
    impl_->setWidth(c, kHiddenColumn);
  }
  return out;
}

void MergePalette::select(int position) {
  host::ui::Dialog* p = impl_->palette();
  if (p == nullptr) return;
  impl_->session.host().advance(kPressGap);
  impl_->driver.pressEntry(*p, kRecordList, position);
  impl_->driver.release();
}

bool MergePalette::choose(const std::string& text) {
  host::ui::Dialog* p = impl_->palette();
  if (p == nullptr) return false;
  impl_->tick();  // the refresh enables the entries that apply now
  return impl_->driver.choose(*p, kFlyout, text);
}

bool MergePalette::drop(int position, double x, double y) {
  host::ui::Dialog* p = impl_->palette();
  host::Document* doc = impl_->session.current();
  if (p == nullptr || doc == nullptr) return false;
  const host::PixelPoint at = doc->view.artworkToWindow({x, y});
  if (!impl_->driver.pressEntry(*p, kRecordList, position)) return false;
  impl_->driver.dragToView({at.h, at.v});
  impl_->driver.releaseInView({at.h, at.v});
  return true;
}

}  // namespace varda_cli

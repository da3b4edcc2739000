// Pop-up items chosen by position, on the UI model's suites.
#include "varda_units/menu_index.h"

#include <gtest/gtest.h>

#include "host/ui/ui_model.h"

namespace {

// SetMenuIndexEnv receives the addresses of these pointers, not their values, so they live at file
// scope and outlast the test body.
const ADMItemSuite* sItem = nullptr;
const ADMListSuite* sList = nullptr;
const ADMEntrySuite* sEntry = nullptr;

TEST(MenuIndex, SelectsAndReadsThePopupsEntryByPosition) {
  host::ui::UiModel ui;
  for (const host::SuiteEntry& e : ui.suites()) {
    if (e.name == kADMItemSuite) sItem = static_cast<const ADMItemSuite*>(e.table);
    if (e.name == kADMListSuite) sList = static_cast<const ADMListSuite*>(e.table);
    if (e.name == kADMEntrySuite) sEntry = static_cast<const ADMEntrySuite*>(e.table);
  }
  SetMenuIndexEnv({&sItem, &sList, &sEntry});
  host::ui::Dialog d;
  host::ui::Item* popup = ui.createItem(d, 4, kADMPopupMenuType, {}, nullptr);
  ASSERT_NE(popup, nullptr);
  // Position 99 lies past the end, so each entry is appended and the four keep this order.
  for (const char* text : {"Field", "-", "Name", "Code"}) popup->list->insert(99)->text = text;
  ADMItemRef item = host::ui::toRef(popup);

  EXPECT_EQ(GetMenuIndex(item), -1);  // nothing shown yet
  // The separator counts as a position, which puts Name at 2. Positions outside the list, here 9
  // and -1, select the first entry.
  const struct {
    int set, want;
    const char* shows;
  } rows[] = {{2, 2, "Name"}, {3, 3, "Code"}, {0, 0, "Field"}, {9, 0, "Field"}, {-1, 0, "Field"}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    SetMenuIndex(item, rows[i].set);
    EXPECT_EQ(GetMenuIndex(item), rows[i].want) << "i:" << i;
    EXPECT_EQ(popup->text, rows[i].shows) << "i:" << i;
    // Choosing a new entry must also deselect the previous one, or the count would grow to 2.
    EXPECT_EQ(popup->list->selectedCount(), 1) << "i:" << i;
  }
  EXPECT_EQ(GetMenuIndex(nullptr), -1);
}

}  // namespace

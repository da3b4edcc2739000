// The entries of a list as the UI model keeps them: each knows its place as
// entries come and go anywhere in the list, and a list selects one at a time.
#include <gtest/gtest.h>

#include "host/ui/dialog.h"

namespace host::ui {
namespace {

void expectPlaces(const List& list) {
  for (size_t i = 0; i < list.entries.size(); ++i)
    EXPECT_EQ(list.entries[i]->index(), static_cast<int>(i)) << list.entries[i]->text;
}

TEST(ListModel, EntriesKnowTheirPlacesAsEntriesComeAndGo) {
  List list;
  for (const char* t : {"b", "d"}) list.insert(static_cast<int>(list.entries.size()))->text = t;
  list.insert(0)->text = "a";
  list.insert(2)->text = "c";
  list.insert(99)->text = "e";  // past the end: appended
  expectPlaces(list);
  ASSERT_EQ(list.entries.size(), 5u);
  EXPECT_EQ(list.at(2)->text, "c");
  list.remove(1);
  list.remove(0);
  list.remove(7);  // none such
  expectPlaces(list);
  EXPECT_EQ(list.at(0)->text, "c");
  Entry loose;
  EXPECT_EQ(loose.index(), -1);
}

TEST(ListModel, AListSelectsOneEntryAtATime) {
  List list, other;
  Entry* a = list.insert(0);
  Entry* b = list.insert(1);
  Entry* c = list.insert(2);
  Entry* elsewhere = other.insert(0);
  list.select(a);
  list.select(b);
  EXPECT_FALSE(a->selected());
  EXPECT_TRUE(b->selected());
  EXPECT_EQ(list.selected(), b);
  EXPECT_EQ(list.selected(1), nullptr);
  EXPECT_EQ(list.selectedCount(), 1);
  list.select(a, false);  // not the selected one: nothing changes
  EXPECT_EQ(list.selected(), b);
  list.select(elsewhere);  // not an entry of this list
  EXPECT_EQ(list.selected(), b);
  EXPECT_FALSE(elsewhere->selected());
  list.select(b, false);
  EXPECT_EQ(list.selected(), nullptr);
  EXPECT_EQ(list.selectedCount(), 0);
  list.select(c);
  list.remove(2);  // the selected entry goes with its selection
  EXPECT_EQ(list.selected(), nullptr);
  list.select(a);
  list.clear();
  EXPECT_EQ(list.selected(), nullptr);
}

}  // namespace
}  // namespace host::ui

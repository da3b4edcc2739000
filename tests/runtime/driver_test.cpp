/*
 * Runs modal dialogs without a screen: a test queues an answer for a dialog number, runs the
 * dialog through the UI model, and the driver carries out the answer's steps on its items. The
 * fixture registers the dialog's resources and collects the driver's failure messages, so tests
 * can check both the result and what was reported. Answers must be queued before the run that uses
 * them.
 */
#include "host/ui/driver.h"

#include <gtest/gtest.h>

#include "host/ui/ui_model.h"
#include "varda_sdk/adm_item.h"

namespace {

using host::ui::UiModel;

// A made-up handle that points at no plug-in; it only has to be the same value in addPlugin and
// runModal.
SPPluginRef kPlugin = reinterpret_cast<SPPluginRef>(0x10);

// A dialog 500 with OK (1), Cancel (2), an edit text (3) and an "Apply" button (4)
// whose notify procedure copies item 3 into the dialog's title and ends with 4.
class DialogCore : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ui::ResourceSet set;
    host::ui::DialogLayout d;
    d.name = "Sample";
    d.items = {
        {1, "button", "OK"}, {2, "button", "Cancel"}, {3, "text", "10"}, {4, "button", "Apply"}};
    set.dialogs[500] = d;
    // The name "P" links the two calls: the resources are stored under it and the plug-in handle
    // is tied to it.
    ui.resources().add("P", set);
    ui.addPlugin(kPlugin, "P");
    ui.driver().setFailureHandler([this](const std::string& m) { failures.push_back(m); });
  }

  static ASErr InitWithApply(ADMDialogRef dialog) {
    auto* d = host::ui::fromRef(dialog);
    // The lambda captures nothing and reaches the dialog through the item it is handed. It ends
    // the run by setting ended and result itself.
    d->item(4)->notify = [](ADMItemRef item, ADMNotifierRef) {
      auto* i = host::ui::fromRef(item);
      i->dialog->title = i->dialog->item(3)->text;
      i->dialog->ended = true;
      i->dialog->result = 4;
    };
    return kNoErr;
  }

  UiModel ui;
  std::vector<std::string> failures;
};

TEST_F(DialogCore, ScriptedAnswersEndTheModalRun) {
  struct Case {
    std::vector<host::ui::DialogStep> steps;
    int want_result;
    std::string want_text3;
  } cases[] = {
      {{{host::ui::DialogStep::Kind::kPress, 1, {}, 0}}, 1, "10"},
      {{{host::ui::DialogStep::Kind::kSetText, 3, "120", 0},
        {host::ui::DialogStep::Kind::kPress, 2, {}, 0}},
       2,
       "120"},
      {{{host::ui::DialogStep::Kind::kSetText, 3, "7", 0},
        {host::ui::DialogStep::Kind::kPress, 4, {}, 0}},
       4,
       "7"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ui.driver().answer(500).steps = cases[i].steps;
    int r = ui.runModal(kPlugin, "", 500, InitWithApply, nullptr);
    EXPECT_EQ(r, cases[i].want_result) << "i:" << i;
    // The driver's list of shown dialogs grows over the runs, so the newest one is at the back.
    ASSERT_EQ(ui.driver().dialogs().size(), i + 1);
    const host::ui::ShownDialog& shown = ui.driver().dialogs().back();
    // The texts are kept twice, before and after the steps: in the second case item 3 reads "10"
    // as shown and "120" at the end, even though Cancel closed the dialog.
    EXPECT_EQ(shown.texts.at(3), "10") << "i:" << i << " as shown";
    EXPECT_EQ(shown.finalTexts.at(3), cases[i].want_text3) << "i:" << i;
    EXPECT_EQ(shown.result, cases[i].want_result) << "i:" << i;
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(DialogCore, ADialogWithoutAnAnswerFailsWithItsNumberAndTexts) {
  EXPECT_EQ(ui.runModal(kPlugin, "", 500, nullptr, nullptr), -1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0],
            "dialog 500 \"Sample\" [1] \"OK\" [2] \"Cancel\" [3] \"10\" [4] \"Apply\" opened with "
            "no scripted answer");

  // An answer for another dialog is not used for this one.
  ui.driver().answer(501).press(1);
  EXPECT_EQ(ui.runModal(kPlugin, "", 500, nullptr, nullptr), -1);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[1].find("the next answer is for dialog 501"), std::string::npos);
  // The answer for 501 was not used up by the failed run and is still queued.
  EXPECT_EQ(ui.driver().pending(), 1u);
}

TEST_F(DialogCore, ItemsCanBePressedByTheirText) {
  ui.driver().answer(500).pressText("Cancel");
  EXPECT_EQ(ui.runModal(kPlugin, "", 500, nullptr, nullptr), 2);
  // A step naming an item that is not there is reported but does not stop the answer: the press of
  // 1 after it still ends the dialog.
  ui.driver().answer(500).pressText("Nope").press(1);
  EXPECT_EQ(ui.runModal(kPlugin, "", 500, nullptr, nullptr), 1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("acts on item \"Nope\", which it does not have"), std::string::npos);
}

TEST_F(DialogCore, AnAnswerThatLeavesTheDialogOpenFails) {
  ui.driver().answer(500).setText(3, "5");  // nothing pressed
  EXPECT_EQ(ui.runModal(kPlugin, "", 500, nullptr, nullptr), -1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("still open after its scripted answer"), std::string::npos);
}

TEST_F(DialogCore, DisabledItemsIgnorePressesAndMissingDialogsFail) {
  ui.driver().answer(500).press(1).press(2);
  int r = ui.runModal(
      kPlugin, "", 500,
      [](ADMDialogRef d) {
        // The init function runs before the scripted steps, so the press of OK finds it disabled
        // and is passed over, and Cancel gives the result 2.
        host::ui::fromRef(d)->item(1)->enabled = false;
        return ASErr{0};
      },
      nullptr);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(ui.runModal(kPlugin, "", 999, nullptr, nullptr), -1);
  // The one failure is from dialog 999; the ignored press reported none.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("dialog 999 is not among the resources of P"), std::string::npos);
}

}  // namespace

// Which results reach the error dialog, what it shows, and the acquisition alert.
#include <cstring>

#include "plugin_host.h"
#include "varda_sdk/ai_timer.h"

namespace {

// An AI Timer Suite whose AddTimer fails with a chosen code, so that start-up
// returns it from PluginMain.
ASErr g_timer_result = 0;
ASErr FailingAddTimer(SPPluginRef, const char*, ASInt32, AITimerHandle* t) {
  *t = nullptr;
  return g_timer_result;
}
ASErr NoName(AITimerHandle, const char**) {
  return kSPBadParameterError;
}
ASErr NoActive(AITimerHandle, ASBoolean) {
  return kSPBadParameterError;
}
ASErr NoPeriod(AITimerHandle, ASInt32) {
  return kSPBadParameterError;
}
const AITimerSuite kFailingTimer = {FailingAddTimer, NoName, NoActive, NoPeriod};

class Errors : public PluginHostTest {};

TEST_F(Errors, OnlyCodesOtherThan0And1AndSuiteNotFoundAndStopAreShown) {
  const char* kDefault = "エラーが発生しました。 (An error occurred.)";
  struct Case {
    ASErr code;
    const char* message;  // null: no dialog
    const char* code_text;
  } cases[] = {
      {0, nullptr, nullptr},
      {1, nullptr, nullptr},
      {kSPSuiteNotFoundError, nullptr, nullptr},
      {kCanceledErr, nullptr, nullptr},
      {kSPOutOfMemoryError, "メモリが不足しています。 (Not enough memory.)", "!MEM"},
      {-43, "ファイルが見つかりません。 (The file was not found.)", "-43"},
      {VARDA_FOURCC('Z', 'Z', 'Z', 'Z'), kDefault, "ZZZZ"},  // not in the list
      {-9999, kDefault, "-9999"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    g_timer_result = cases[i].code;
    Boot([&](host::Host& hh) {
      hh.registry().add({kAITimerSuite, kAITimerSuiteVersion, &kFailingTimer});
      if (cases[i].message != nullptr) {
        hh.ui().driver().answer(16051).press(1);  // VARDA
        hh.ui().driver().answer(16051).press(1);  // VARDATag
      }
    });
    const auto& log = h().ui().driver().dialogs();
    if (cases[i].message == nullptr) {
      EXPECT_TRUE(log.empty()) << "i:" << i;
    } else {
      ASSERT_EQ(log.size(), 2u) << "i:" << i;
      for (const host::ui::ShownDialog& d : log) {
        EXPECT_EQ(d.id, 16051) << "i:" << i;
        EXPECT_EQ(d.name, "Error Dialog") << "i:" << i;
        EXPECT_EQ(d.texts.at(2), cases[i].message) << "i:" << i;
        EXPECT_EQ(d.texts.at(3), cases[i].code_text) << "i:" << i;
      }
    }
    // A failed start-up is reported with the module's name and the code; both
    // plug-ins were still started.
    EXPECT_EQ(plugin("VARDA").startupError, cases[i].code) << "i:" << i;
    EXPECT_EQ(plugin("VARDATag").startupError, cases[i].code) << "i:" << i;
    if (cases[i].code != 0) {
      ASSERT_EQ(h().problems().size(), 2u) << "i:" << i;
      EXPECT_EQ(h().problems()[0].rfind("VARDA: start-up failed with error ", 0), 0u) << "i:" << i;
    }
    // What was registered before the failure stays registered.
    EXPECT_NE(item("VX_PLUGINS_ABOUT_VARDA"), nullptr) << "i:" << i;
    TearDown();
  }
}

TEST_F(Errors, ASuiteMissingAfterADMBasicStopsWithTheAlertButIsNotShownAsAnError) {
  Boot([](host::Host& hh) { hh.registry().remove("AI Tag Suite", 1002); });
  const auto& alerts = h().ui().driver().alerts();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0], "Error: 1394689636, suite: AI Tag Suite, version: 1002!");
  EXPECT_TRUE(h().ui().driver().dialogs().empty());  // 'S!Fd' never reaches the error dialog
  EXPECT_EQ(plugin("VARDA").startupError, kSPSuiteNotFoundError);
  // Start-up never ran: nothing registered, no globals.
  EXPECT_EQ(plugin("VARDA").globals, nullptr);
  EXPECT_TRUE(h().menus().items().empty());
  // Everything acquired before the failing row was given back.
  EXPECT_EQ(h().registry().held("ADM Basic Suite", 2), 0);
  EXPECT_EQ(h().registry().held("SP Blocks Suite", 2), 0);
}

TEST_F(Errors, ASuiteMissingBeforeADMBasicDoesNotStopTheWalk) {
  Boot([](host::Host& hh) { hh.registry().remove("AI Art Suite", 1013); });
  EXPECT_TRUE(h().ui().driver().alerts().empty());
  // The result is the last row's: start-up ran.
  EXPECT_EQ(plugin("VARDA").startupError, kNoErr);
  EXPECT_NE(item("VX_PLUGINS_ABOUT_VARDA"), nullptr);
  // Only the merge palette's lasting acquisition remains.
  EXPECT_EQ(h().registry().held("ADM Basic Suite", 2), 1);
}

TEST_F(Errors, SPAccessWithAnotherSelectorAndUnknownCallersReturn0) {
  Boot();
  for (const char* name : {"VARDA", "VARDATag"}) {
    long calls = h().registry().acquireCalls();
    EXPECT_EQ(h().send(plugin(name), kSPAccessCaller, "Something Else"), kNoErr) << name;
    EXPECT_EQ(h().registry().acquireCalls(), calls) << name << ": SP Access acquired suites";

    struct Case {
      const char* caller;
      const char* selector;
    } cases[] = {{"Unknown Caller", "AI Go"},
                 {kCallerAIMenu, "Unknown Selector"},
                 {kSPInterfaceCaller, "Unknown Selector"},
                 {kActionCaller, "Unknown Selector"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(h().send(plugin(name), cases[i].caller, cases[i].selector), kNoErr)
          << name << " i:" << i;
      // The merge palette's lasting acquisition, no more.
      EXPECT_EQ(h().registry().held("AI Menu Suite", 1007), 1) << name << " i:" << i;
    }
  }
  EXPECT_TRUE(h().ui().driver().dialogs().empty());
}

}  // namespace

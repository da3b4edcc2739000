// Start-up, the timer's busy flag, unload and reload.
#include <filesystem>
#include <fstream>

#include "plugin_host.h"

namespace {

class Lifecycle : public PluginHostTest {};

TEST_F(Lifecycle, StartupRegistersInOrderAndSetsTheOptionBit) {
  Boot();
  for (const char* name : {"VARDA", "VARDATag"}) {
    host::LoadedPlugin& p = plugin(name);
    EXPECT_EQ(p.startupError, kNoErr) << name;
    EXPECT_EQ(p.options & 2, 2) << name;
    FrameGlobals& f = frame(name);
    EXPECT_EQ(f.pluginRef, p.ref()) << name;
    for (int i = 0; i < kCursorCount; ++i) EXPECT_NE(f.cursors[i], nullptr) << name << " " << i;
    host::TimerRegistration* t = h().timer(name, "AI-QV_timer");
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->period, 30) << name;
    EXPECT_EQ(reinterpret_cast<AITimerHandle>(t), f.timerHandle) << name;
  }
  ASSERT_EQ(h().notifiers().size(), 2u);
  EXPECT_EQ(h().notifiers()[0].name, "AI-SEGTOL_notifier");
  EXPECT_EQ(h().notifiers()[0].type, "AI Application Started Notifier");
  // Outside a call only the merge palette's lasting acquisition stays.
  EXPECT_EQ(h().registry().held("AI Menu Suite", 1007), 1);
}

TEST_F(Lifecycle, TheTimerFlagIsFreedAtTheTwelfthTickThatFindsItSet) {
  Boot();
  FrameGlobals& f = frame("VARDA");
  host::TimerRegistration& t = *h().timer("VARDA", "AI-QV_timer");

  // A tick while the flag is clear leaves it clear.
  h().advance(30);
  EXPECT_EQ(f.timerBusy, 0);
  EXPECT_EQ(f.timerReentryCount, 0);

  f.timerBusy = 1;  // as if a refresh were still running
  for (int tick = 1; tick <= 12; ++tick) {
    ASSERT_EQ(h().fireTimer(t), kNoErr);
    EXPECT_EQ(f.timerBusy, tick < 12 ? 1 : 0) << "tick " << tick;
    EXPECT_EQ(f.timerReentryCount, tick < 12 ? tick : 0) << "tick " << tick;
  }
  h().fireTimer(t);
  EXPECT_EQ(f.timerBusy, 0);
  EXPECT_EQ(f.timerReentryCount, 0);
}

TEST_F(Lifecycle, ATickForAnotherTimerWhileTheFlagIsClearDoesNothing) {
  Boot();
  FrameGlobals& f = frame("VARDA");
  AITimerHandle other = frame("VARDATag").timerHandle;
  EXPECT_EQ(h().sendTimer(plugin("VARDA"), other), kNoErr);
  EXPECT_EQ(f.timerBusy, 0);
  EXPECT_EQ(f.timerReentryCount, 0);
  // The same tick counts while the flag is set: it finds the timer busy.
  f.timerBusy = 1;
  EXPECT_EQ(h().sendTimer(plugin("VARDA"), other), kNoErr);
  EXPECT_EQ(f.timerReentryCount, 1);
}

TEST_F(Lifecycle, GlobalsSurviveUnloadAndReload) {
  // With only its About box among its resources the merge plug-in makes no
  // palette, so nothing of the UI model points into its module.
  Boot([this](host::Host& hh) {
    SetLanguage(1);
    host::ui::ResourceSet about_only;
    about_only.dialogs[17050] = *hh.ui().resources().dialog("VARDA", 17050);
    hh.ui().resources().add("VARDA", about_only);
    hh.ui().driver().setFailureHandler([](const std::string&) {});
  });
  host::LoadedPlugin& p = plugin("VARDA");
  void* globals = p.globals;
  ASSERT_NE(globals, nullptr);
  AIMenuItemHandle about = frame("VARDA").aboutMenuItem;

  long calls = h().registry().acquireCalls();
  ASSERT_EQ(h().unload(p), kNoErr);
  EXPECT_EQ(p.module, nullptr);  // the module is really closed
  EXPECT_EQ(p.globals, globals);
  ASSERT_EQ(h().reload(p), kNoErr);
  EXPECT_EQ(h().registry().acquireCalls(), calls);  // Unload and Reload acquire nothing
  EXPECT_EQ(p.globals, globals);
  EXPECT_EQ(frame("VARDA").aboutMenuItem, about);

  // The reloaded module works on the same record: its language (1) picks 17050, and
  // it acquires its suites afresh.
  h().ui().driver().answer(17050).press(1);
  EXPECT_EQ(h().chooseMenuItem(*item("VX_PLUGINS_ABOUT_VARDA")), kNoErr);
  ASSERT_EQ(h().ui().driver().dialogs().size(), 1u);
  EXPECT_EQ(h().ui().driver().dialogs()[0].id, 17050);
  EXPECT_GT(h().registry().acquireCalls(), calls);

  // A message to an unloaded plug-in reloads it first.
  ASSERT_EQ(h().unload(p), kNoErr);
  h().advance(30);
  EXPECT_NE(p.module, nullptr);
  EXPECT_FALSE(p.unloaded);
  EXPECT_EQ(p.globals, globals);
}

TEST_F(Lifecycle, AModuleWithAnOpenPaletteStaysMappedAcrossUnload) {
  Boot();
  host::LoadedPlugin& p = plugin("VARDA");
  ASSERT_NE(frame("VARDA").paletteDialog, nullptr);
  void* module = p.module;
  void* globals = p.globals;
  ASSERT_EQ(h().unload(p), kNoErr);
  // The palette's procedures point into the module: it is not closed.
  EXPECT_EQ(p.module, module);
  EXPECT_TRUE(p.unloaded);
  // The next message still brings "Reload" first, and the timer's refresh of
  // the palette runs on the same record.
  h().advance(30);
  EXPECT_FALSE(p.unloaded);
  EXPECT_EQ(p.globals, globals);
  EXPECT_NE(frame("VARDA").paletteDialog, nullptr);
}

TEST_F(Lifecycle, ShutdownFreesTheGlobalsAndClearsTheSlot) {
  Boot();
  h().shutdown();
  EXPECT_EQ(plugin("VARDA").globals, nullptr);
  EXPECT_EQ(plugin("VARDATag").globals, nullptr);
  EXPECT_TRUE(h().problems().empty());
}

}  // namespace

namespace {

TEST(PluginLoading, AModuleThatCannotBeLoadedIsReportedAndTheOthersRun) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / "varda-broken-plugins";
  fs::remove_all(dir);
  fs::create_directories(dir / "Extra.aip");
  { std::ofstream(dir / "ABroken.so") << "not a module"; }
  fs::create_symlink(fs::path(VARDA_PLUGIN_DIR) / "VARDA.so", dir / "VARDA.so");
  // Modules inside a package folder are found too.
  fs::create_symlink(fs::path(VARDA_PLUGIN_DIR) / "VARDATag.so", dir / "Extra.aip" / "VARDATag.so");

  host::HostOptions o;
  o.pluginDir = dir;
  o.resourceDir = fs::path(VARDA_PLUGIN_DIR) / "resources";
  host::Host h(o);
  h.start();
  ASSERT_EQ(h.plugins().size(), 2u);
  EXPECT_EQ(h.plugins()[0].name, "VARDA");
  EXPECT_EQ(h.plugins()[1].name, "VARDATag");
  ASSERT_EQ(h.problems().size(), 1u);
  EXPECT_EQ(h.problems()[0].rfind("ABroken: cannot load ", 0), 0u) << h.problems()[0];
  EXPECT_EQ(h.menus().group("VX_PLUGINS_ABOUT")->items.size(), 2u);
  h.shutdown();
}

}  // namespace

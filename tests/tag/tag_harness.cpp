/*
 * Lets the tag plug-in's code run inside a test by filling in by hand what a module would get at
 * start-up. SetUp loads the resources, registers the plug-in with the UI model, takes the suite
 * tables from that model and last points g at the fixture's own globals. TearDown takes this apart
 * again and checks that no scripted answer is left over. The basic suite here is a small local
 * table that hands out the navigation suite alone.
 */
#include "tag_harness.h"

#include "taglist/tag_list.h"
#include "varda_sdk/adm_names.h"

PluginGlobals* g = nullptr;

// The suites are set by the fixture, not acquired: the table is empty.
const SuiteImportTable& PluginImportTable() {
  static const SuiteImportTable kNone{nullptr, 0};
  return kNone;
}

namespace {

const SPPluginRef kTagRef = reinterpret_cast<SPPluginRef>(0x2000);

// Gives null for a name the model lacks, so that suite global stays null and no failure is raised
// here.
const void* FindSuite(const std::vector<host::SuiteEntry>& suites, const char* name) {
  for (const host::SuiteEntry& e : suites)
    if (e.name == name) return e.table;
  return nullptr;
}

ASErr AcquireSuite(const char* name, ASInt32 version, const void** suite) {
  const host::SuiteEntry nav = host::nav::navigationSuiteEntry();
  if (nav.name != name || nav.version != version) return kSPSuiteNotFoundError;
  *suite = nav.table;
  return kNoErr;
}
ASErr ReleaseSuite(const char*, ASInt32) {
  return kNoErr;
}
// Just the first two slots are filled, so plug-in code run on this harness must not call the other
// five.
SPBasicSuite kBasic = {AcquireSuite, ReleaseSuite, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

void TagHarness::SetUp() {
  documents_ = std::make_unique<DocumentsFolder>("varda-tag");
  folder_ = documents_->dir();
  ui_.resources().load(std::filesystem::path(VARDA_SOURCE_DIR) / "plugins/resources");
  ui_.addPlugin(kTagRef, "VARDATag");
  ui_.driver().setFailureHandler([this](const std::string& m) {
    failures_.push_back(m);
    ADD_FAILURE() << "scripted driver: " << m;
  });
  chooser_.setFailureHandler([](const std::string& m) { ADD_FAILURE() << "chooser: " << m; });
  const auto suites = ui_.suites();
  sADMDialog = static_cast<const ADMDialogSuite*>(FindSuite(suites, kADMDialogSuite));
  sADMItem = static_cast<const ADMItemSuite*>(FindSuite(suites, kADMItemSuite));
  sADMBasic = static_cast<const ADMBasicSuite*>(FindSuite(suites, kADMBasicSuite));
  sADMNotifier = static_cast<const ADMNotifierSuite*>(FindSuite(suites, kADMNotifierSuite));
  sADMList = static_cast<const ADMListSuite*>(FindSuite(suites, kADMListSuite));
  sADMEntry = static_cast<const ADMEntrySuite*>(FindSuite(suites, kADMEntrySuite));
  sADMDrawer = static_cast<const ADMDrawerSuite*>(FindSuite(suites, kADMDrawerSuite));
  sADMTracker = static_cast<const ADMTrackerSuite*>(FindSuite(suites, kADMTrackerSuite));
  sADMDialogGroup =
      static_cast<const ADMDialogGroupSuite*>(FindSuite(suites, kADMDialogGroupSuite));
  sSPBasic = &kBasic;
  g = &globals_;
  g->pluginRef = kTagRef;
}

void TagHarness::TearDown() {
  // The palette goes first, while g and the tag list still exist for any code its destruction
  // runs.
  if (g->paletteDialog != nullptr) ui_.destroyPalette(host::ui::fromRef(g->paletteDialog));
  g->paletteDialog = nullptr;
  delete g->tagList;
  g->tagList = nullptr;
  EXPECT_EQ(ui_.driver().pending(), 0u) << "dialog answers left unused";
  EXPECT_EQ(chooser_.pending(), 0u) << "chooser answers left unused";
  g = nullptr;
  documents_.reset();
}

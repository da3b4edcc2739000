// The folder list, the searches and the settings of the merge palette, driven
// through the host and its scripted driver on a temporary tree.
#include <filesystem>

#include "plugin_host.h"
#include "plugins/merge/module/plugin_globals.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FoldersHost : public PluginHostTest {
 protected:
  PluginGlobals& merge() { return *static_cast<PluginGlobals*>(plugin("VARDA").globals); }
  // The merge plug-in's data folder with no aidbfpath set.
  fs::path DataFolder() const { return fs::path(documents_) / "Adobe/Illustrator/VARDA"; }
  fs::path PrefsFile() const { return fs::path(documents_) / "Adobe/Illustrator/Prefs/VARDA.ini"; }
};

TEST_F(FoldersHost, ShutdownRemovesTheSearchResultFileAndKeepsTheFolderList) {
  Boot([&](host::Host&) {
    fs::create_directories(DataFolder());
    WriteFileBytes(DataFolder() / "検索結果", "/x\r");
    WriteFileBytes(DataFolder() / "Search Result", "/x\r");
    WriteFileBytes(DataFolder() / "FolderList.txt", "/nowhere\r");
  });
  h().shutdown();
  EXPECT_FALSE(fs::exists(DataFolder() / "検索結果"));
  EXPECT_FALSE(fs::exists(DataFolder() / "Search Result"));
  EXPECT_EQ(ReadFileBytes(DataFolder() / "FolderList.txt"), "/nowhere\r");
}

}  // namespace

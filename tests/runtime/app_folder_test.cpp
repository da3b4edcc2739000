// The host's application folder and the search of its plug-ins folder.
#include "host/app_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class AppFolderTest : public ::testing::Test {
 protected:
  // Declared before dir, which is initialised from it: members are built in the order of their
  // declaration.
  TempDir temp_{"varda-app"};
  const fs::path dir = temp_.dir();
  // Makes the parent folders first, since an ofstream creates none. The stream is a temporary, so
  // the file is closed and complete when the statement ends.
  void Write(const std::string& rel, const std::string& bytes = "x") {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << bytes;
  }
};

TEST_F(AppFolderTest, ModulesInSubFoldersAndPackages) {
  Write("Maker/VARDA/VARDA.aip/VARDA.so");
  Write("Maker/VARDA/VARDA.aip/resources/common/stray.so");  // resources are not searched
  Write("Tools/VARDATag.so");                                // a plain folder holding modules
  Write("Top.so");
  Write(".hidden/Hidden.so");
  Write("Tools/readme.txt");
  std::vector<fs::path> found = host::findPluginModules(dir);
  std::vector<std::string> rel;
  for (const fs::path& p : found) rel.push_back(fs::relative(p, dir).string());
  // The order counts too: the module lying directly in the folder comes first, then those under
  // Maker and Tools. The hidden folder, the resources folder and the text file add nothing.
  EXPECT_EQ(rel, (std::vector<std::string>{"Top.so", "Maker/VARDA/VARDA.aip/VARDA.so",
                                           "Tools/VARDATag.so"}));
}

TEST_F(AppFolderTest, OpensAFolderWithInfoPlistAndPlugins) {
  const std::string plist =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
      "<key>CFBundleName</key><string>Design App</string>"
      "<key>CFBundleVersion</key><string>13.0.0</string></dict></plist>";
  // The plist field has three meanings: nullptr writes no file, an empty string writes the valid
  // plist above, and other text is written as it stands.
  struct Row {
    const char* plist;  // nullptr: none
    bool plugins;
    const char* error;  // the start of the error, "" none
  } rows[] = {
      {nullptr, true, "is not an application folder"},
      {"not a plist", true, "is not a property list"},
      {"<plist version=\"1.0\"><dict></dict></plist>", true, "names no application"},
      {"", false, ""},
      {"", true, ""},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Each row starts from an empty folder; otherwise the row without Plug-ins would find the one
    // an earlier row made.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (rows[i].plist != nullptr)
      Write("Design App.app/Contents/Info.plist", *rows[i].plist ? rows[i].plist : plist);
    if (rows[i].plugins) fs::create_directories(dir / "Plug-ins");
    host::AppFolder app;
    std::string err = host::openAppFolder(dir, &app);
    std::string want = rows[i].error;
    // The row with a valid plist but no Plug-ins folder has an empty error in the table and gets
    // its expected text here, so an empty want is left only for the last row, which must open.
    if (rows[i].plist != nullptr && !*rows[i].plist && !rows[i].plugins) want = "has no Plug-ins";
    if (want.empty()) {
      EXPECT_EQ(err, "") << "i:" << i;
      EXPECT_EQ(app.name, "Design App") << "i:" << i;
      EXPECT_EQ(app.version, "13.0.0") << "i:" << i;
      EXPECT_EQ(app.plugins(), dir / "Plug-ins") << "i:" << i;
    } else {
      EXPECT_NE(err.find(want), std::string::npos) << "i:" << i << " " << err;
    }
  }
}

}  // namespace

// `varda --app DIR`: the plug-ins installed in an application folder's
// Plug-ins, each package with its resources beside its module.
#include <gtest/gtest.h>

#include "cli_run.h"

namespace {

namespace fs = std::filesystem;

TEST(CliAppFolder, RunsThePluginsInstalledThere) {
  const TempDir temp("varda-cli-test");
  const fs::path& dir = temp.dir();
  const fs::path app = dir / "Design App", build = VARDA_BINARY_DIR;
  fs::copy(build / "application", app, fs::copy_options::recursive);
  fs::create_directories(app / "Plug-ins/VARDA");
  for (const char* pkg : {"VARDA.aip", "VARDATag.aip"})
    fs::copy(build / "installer-kit" / pkg, app / "Plug-ins/VARDA" / pkg,
             fs::copy_options::recursive);
  CliResult r = RunVarda(
      {"--app", app.string(), "data", (Example("cards") / "members-en.csv").string(), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"titles\""), std::string::npos) << r.out;

  // A folder without the application's Info.plist is refused on one line.
  r = RunVarda({"--app", dir.string(), "data", (Example("cards") / "members-en.csv").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "varda: --app " + dir.string() +
                " is not an application folder: it holds no <Name>.app/Contents/Info.plist\n");
}

}  // namespace

// The varda-host program that `make run` starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Runs the host program through a shell, with stderr folded into stdout, and looks for sample
// lines in its listing, so rewording that listing fails here.
TEST(VardaHost, ListsWhatEachPluginRegistered) {
  std::string cmd = std::string(VARDA_HOST_PROGRAM) + " --plugins " VARDA_PLUGIN_DIR " --list 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // pclose gives the wait status: 0 only for a normal exit with code 0.
  EXPECT_EQ(pclose(p), 0) << out;
  for (const char* want :
       {"VARDA (VARDA.so)", "VARDATag (VARDATag.so)",
        "menu     VX_PLUGINS_ABOUT / VX_PLUGINS_ABOUT_VARDA: \"VARDA...\"",
        "notifier AI-SEGTOL_notifier for \"AI Application Started Notifier\"",
        "timer    AI-QV_timer every 30 ticks", "action   KVX_VARDA_Open", "key 'path'"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

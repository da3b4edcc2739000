// The host starts both plug-ins with preferences files; shutdown rewrites them
// with every key in order and the values kept, and a second start reads them.
#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "temp_folder.h"

namespace {

// One key of each kind, out of order, with a comment, an unknown key and the
// other plug-in's key among them.
constexpr const char* kMergeIn =
    "' written by hand\r\n"
    "language = ENGLISH\r\n"
    "aidbfname = \"\x8C\x9F\x8D\xF5 \x83\x8A\x83\x58\x83\x67.csv\"\r\n"
    "findMode = 2\r\n"
    "flUseGrid = 0\r\n"
    "flGrWidth = 28.3465\r\n"
    "aidbfpathEx2 = \"/srv/data two\"\r\n"
    "overflowProcess = \"1\"\r\n"
    "directionOfLayout = \"4\"\r\n"
    "textOnly = 1\r\n"
    "sortMode = 1\r\n"
    "unknownKey = 5\n";

constexpr const char* kMergeOut =
    "toolMode = 1\r\nfindMode = 2\r\nbrowseMode = 0\r\noriginMode = 0\r\n"
    "aidbfpath = \"\"\r\n"
    "aidbfname = \"\x8C\x9F\x8D\xF5 \x83\x8A\x83\x58\x83\x67.csv\"\r\n"
    "flUseGrid = 0\r\nflUseFcur = 1\r\nflUseFcrs = 1\r\nflUseFops = 1\r\n"
    "flGrWidth = 28.3465\r\nflGrHeight = 14.1732\r\nflCnvFnMode = 0\r\n"
    "flCnvFnStr = \"\"\r\nflCnvCase = 0\r\nflCnvKanji = 0\r\nflCnvWord = 0\r\n"
    "aidbfpathEx1 = \"\"\r\naidbfpathEx2 = \"/srv/data two\"\r\naidbfpathEx3 = \"\"\r\n"
    "aidbfpathEx4 = \"\"\r\naidbfpathEx5 = \"\"\r\nlanguage = ENGLISH\r\n"
    "product = \"VARDA\"\r\ntextOnly = 1\r\noverflowProcess = \"1\"\r\n"
    "directionOfLayout = \"4\"\r\nstartingPositionFromCSVFile = \"1\"\r\n";

constexpr const char* kTagIn =
    "sortMode=1\n"
    "barcode_barcode_size = 2.5\n"
    "qrcode_qr_option_text = \"SIZE=3, MODE=A\"\n"
    "qrcode_qr_ecclevel = 3\n"
    "language = KOREAN\n"
    "flCnvFnStr = \"a b\"\n"
    "directionOfLayout = \"4\"\n";

// The tag palette starts with a new, untitled list, so the name written back
// is UNTITLED.
constexpr const char* kTagOut =
    "toolMode = 1\r\nsortMode = 1\r\nfindMode = 0\r\nbrowseMode = 0\r\noriginMode = 0\r\n"
    "aidbfpath = \"\"\r\naidbfname = \"UNTITLED\"\r\nflUseGrid = 1\r\nflUseFcur = 1\r\n"
    "flUseFcrs = 1\r\nflUseFops = 1\r\nflGrWidth = 14.1732\r\nflGrHeight = 14.1732\r\n"
    "flCnvFnMode = 0\r\nflCnvFnStr = \"a b\"\r\nflCnvCase = 0\r\nflCnvKanji = 0\r\n"
    "flCnvWord = 0\r\nbarcode_barcode_type = 0\r\nbarcode_barcode_toji = 0\r\n"
    "barcode_barcode_size = 2.5\r\nbarcode_barcode_trunc_height = 5\r\n"
    "barcode_barcode_option_text = \"\"\r\nbarcode_barcode_fuse_ocr_text = 1\r\n"
    "barcode_barcode_fuse_check_digit = 1\r\nbarcode_barcode_fuse_trunc_height = 0\r\n"
    "qrcode_qr_ecclevel = 3\r\nqrcode_qr_version = 0\r\nqrcode_qr_encodemode = 0\r\n"
    "qrcode_qr_cellsize = 0.5\r\nqrcode_qr_option_text = \"SIZE=3, MODE=A\"\r\n"
    "qrcode_qr_showhrtext = 1\r\naidbfpathEx1 = \"\"\r\naidbfpathEx2 = \"\"\r\n"
    "aidbfpathEx3 = \"\"\r\naidbfpathEx4 = \"\"\r\naidbfpathEx5 = \"\"\r\n"
    "language = KOREAN\r\nproduct = \"VARDA Tag\"\r\n";

// reopening: the merge palette reopens aidbfname at start, which these files name
// but do not hold, so its message that the file cannot be opened is answered.
void RunHostOnce(bool reopening = false) {
  host::HostOptions options;
  options.pluginDir = VARDA_PLUGIN_DIR;
  host::Host h(options);
  h.ui().driver().setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
  if (reopening) h.ui().driver().answer(17152).press(1);
  h.start();
  ASSERT_NE(h.plugin("VARDA"), nullptr);
  ASSERT_NE(h.plugin("VARDATag"), nullptr);
  EXPECT_TRUE(h.plugin("VARDA")->started);
  EXPECT_TRUE(h.plugin("VARDATag")->started);
  h.shutdown();
  EXPECT_EQ(h.ui().driver().pending(), 0u);
}

TEST(PrefsInHost, ShutdownRewritesBothFilesAndTheNextStartReadsThem) {
  DocumentsInTemp docs;
  const std::string prefs = docs.documents() + "/Adobe/Illustrator/Prefs";
  std::filesystem::create_directories(prefs);
  WriteFileBytes(prefs + "/VARDA.ini", kMergeIn);
  WriteFileBytes(prefs + "/VARDATag.ini", kTagIn);

  RunHostOnce(true);
  EXPECT_EQ(ReadFileBytes(prefs + "/VARDA.ini"), kMergeOut);
  EXPECT_EQ(ReadFileBytes(prefs + "/VARDATag.ini"), kTagOut);

  // Had the second start not read the files, its shutdown would write the
  // starting values.
  RunHostOnce(true);
  EXPECT_EQ(ReadFileBytes(prefs + "/VARDA.ini"), kMergeOut);
  EXPECT_EQ(ReadFileBytes(prefs + "/VARDATag.ini"), kTagOut);
}

TEST(PrefsInHost, FirstStartWithoutFilesWritesTheStartingValues) {
  DocumentsInTemp docs;
  RunHostOnce();
  const std::string prefs = docs.documents() + "/Adobe/Illustrator/Prefs";
  const std::string merge = ReadFileBytes(prefs + "/VARDA.ini");
  EXPECT_EQ(merge.substr(0, 14), "toolMode = 1\r\n");
  EXPECT_NE(merge.find("language = JAPANESE\r\nproduct = \"VARDA\"\r\n"), std::string::npos);
  EXPECT_NE(ReadFileBytes(prefs + "/VARDATag.ini").find("product = \"VARDA Tag\"\r\n"),
            std::string::npos);
}

}  // namespace

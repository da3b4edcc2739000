// The application finder on temporary volumes, with Info.plist files made by
// libplist (binary, XML) and by hand (UTF-16).
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstring>

#include "koral_find.h"
#include "test_volumes.h"

namespace {

// Info.plist bytes are built in several encodings and fed to the key reader, the version and
// region decoders and the text converter, and then to the whole search. For the search, packages
// are laid out on temporary volumes and FindFile leaves its results in the global ApplData:
// folders in schPath, their number in maxdir. ApplData has to be reset and schKeys filled before
// FindFile runs. The volume in edTextBuff decides where it looks, and an empty one means volume 1.
std::string MakePlist(const char* type, const char* sig, const char* version, const char* region,
                      bool binary) {
  plist_t d = plist_new_dict();
  plist_dict_set_item(d, "CFBundlePackageType", plist_new_string(type));
  plist_dict_set_item(d, "CFBundleSignature", plist_new_string(sig));
  plist_dict_set_item(d, "CFBundleVersion", plist_new_string(version));
  plist_dict_set_item(d, "CFBundleDevelopmentRegion", plist_new_string(region));
  char* out = nullptr;
  uint32_t len = 0;
  if (binary)
    plist_to_bin(d, &out, &len);
  else
    plist_to_xml(d, &out, &len);
  // The length is passed explicitly because binary plists contain zero bytes. The copy is made
  // before the buffer goes back to libplist.
  std::string s(out, len);
  if (binary)
    plist_to_bin_free(out);
  else
    plist_to_xml_free(out);
  // The dictionary owns the strings set into it, so this frees them as well.
  plist_free(d);
  return s;
}

// Produces big-endian text with a byte order mark. Each character gets a zero high byte, so the
// input must be plain ASCII.
std::string Utf16(const std::string& ascii) {
  std::string s = "\xFE\xFF";
  for (char c : ascii) {
    s.push_back(0);
    s.push_back(c);
  }
  return s;
}

// Each decimal digit takes four bits and older digits are shifted out: "123" gives 0x23. Reading
// stops at a non-digit, so "7x" gives 0x07.
TEST(Hatoi, LastTwoDigitsAsBcd) {
  struct Row {
    const char* text;
    uint8_t want;
  } rows[] = {{"13", 0x13}, {"1", 0x01}, {"", 0}, {"123", 0x23}, {"09", 0x09}, {"7x", 0x07}};
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(hatoi(rows[i].text), rows[i].want) << "i:" << i;
}

TEST(FinderVersion, MajorMinorAndRegion) {
  struct Row {
    const char* version;
    const char* type;
    const char* sig;
    uint8_t major, minor;
  } rows[] = {
      {"13.0.0", "APPL", "ART5", 0x13, 0x00},
      {"12.0.1", "APPL", "ART5", 0x12, 0x00},
      {"1.0", "APPL", "ART5", 0x10, 0x00},
      {"1.0", "APPL", "XXXX", 0x01, 0x00},
      {"105", "APPL", "ART5", 0x10, 0x05},
      {"11.23.4", "APPL", "ART5", 0x11, 0x23},
      {"", "APPL", "ART5", 0, 0},
      {"v4", "APPL", "ART5", 0, 0x04},
  };
  // Major goes to v[3] and minor to v[2], both as BCD, and the third version part is ignored. For
  // APPL with ART5 a major of 1 means 10, so "1.0" gives 0x10, while another signature keeps 0x01.
  // Without a dot, "105" splits into 0x10 and 0x05.
  for (size_t i = 0; i < std::size(rows); ++i) {
    BundleKeys k;
    strcpy(k.version, rows[i].version);
    strcpy(k.packageType, rows[i].type);
    strcpy(k.signature, rows[i].sig);
    uint8_t v[4];
    VersionFromBundle(k, v);
    EXPECT_EQ(v[3], rows[i].major) << "i:" << i;
    EXPECT_EQ(v[2], rows[i].minor) << "i:" << i;
    EXPECT_EQ(v[0] | v[1], 0) << "i:" << i;
  }
  EXPECT_EQ(RegionFromBundle("Japanese"), 14);
  EXPECT_EQ(RegionFromBundle("Korean"), 51);
  EXPECT_EQ(RegionFromBundle("English"), 0);
  // The full English name is what is matched, so a language code falls back to 0.
  EXPECT_EQ(RegionFromBundle("ja"), 0);
}

TEST(InfoPlist, BinaryXmlAndUtf16) {
  struct Row {
    std::string bytes;
    const char* sig;
    const char* region;
  } rows[] = {
      {MakePlist("APPL", "ART5", "13.0.0", "Japanese", true), "ART5", "Japanese"},
      {MakePlist("APPL", "ART5", "13.0.0", "Korean", false), "ART5", "Korean"},
      {Utf16("<plist><dict><key>CFBundleSignature</key><string>ART5</string>"
             "<key>CFBundleDevelopmentRegion</key><string>English</string></dict></plist>"),
       "ART5", "English"},
      {"<key>CFBundleSignature</key> no string", "", ""},
      {"bplist00 broken", "", ""},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Broken or incomplete input gives empty fields rather than an error, as the last two rows
    // check.
    BundleKeys k = ReadInfoPlist(rows[i].bytes);
    EXPECT_STREQ(k.signature, rows[i].sig) << "i:" << i;
    EXPECT_STREQ(k.region, rows[i].region) << "i:" << i;
  }
}

TEST(Utf16ToUtf8, PairsYenAndRoom) {
  // After the byte order mark come a, the yen sign (turned into a backslash), a three-byte kana, a
  // surrogate pair and a zero unit. The pair D83D DE00 combines to U+1F600, four bytes in UTF-8.
  const unsigned char text[] = {0xFE, 0xFF, 0x00, 'a',  0x00, 0xA5, 0x30, 0x42,
                                0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x00, 0x00, 'z'};
  char out[32];
  UTF16ToUTF8(text, sizeof text, out, sizeof out);
  EXPECT_STREQ(out, "a\\\xE3\x81\x82\xF0\x9F\x98\x80");  // stops at the zero unit
  // Two bytes are used and the kana needs three plus the NUL, so output ends before it instead of
  // cutting it in half.
  char small[4];
  UTF16ToUTF8(text, sizeof text, small, sizeof small);
  EXPECT_STREQ(small, "a\\");  // the next character would not fit with its NUL
}

class FinderTest : public ::testing::Test {
 protected:
  TempVolumes vols{"Disk", "Other"};
  void SetUp() override {
    ResetApplData();
    // Signature first, then package type.
    strcpy(ApplData.schKeys, "ART5,APPL");
  }
  // rel is the package folder itself; the search reports the folder that contains it.
  void App(const std::string& rel, const std::string& plist) {
    vols.Write("Disk/" + rel + "/Contents/Info.plist", plist);
  }
};

TEST_F(FinderTest, FindsPackagesAndSkipsWhatItMust) {
  App("Applications/Illustrator CS3/Illustrator.app",
      MakePlist("APPL", "ART5", "13.0.0", "Japanese", true));
  App("Applications/Illustrator CS2/Illustrator.app",
      MakePlist("APPL", "ART5", "12.0.1", "English", false));
  // Two packages in one folder share a single entry, which keeps the higher version.
  App("Applications/Illustrator CS3/Second.app",  // same folder, lower version
      MakePlist("APPL", "ART5", "11.0", "Korean", false));
  vols.Write("Disk/Applications/U16/U.app/Contents/Info.plist",
             Utf16("<key>CFBundlePackageType</key><string>APPL</string>"
                   "<key>CFBundleSignature</key><string>ART5</string>"
                   "<key>CFBundleVersion</key><string>1.0</string>"));
  // Library and .lproj folders are not searched.
  App("Library/Hidden/Illustrator.app", MakePlist("APPL", "ART5", "13", "English", true));
  App("x/en.lproj/Illustrator.app", MakePlist("APPL", "ART5", "13", "English", true));
  // Six folders deep is past the search depth, while the next package at four is still found.
  App("a/b/c/d/e/f/Deep.app", MakePlist("APPL", "ART5", "13", "English", true));
  App("a/b/c/d/Shallow.app", MakePlist("APPL", "ART5", "13", "English", true));
  App("Applications/Other.app", MakePlist("APPL", "XXXX", "13", "English", true));
  EXPECT_EQ(FindFile(), 1);
  APPLDATAREC& a = ApplData;
  // The entries are CS2, CS3, U16 and a:b:c:d; the list follows folder names, not the order of
  // creation above.
  ASSERT_EQ(a.maxdir, 4);
  EXPECT_STREQ(a.schPath[0].p, "Disk:Applications:Illustrator CS2");
  EXPECT_EQ(a.schPath[0].version[3], 0x12);
  EXPECT_STREQ(a.schPath[1].p, "Disk:Applications:Illustrator CS3");
  EXPECT_EQ(a.schPath[1].version[3], 0x13);  // the lower version found later did not replace it
  EXPECT_EQ(a.schPath[1].country, 14);
  EXPECT_STREQ(a.schPath[2].p, "Disk:Applications:U16");
  EXPECT_EQ(a.schPath[2].version[3], 0x10);  // 1.0 of ART5 counts as 10
  EXPECT_STREQ(a.schPath[3].p, "Disk:a:b:c:d");
  EXPECT_EQ(a.fFindDisk, 1);
  EXPECT_GT(gFindProgressCounter, 10u);
}

TEST_F(FinderTest, KeyFormsVolumesAndClassicFiles) {
  vols.Write("Other/Old/Illustrator 8", "classic");
  plat::FinderInfo fi;
  // A classic file has no Info.plist, so type and creator from its Finder info are compared with
  // the key instead.
  fi.type = 0x4150504C;
  fi.creator = 0x41525435;
  ASSERT_TRUE(plat::SetFinderInfo("Other:Old:Illustrator 8", fi));
  // The length keeps the zero bytes. The first three bytes come back as version[3], version[2] and
  // version[1], and the last two as the country, 0x000E = 14.
  vols.Write("Other/Old/.Illustrator 8.rsrc", std::string("\x08\x01\x80\x00\x00\x0E", 6));
  // The key must be two four-letter codes with a comma between them, with or without quotes. Only
  // the volume of dir matters: Other:x is found though no folder x exists.
  struct Row {
    const char* key;
    const char* dir;
    int found;
  } rows[] = {
      {"ART5,APPL", "Other:", 1},   {"\"ART5\",\"APPL\"", "Other:x", 1},  // quotes around each code
      {"ART5;APPL", "Other:", 0},   {"ART5,APPLX", "Other:", 0},
      {"ART5,APPL", "Nowhere:", 0}, {"", "Other:", 0},
      {"ART5,APPL", "", 0},  // volume 1 has no application
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Clears the previous row's results as well as its key, so a row that should find nothing
    // cannot pass or fail on old entries.
    ResetApplData();
    strcpy(ApplData.schKeys, rows[i].key);
    strcpy(ApplData.edTextBuff, rows[i].dir);
    EXPECT_EQ(FindFile(), rows[i].found) << "i:" << i;
  }
  ResetApplData();
  strcpy(ApplData.schKeys, "ART5,APPL");
  strcpy(ApplData.edTextBuff, "Other:");
  ASSERT_EQ(FindFile(), 1);
  EXPECT_STREQ(ApplData.schPath[0].p, "Other:Old");
  EXPECT_EQ(ApplData.schPath[0].version[3], 0x08);
  EXPECT_EQ(ApplData.schPath[0].version[2], 0x01);
  EXPECT_EQ(ApplData.schPath[0].version[1], 0x80);
  EXPECT_EQ(ApplData.schPath[0].country, 14);
}

TEST_F(FinderTest, AtMostTwentyFolders) {
  for (int i = 0; i < 25; ++i)
    App("Apps/F" + std::to_string(100 + i) + "/A.app",
        MakePlist("APPL", "ART5", "13", "English", true));
  EXPECT_EQ(FindFile(), 1);
  // The first 20 of F100 to F124 are kept, so the last entry is F119; further matches are dropped
  // without making the search fail.
  EXPECT_EQ(ApplData.maxdir, 20);
  EXPECT_STREQ(ApplData.schPath[19].p, "Disk:Apps:F119");
}

}  // namespace

// The tag dialog, the barcode options, the search and the file commands.
#include <cstring>

#include "tag_harness.h"
#include "taglist/barcode_tag.h"
#include "taglist/file_commands.h"
#include "taglist/tag_dialog.h"
#include "taglist/tag_list.h"

namespace {

using TagDialogs = TagHarness;

// Names come back in list order and in the bytes the list stores, so one comparison checks
// content, order and count. A null record is skipped rather than read.
std::vector<std::string> Names(const CCSVList& list) {
  std::vector<std::string> names;
  for (ASInt32 i = 0; i < list.GetCount(); ++i)
    if (const AIQVEditCSVRecord* r = list.at(i)) names.push_back(r->name);
  return names;
}

// With no entry set, the dialog opens in its adding form. OK must append the typed name after the
// existing ones, select it and mark the list dirty.
TEST_F(TagDialogs, AddingAppendsSelectsAndMarksChanged) {
  CCSVList list(nullptr);
  list.Add("Name");
  list.Add("Tel");
  // The answer is scripted before the call because the call runs the dialog to its end. 16057
  // picks the dialog, item 4 is the name field, and item 1 is OK.
  ui_.driver().answer(16057).setText(4, "Zip").press(1);
  EXPECT_EQ(DoEditCSVDlg(g->pluginRef, nullptr, 1, nullptr, &list), 0);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Name", "Tel", "Zip"}));
  ASSERT_NE(list.Selected(), nullptr);
  // Indexes count from zero: "Name" and "Tel" hold 0 and 1, so the added "Zip" is 2.
  EXPECT_EQ(list.Selected()->index, 2);
  EXPECT_TRUE(list.IsDirty());
  const auto& shown = ui_.driver().dialogs().back();
  EXPECT_EQ(shown.title, "タグの追加");
  EXPECT_EQ(shown.texts.at(1), "追加");
}

// Three ways out of the editing form: OK with the same name leaves the list clean, OK with another
// name renames and marks it dirty, and Cancel drops what was typed.
TEST_F(TagDialogs, EditingChangesTheNameOnlyWhenItDiffers) {
  struct Case {
    const char* typed;
    const char* name;
    bool dirty;
    int press;
  } const cases[] = {
      {"Tel", "Tel", false, 1}, {"Phone", "Phone", true, 1}, {"Phone", "Tel", false, 2}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    CCSVList list(nullptr);
    list.Add("Name");
    // The dialog edits the selected record, so "Tel" at index 1 is the one to change.
    list.Select(list.Add("Tel")->index);
    // The list's own address serves as a non-null entry; without this call the dialog would open
    // in its adding form.
    list.SetEntry(reinterpret_cast<ADMEntryRef>(&list));  // editing form
    ui_.driver().answer(16057).setText(4, cases[i].typed).press(cases[i].press);
    RunEditCSVDlg(g->pluginRef, &list);
    EXPECT_STREQ(list.at(1)->name, cases[i].name) << "i:" << i;
    // Add alone does not mark the list dirty, or the first and last rows would fail. A dirty flag
    // here therefore comes from the dialog.
    EXPECT_EQ(list.IsDirty(), cases[i].dirty) << "i:" << i;
    EXPECT_EQ(ui_.driver().dialogs().back().texts.at(4), "Tel") << "i:" << i;  // shown at init
  }
}

// Language 0 gives Japanese texts and language 1 English ones. Language 2 shows Japanese in the
// dialog but takes the English message, so the two choices are made separately.
TEST_F(TagDialogs, TextsByLanguageAndAnEmptyNameKeepsTheDialog) {
  struct Case {
    int language;
    bool adding;
    const char* title;
    const char* ok;
    const char* cancel;
    int message;
  } const cases[] = {
      {0, true, "タグの追加", "追加", "キャンセル", 16152},
      {0, false, "タグの編集", "変更", "キャンセル", 16152},
      {1, true, "Add Tag", "Add", "Cancel", 17152},
      {1, false, "Edit CSV", "Edit", "Cancel", 17152},
      {2, true, "タグの編集", "変更", "キャンセル", 17152},  // the resource's texts stay
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    g->language = cases[i].language;
    // The log grows with each dialog run, and the checks below expect exactly two dialogs in this
    // round, at positions 0 and 1.
    ui_.driver().clearLog();
    CCSVList list(nullptr);
    list.Select(list.Add("Tel")->index);
    if (!cases[i].adding) list.SetEntry(reinterpret_cast<ADMEntryRef>(&list));
    // One answer presses two buttons. OK with an empty name opens the message, answered by the
    // next line, and leaves this dialog open; Cancel then closes it, which gives the result 2.
    ui_.driver().answer(16057).setText(4, "").press(1).press(2);
    ui_.driver().answer(cases[i].message).press(1);
    EXPECT_EQ(RunEditCSVDlg(g->pluginRef, &list), 2) << "i:" << i;
    const auto& d = ui_.driver().dialogs();
    ASSERT_EQ(d.size(), 2u) << "i:" << i;
    // The tag dialog comes first in the log because it opens before the message it raises.
    EXPECT_EQ(d[0].title, cases[i].title) << "i:" << i;
    EXPECT_EQ(d[0].texts.at(1), cases[i].ok) << "i:" << i;
    EXPECT_EQ(d[0].texts.at(2), cases[i].cancel) << "i:" << i;
    EXPECT_EQ(d[1].texts.at(3),
              cases[i].language == 0 ? "タグ名を入力してください。" : "Please enter a tag name.")
        << "i:" << i;
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Tel"})) << "i:" << i;
  }
}

// Each row changes a few settings from their defaults and compares the whole tag, so the order of
// attributes and the optional ones are checked too. ITEM appears only when there is option text,
// and TRUNCHEIGHT only when its flag is on.
TEST_F(TagDialogs, BarcodeTagTexts) {
  struct Case {
    // The lambdas in the rows capture nothing, so they convert to this plain function pointer. One
    // that captures would not compile here.
    void (*set)(VardaTagPrefs&);
    ASInt16 type;
    const char* text;
  } const cases[] = {
      {[](VardaTagPrefs&) {}, kObjectBarcode,
       "<!--varda:barcode TYPE=JAN_LONG TOJI=RIGHT ELEMENTSIZE=1 DATA=[Zip] SHOWHRTEXT=TRUE "
       "CHECKDIGIT=TRUE-->"},
      {[](VardaTagPrefs&) {}, kObjectQRCode,
       "<!--varda:barcode TYPE=QRCODE ECCLEVEL=M VERSION=AUTO ENCODEMODE=AUTO SHOWHRTEXT=TRUE "
       "CELLSIZE=0.5 DATA=[Zip]-->"},
      {[](VardaTagPrefs& p) { p.qrcode_qr_version = 5, p.qrcode_qr_encodemode = 3; }, kObjectQRCode,
       "<!--varda:barcode TYPE=QRCODE ECCLEVEL=M VERSION=5 ENCODEMODE=BINARY SHOWHRTEXT=TRUE "
       "CELLSIZE=0.5 DATA=[Zip]-->"},
      {[](VardaTagPrefs& p) { p.barcode_barcode_fuse_trunc_height = 1; }, kObjectBarcode,
       "<!--varda:barcode TYPE=JAN_LONG TOJI=RIGHT ELEMENTSIZE=1 DATA=[Zip] SHOWHRTEXT=TRUE "
       "CHECKDIGIT=TRUE TRUNCHEIGHT=5-->"},
      {[](VardaTagPrefs& p) {
         std::strcpy(p.barcode_barcode_option_text, "abc");
         p.barcode_barcode_type = 28;
         p.barcode_barcode_toji = 1;
         p.barcode_barcode_size = 0.25f;
         p.barcode_barcode_fuse_ocr_text = 0;
         p.barcode_barcode_fuse_check_digit = 0;
       },
       kObjectBarcode,
       "<!--varda:barcode TYPE=RSS_14_OMNIDIRCTIONAL TOJI=LEFT ELEMENTSIZE=0.25 DATA=[Zip] "
       "ITEM=\"abc\" SHOWHRTEXT=FALSE CHECKDIGIT=FALSE-->"},
      {[](VardaTagPrefs& p) {
         std::strcpy(p.qrcode_qr_option_text, "x y");
         p.qrcode_qr_ecclevel = 3;
         p.qrcode_qr_cellsize = 1.0f;
         p.qrcode_qr_showhrtext = 0;
       },
       kObjectQRCode,
       "<!--varda:barcode TYPE=QRCODE ECCLEVEL=H VERSION=AUTO ENCODEMODE=AUTO SHOWHRTEXT=FALSE "
       "CELLSIZE=1 DATA=[Zip] ITEM=\"x y\"-->"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Fresh settings in each round keep one row's changes out of the next.
    VardaTagPrefs p;
    cases[i].set(p);
    EXPECT_EQ(BuildBarcodeTag(p, cases[i].type, "Zip"), cases[i].text) << "i:" << i;
  }
  const std::string longName(300, 'n');
  // A name is cut to 255 bytes: of the 300 given, 45 are dropped. Searching with the closing
  // bracket shows that the cut is exact and the tag still goes on after it.
  EXPECT_NE(BuildBarcodeTag(VardaTagPrefs{}, kObjectBarcode, longName.c_str())
                .find("DATA=[" + std::string(255, 'n') + "]"),
            std::string::npos);
}

// Item 4 chooses the kind, 0 for barcode and 1 for QR, and the three runs share the global
// settings. Each run therefore starts from what the one before stored, and their order matters.
TEST_F(TagDialogs, OptionsDialogStoresOnlyTheChosenKind) {
  // Switching to QR shows the QR group; OK stores only the QR settings.
  ui_.driver()
      .answer(16254)
      .setValue(4, 1)
      .press(4)
      .setValue(21, 2)
      .setValue(23, 7)
      .setValue(25, 4)
      .setText(27, "1")
      .setText(29, "opt")
      .press(30)
      .setValue(6, 5)  // hidden barcode item: not stored
      .press(1);
  // The result is the button that closed the dialog: 1 for OK and 2 for Cancel.
  EXPECT_EQ(NumberingOpt(g->pluginRef), 1);
  EXPECT_EQ(g->qrcode_qr_ecclevel, 2);
  EXPECT_EQ(g->qrcode_qr_version, 7);
  EXPECT_EQ(g->qrcode_qr_encodemode, 4);
  EXPECT_FLOAT_EQ(g->qrcode_qr_cellsize, 1.0f);
  EXPECT_STREQ(g->qrcode_qr_option_text, "opt");
  EXPECT_EQ(g->qrcode_qr_showhrtext, 0);
  EXPECT_EQ(g->barcode_barcode_type, 0);
  // The log keeps the texts as the dialog opened, not as they were left: item 27 reads "0.5" here
  // although "1" was typed into it.
  const auto& first = ui_.driver().dialogs().back();
  EXPECT_EQ(first.texts.at(8), "1");     // barcode size shown as %g
  EXPECT_EQ(first.texts.at(27), "0.5");  // cell size in millimetres

  // The dialog opens again as QR; Cancel stores nothing.
  ui_.driver().answer(16254).setValue(21, 0).press(2);
  EXPECT_EQ(NumberingOpt(g->pluginRef), 2);
  // Item 21 was set to 0 before Cancel, so the 2 is still the value from the first run.
  EXPECT_EQ(g->qrcode_qr_ecclevel, 2);

  // Back to barcode: only the barcode settings change.
  ui_.driver()
      .answer(16254)
      .setValue(4, 0)
      .press(4)
      .setValue(6, 20)
      .setText(8, "2.5")
      .press(19)
      .setText(11, "7")
      .setText(16, "abc")
      .press(1);
  EXPECT_EQ(NumberingOpt(g->pluginRef), 1);
  EXPECT_EQ(g->barcode_barcode_type, 20);
  EXPECT_FLOAT_EQ(g->barcode_barcode_size, 2.5f);
  EXPECT_FLOAT_EQ(g->barcode_barcode_trunc_height, 7.0f);
  // Pressing item 19 turns this flag on, and the height typed into item 11 is stored beside it.
  EXPECT_EQ(g->barcode_barcode_fuse_trunc_height, 1);
  EXPECT_STREQ(g->barcode_barcode_option_text, "abc");
  EXPECT_EQ(g->qrcode_qr_ecclevel, 2);
}

// The case flag at 0 ignores case, so "name" finds "NAME" too; at 1 it does not. With the word
// flag on, "tel" finds "tel-no" but neither "telno" nor "hotel".
TEST_F(TagDialogs, SearchMarksMatchingNames) {
  struct Case {
    const char* pattern;
    ASInt16 caseFlag, wordFlag;
    std::vector<std::string> found;
  } const cases[] = {
      {"name", 0, 0, {"NAME", "Name", "ｎａｍｅ", "name"}},
      {"name", 1, 0, {"ｎａｍｅ", "name"}},  // full-width forms match unless told apart
      {"tel", 0, 1, {"tel-no", "tel0"}},
  };
  const char* names[] = {"NAME", "Name",  "ｎａｍｅ", "name", "tel-no",
                         "tel0", "telno", "tel1",     "hotel"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new list for each row drops the found marks of the row before.
    delete g->tagList;
    g->tagList = new CCSVList(nullptr);
    for (const char* n : names) g->tagList->Add(SJ(n).c_str());
    g->aidbfname[0] = '\0';
    // The dialog writes these flags back. The second row leaves the case flag at 1 while the third
    // expects 0 without pressing item 6, so they are reset for each row.
    g->flCnvCase = g->flCnvKanji = g->flCnvWord = 0;
    // The reference matters: the presses below must be added to the driver's own script, not to a
    // copy. The press of item 1 comes last because it starts the search and closes the dialog.
    auto& a = ui_.driver().answer(16154).setText(5, cases[i].pattern);
    if (cases[i].caseFlag != 0) a.press(6);
    if (cases[i].wordFlag != 0) a.press(8);
    a.press(1);
    EXPECT_EQ(AidbFindDlg(g->pluginRef), 1) << "i:" << i;
    std::vector<std::string> found;
    // Names are stored in CP932, so they are converted back to UTF-8 before being compared with
    // the rows.
    for (ASInt32 k = 0; k < g->tagList->GetCount(); ++k)
      if (g->tagList->at(k)->found == 1) found.push_back(Utf8FromCp932(g->tagList->at(k)->name));
    EXPECT_EQ(found, cases[i].found) << "i:" << i;
    EXPECT_STREQ(g->flCnvFnStr, cases[i].pattern) << "i:" << i;
    EXPECT_EQ(g->flCnvCase, cases[i].caseFlag) << "i:" << i;
    EXPECT_EQ(g->flCnvWord, cases[i].wordFlag) << "i:" << i;
    // A search also renames the list to the Japanese for "search results", and the find mode of 1
    // goes with that name.
    EXPECT_EQ(std::string(g->aidbfname), SJ("検索結果")) << "i:" << i;
    EXPECT_EQ(g->findMode, 1) << "i:" << i;
  }
}

TEST_F(TagDialogs, FindInResultsNeedsMoreThanOneFoundName) {
  g->tagList = new CCSVList(nullptr);
  for (const char* n : {"Name", "Zip", "Tel", "Nickname"}) g->tagList->Add(n);
  // One found: Find in results stays disabled (pressing it does nothing).
  ui_.driver().answer(16154).setText(5, "Zip").press(1);
  AidbFindDlg(g->pluginRef);
  ui_.driver().answer(16154).press(2).press(3);
  // The result is 3, the second button pressed, which shows that the press of item 2 neither
  // searched nor closed the dialog.
  EXPECT_EQ(AidbFindDlg(g->pluginRef), 3);
  // Two found, then narrowed to those that also match "nick".
  ui_.driver().answer(16154).setText(5, "name").press(1);
  AidbFindDlg(g->pluginRef);
  // "Name" and "Nickname" both contain the pattern when case is ignored. Two found names are
  // enough to enable item 2 in the next run.
  EXPECT_EQ(g->tagList->GetFindCount(), 2);
  ui_.driver().answer(16154).setText(5, "nick").press(2);
  EXPECT_EQ(AidbFindDlg(g->pluginRef), 1);
  EXPECT_EQ(g->tagList->GetFindCount(), 1);
  EXPECT_EQ(g->tagList->at(3)->found, 1);
  // An empty pattern marks nothing new.
  ui_.driver().answer(16154).setText(5, "").press(1);
  EXPECT_EQ(AidbFindDlg(g->pluginRef), 1);
  // The count stays at 1, as the search for "nick" left it, instead of falling to 0.
  EXPECT_EQ(g->tagList->GetFindCount(), 1);
}

// The file holds "a,b,a" and the list already has "b". Only the first "a" is added: "b" is known,
// and by then so is the second "a".
TEST_F(TagDialogs, ImportAppendsOnlyNewNames) {
  g->tagList = new CCSVList(nullptr);
  g->tagList->Add("b");
  WriteFile("more.csv", "a,b,a\r\n");
  chooser_.chooseFile(Path("more.csv"));
  DoImportFile();
  EXPECT_EQ(Names(*g->tagList), (std::vector<std::string>{"b", "a"}));
  // IsEmpty is true with two names in the list, so it must not be taken for a test of the count.
  EXPECT_TRUE(g->tagList->IsEmpty());
  // The imported names are a change: New asks before they are lost, and
  // Cancel keeps them.
  EXPECT_TRUE(g->tagList->IsDirty());
  // The pointer is kept to show that Cancel leaves the very same list object in place, not an
  // equal copy.
  CCSVList* list = g->tagList;
  ui_.driver().answer(16161).press(2);
  DoNew(nullptr);
  EXPECT_EQ(g->tagList, list);
  EXPECT_EQ(Names(*g->tagList), (std::vector<std::string>{"b", "a"}));
  // An import that adds nothing leaves a clean list clean.
  g->tagList->SetDirty(0);
  chooser_.chooseFile(Path("more.csv"));
  DoImportFile();
  EXPECT_FALSE(g->tagList->IsDirty());
}

TEST_F(TagDialogs, NewAndOpenAskFirstAndCancelKeepsTheList) {
  // Nothing is scripted for this call, as there are no changes to ask about. It starts a list
  // named "UNTITLED" outside find mode.
  DoNew(nullptr);
  EXPECT_STREQ(g->aidbfname, "UNTITLED");
  EXPECT_EQ(g->findMode, 0);
  CCSVList* first = g->tagList;
  first->Add("Keep");
  // Adding a name from code leaves the list clean, so the change has to be flagged for the
  // question to appear.
  first->SetDirty(1);
  ui_.driver().answer(16161).press(2);  // Cancel
  DoNew(nullptr);
  EXPECT_EQ(g->tagList, first);
  ui_.driver().answer(16161).press(2);
  // No file is scripted for the chooser, because Cancel in the question ends the command before a
  // file is chosen.
  DoOpenFile();
  EXPECT_EQ(g->tagList, first);

  // Discard, then the chooser is cancelled: the old list stays, now clean.
  ui_.driver().answer(16161).press(5);
  chooser_.cancel(host::nav::ChooserKind::kOpenFile);
  DoOpenFile();
  EXPECT_EQ(g->tagList, first);
  EXPECT_FALSE(first->IsDirty());

  WriteFile("tags.csv", "Name,Zip,Tel,\r");
  chooser_.chooseFile(Path("tags.csv"));
  // The discard above left the old list clean, so this time the file opens without a question.
  DoOpenFile();
  EXPECT_NE(g->tagList, first);
  // The comma after the last name ends that name and does not start an empty fourth one. Saving
  // writes the same form, with a comma after each name and a carriage return at the end.
  EXPECT_EQ(Names(*g->tagList), (std::vector<std::string>{"Name", "Zip", "Tel"}));
  EXPECT_STREQ(g->aidbfname, "tags.csv");

  g->tagList->Add("Fax");
  g->tagList->SetDirty(1);
  DoSaveFile();
  EXPECT_EQ(ReadFile("tags.csv"), "Name,Zip,Tel,Fax,\r");
  chooser_.saveAs(Path("copy"));
  DoSaveAsFile();
  // The name chosen was "copy"; the command adds ".csv" and makes the result the list's current
  // file name.
  EXPECT_EQ(ReadFile("copy.csv"), "Name,Zip,Tel,Fax,\r");
  EXPECT_STREQ(g->aidbfname, "copy.csv");
}

// The special names count only in their own language: "Search Result" sets the mode in language 1
// but not in language 0.
TEST_F(TagDialogs, SearchResultNamesSetTheFindMode) {
  struct Case {
    int language;
    const char* name;  // UTF-8
    int findMode;
  } const cases[] = {
      {0, "検索結果", 1},      {0, "フォルダを選択", 1},       {0, "Search Result", 0},
      {1, "Search Result", 1}, {1, "A Folder is Selected", 1}, {1, "tags.csv", 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    g->language = cases[i].language;
    // The current name must differ from the row's, because setting the same name again is ignored,
    // as the second half of the loop checks.
    std::strcpy(g->aidbfname, "x");
    AidbSetFileName(SJ(cases[i].name).c_str());
    EXPECT_EQ(g->findMode, cases[i].findMode) << "i:" << i;
    // The same name again changes nothing.
    g->findMode = 7;
    // No row expects 7, so finding it unchanged afterwards shows that the call did not touch the
    // mode.
    AidbSetFileName(SJ(cases[i].name).c_str());
    EXPECT_EQ(g->findMode, 7) << "i:" << i;
  }
}

}  // namespace

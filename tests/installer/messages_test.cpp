/*
 * Follows a message text from the built-in table to the box that shows it. KoralLoadString copies
 * a gUnivStr entry by its id, AddResString keeps one in ApplData under a language-neutral id, and
 * KoralFormat fills the placeholders. The box tests drive KoralMesgBox through a front-end that
 * replays queued events, so no window opens. ApplData and the installed front-end outlive a test,
 * so the button texts are loaded afresh before a box is laid out, and a front-end is taken out
 * again once its row is done.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "appl_data.h"
#include "koral_format.h"
#include "koral_msg.h"
#include "text_codec.h"
#include "univstr.h"

namespace {

// A block is 64 texts and a closing entry with id 0, so block b starts at b * 65. English ids are
// the Japanese ones plus 100, Korean ones plus 500: slot 22 of the Korean block is entry 152 and
// has id 1501.
TEST(UnivStr, BlocksHoldEveryIdOfTheirLanguage) {
  ASSERT_TRUE(UnivStrBuiltCleanly());
  const int offsets[3] = {0, 100, 500};
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(gUnivStr[b * 65 + 64].id, 0) << "block " << b;
    EXPECT_EQ(gUnivStr[b * 65 + 0].id, 101 + offsets[b]);
    EXPECT_EQ(gUnivStr[b * 65 + 22].id, 1001 + offsets[b]);
    EXPECT_EQ(gUnivStr[b * 65 + 51].id, 1040 + offsets[b]);
    EXPECT_EQ(gUnivStr[b * 65 + 63].id, 1043 + offsets[b]);
    for (int i = 0; i < 64; ++i)
      EXPECT_NE(gUnivStr[b * 65 + i].msg[0], 0) << "block " << b << " slot " << i;
  }
}

// KoralFormat takes its arguments by position, so a translation that swaps two placeholders would
// print the wrong values. The lambda reduces a text to the character after each percent sign:
// "%ldKB (Free=%ldKB)" becomes "ll". The English block, from entry 65, is the reference.
TEST(UnivStr, TranslationsKeepPlaceholdersInOrder) {
  auto placeholders = [](const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p)
      if (*p == '%') out += p[1] == 'l' ? "l" : std::string(1, p[1]);
    return out;
  };
  for (int i = 0; i < 64; ++i) {
    std::string en = placeholders(gUnivStr[65 + i].msg);
    EXPECT_EQ(placeholders(gUnivStr[i].msg), en) << "ja slot " << i;
    EXPECT_EQ(placeholders(gUnivStr[130 + i].msg), en) << "ko slot " << i;
  }
}

TEST(UnivStr, LoadStringCopiesAndCuts) {
  struct Row {
    int id;
    long n;
    const char* want;
    long len;
  } rows[] = {
      {1141, 100, "Uninstall completed.", 20},
      {411, 100, "Yes", 3},
      {1030, 100, "", 0},  // not in the table
      {1130, 100, "", 0},
      {206, 10, "[ Availabl", 10},  // cut: no NUL written at n
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    char buf[128];
    // The fill shows whether a NUL was written: a text shorter than n is terminated, while one
    // that reaches n leaves the next byte an X. Callers must then go by the returned length.
    memset(buf, 'X', sizeof buf);
    long len = KoralLoadString(rows[i].id, buf, rows[i].n);
    EXPECT_EQ(len, rows[i].len) << "i:" << i;
    EXPECT_EQ(std::string(buf, static_cast<size_t>(len)), std::string(rows[i].want).substr(0, len))
        << "i:" << i;
    if (len < rows[i].n)
      EXPECT_EQ(buf[len], 0) << "i:" << i;
    else
      EXPECT_EQ(buf[len], 'X') << "i:" << i;
  }
}

TEST(UnivStr, JapaneseAndKoreanAreInTheirEncodings) {
  char buf[128];
  KoralLoadString(1041, buf, 127);  // Japanese "Uninstall completed."
  EXPECT_EQ(ToDisplayUtf8(buf, 0), "アンインストールが完了しました。");
  EXPECT_EQ(static_cast<unsigned char>(buf[0]), 0x83);  // Shift-JIS katakana row
  KoralLoadString(1541, buf, 127);
  EXPECT_EQ(ToDisplayUtf8(buf, 500), "제거가 완료되었습니다.");
  EXPECT_GE(static_cast<unsigned char>(buf[0]), 0xB0);  // EUC-KR hangul rows
  KoralLoadString(201, buf, 127);                       // labels are English in every block
  EXPECT_STREQ(buf, "Comment");
  KoralLoadString(101, buf, 127);
  EXPECT_STREQ(buf, "Comment");
}

// Adding never replaces: a second text under the same id is appended and lookups keep returning
// the first. Empty texts take no room. AddResString reads the table at id plus fLanguage but
// stores under the plain id, so 1041 fetches entry 1141 here.
TEST(StringStore, AppendsAndFindsTheFirst) {
  ResetApplData();
  char out[kTextLen];
  GetResString(2001, out);
  EXPECT_STREQ(out, "");
  AddSetString(2001, "");
  EXPECT_EQ(ApplData.hStrSize, 0);
  AddSetString(2001, "first");
  AddSetString(2002, "other");
  AddSetString(2001, "second");
  GetResString(2001, out);
  EXPECT_STREQ(out, "first");
  GetResString(2002, out);
  EXPECT_STREQ(out, "other");
  ApplData.fLanguage = 100;
  AddResString(1041);  // language-neutral id, English text
  GetResString(1041, out);
  EXPECT_STREQ(out, "Uninstall completed.");
  AddResString(1030);  // no text: nothing stored
  int size = ApplData.hStrSize;
  AddResString(1049);
  EXPECT_EQ(ApplData.hStrSize, size);
}

TEST(KoralFormat, FormatsTheTableConversions) {
  // 2048.25 is a tie at one decimal and goes to the even digit, 2048.2; width 7 then adds one
  // leading blank.
  EXPECT_EQ(KoralFormat("[ TOTAL:%7.1f MB / AVAIL:%7.1f MB ]", {1.5, 2048.25}),
            "[ TOTAL:    1.5 MB / AVAIL: 2048.2 MB ]");
  EXPECT_EQ(KoralFormat("%ldKB (Free=%ldKB)", {12L, 34L}), "12KB (Free=34KB)");
  EXPECT_EQ(KoralFormat("'%s' to '%s'", {"a"}), "'a' to ''");  // missing argument reads empty
  EXPECT_EQ(KoralFormat("100%% %q", {}), "100% %q");
  char small[6];
  KoralFormat(small, sizeof small, "%s", {"abcdefgh"});
  EXPECT_STREQ(small, "abcde");
}

// A front-end that answers message boxes from a queue.
class QueueFrontEnd : public FrontEnd {
 public:
  // Raw events rather than button texts, so that a test can also send keys that belong to no
  // button.
  std::deque<MesgBoxEvent> answers;
  MesgBoxLayout last;
  int shown = 0;
  MesgBoxEvent MessageBox(const MesgBoxLayout& desc, const char*, const char*, int) override {
    last = desc;
    ++shown;
    if (answers.empty()) return {MesgBoxEvent::kClosed, 0};
    MesgBoxEvent e = answers.front();
    answers.pop_front();
    return e;
  }
  bool ChooseFolder(const char*, std::string*) override { return false; }
  bool NextEvent(int, UiEvent*) override { return false; }
  void Refresh(const WindowModel&) override {}
  uint64_t NowMs() override { return 0; }
};

// The order of the fields has to match the ids from 403 on: index 8 is strYes and takes 411,
// "Yes".
void LoadEnglishButtons() {
  ResetApplData();
  char* fields[] = {ApplData.strOk1,   ApplData.strCancel1, ApplData.strAbort1, ApplData.strMessage,
                    ApplData.strAbort, ApplData.strBreak,   ApplData.strRetry,  ApplData.strIgnore,
                    ApplData.strYes,   ApplData.strNo,      ApplData.strOk2,    ApplData.strCancel2,
                    ApplData.strAllOk, ApplData.strOk3,     ApplData.strChdir};
  for (int i = 0; i < 15; ++i) KoralLoadString(403 + i, fields[i], 16);
}

// In these rows the default button is bits 8 and 9 of the style plus one: 66 is 0x42 and Enter
// gives Abort, 274 is 0x112 and Enter gives Retry. Escape returns 0 where no button stands for it.
// Default buttons count from 1, the buttons array from 0.
TEST(KoralMesgBox, StylesAndKeys) {
  LoadEnglishButtons();
  constexpr auto K = MesgBoxEvent::kKey;
  constexpr auto B = MesgBoxEvent::kButton;
  struct Row {
    uint32_t style;
    MesgBoxEvent answer;
    int want;
    const char* firstButton;
    int defaultButton;
  } rows[] = {
      {274, {K, 13}, kIdRetry, "Abort", 2},  // Retry default
      {274, {K, 27}, 0, "Abort", 2},         // no cancel button
      {324, {K, 13}, kIdNo, "Yes", 2},       // No default
      {324, {K, 27}, kIdNo, "Yes", 2},
      {324, {B, 1}, kIdYes, "Yes", 2},
      {64, {K, 27}, 0, "OK", 1},
      {64, {K, 3}, kIdOk, "OK", 1},  // Enter
      {71, {B, 2}, kIdYesAll, "OK", 1},
      {71, {K, 27}, kIdCancel, "OK", 1},
      {67, {B, 3}, kIdCancel, "OK", 1},
      {70, {B, 3}, kIdAbort, "OK", 1},
      {66, {K, 13}, kIdAbort, "Abort", 1},
      {65, {K, 27}, kIdCancel, "OK", 1},
      {0x305, {K, 13}, 0, "Retry", 4},  // default beyond the buttons shown
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    QueueFrontEnd fe;
    SetFrontEnd(&fe);
    // KoralMesgBox has to ask again after this key instead of returning, which is why two boxes
    // are counted for each row.
    fe.answers.push_back({K, 65});  // a key the box does not handle
    fe.answers.push_back(rows[i].answer);
    EXPECT_EQ(KoralMesgBox("text", "title", rows[i].style), rows[i].want) << "i:" << i;
    EXPECT_EQ(fe.shown, 2) << "i:" << i;
    EXPECT_STREQ(fe.last.buttons[0], rows[i].firstButton) << "i:" << i;
    EXPECT_EQ(fe.last.defaultButton, rows[i].defaultButton) << "i:" << i;
    EXPECT_EQ(ApplData.simMsgStyle, static_cast<int16_t>(rows[i].style)) << "i:" << i;
    // The front-end is local to the loop body, so it must be uninstalled before it is destroyed.
    SetFrontEnd(nullptr);
  }
}

TEST(KoralMesgBox, WindowAndIconFromStyle) {
  LoadEnglishButtons();
  MesgBoxLayout s = MesgBoxLayoutFromStyle(71);
  EXPECT_EQ(s.windowId, 1013);
  EXPECT_EQ(s.numButtons, 4);
  EXPECT_STREQ(s.buttons[1], "Yes All");
  EXPECT_EQ(s.icon, 0);  // 0x40: the stop icon
  EXPECT_EQ(MesgBoxLayoutFromStyle(64).icon, 0);
  EXPECT_EQ(MesgBoxLayoutFromStyle(0x20).icon, 1);
  EXPECT_EQ(MesgBoxLayoutFromStyle(274).icon, 0);
  EXPECT_EQ(MesgBoxLayoutFromStyle(1).windowId, 1011);
  // This test installs no front-end, so the call returns 0 without waiting for an answer. The null
  // title is recorded as an empty string.
  EXPECT_EQ(KoralMesgBox("no window", nullptr, 64), 0);
  EXPECT_STREQ(ApplData.simMsgTitle, "");
}

}  // namespace

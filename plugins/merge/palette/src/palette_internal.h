// The merge palette's functions as its files share them. The palette lives in the
// globals record (g->paletteDialog, g->palette); every function here runs on the
// host's one UI thread.
#pragma once

#include <string>
#include <vector>

#include "action_commands.h"
#include "frame/frame.h"
#include "frame/suites.h"
#include "merge_palette/palette_layout.h"
#include "plugin_globals.h"
#include "varda_palette/palette_procs.h"

namespace varda {
class CCSVList;
struct AIQVEditCSVRecord;
}  // namespace varda

constexpr char kPaletteName[] = "AI-QUORIN_AIPLVARDAPalette";
constexpr ASInt32 kPaletteResource = 16052;
constexpr ASInt32 kFlyoutMenuResource = 16055;  // English 17055
constexpr ASInt32 kColumnWidthDialog = 16162;   // English 17162
constexpr ASInt32 kMessageList = 16051;         // English 17051
constexpr char kUntitled[] = "UNTITLED";

// Flyout positions.
enum FlyoutEntry : ASInt32 {
  kFlyOpen = 0,
  kFlySave = 1,
  kFlySaveAs = 2,
  kFlyAddFolder = 3,
  kFlyDeleteFolder = 4,
  kFlyShowPath = 5,
  kFlyAutoByKeys = 7,
  kFlyAutoByOrder = 8,
  kFlySetting = 9,
  kFlyWriteBack = 10,
  kFlySearchFile = 12,
  kFlySearchFolder = 13,
  kFlyColumnSeparator = 14,
  kFlyFirstColumn = 15,
};

// ---- texts (palette_texts.cpp)
bool English();
// A text in the platform encoding: english as it is, or japanese (UTF-8 here) in
// Shift-JIS, by `language`.
std::string Txt(const char* english, const char* japaneseUtf8);
const char* SearchResultName();
// aidbfname is a loaded file's path: not empty, "UNTITLED" nor the search result.
bool IsRealFile(const char* name);
// Platform (Shift-JIS) text and UTF-8, through the host's Unicode strings.
std::string ToUtf8(const std::string& platform);
std::string ToPlatform(const std::string& utf8);
// The last component of a path, or "UNTITLED" for an empty one.
std::string LastComponent(const std::string& path);
// String number of list 16051 (17051 in English), formatted with argument.
std::string MessageText(ASInt32 number, const char* argument);
// The same with one argument for each %s, in order.
std::string MessageText(ASInt32 number, const std::vector<std::string>& arguments);

// ---- the window (palette_dialog.cpp; its procedures in varda_palette/palette_procs.h)
ADMItemRef CreateUserPbtn(ADMDialogRef dialog, const ASRect& rect, ASInt32 number, ASInt32 picture);
ADMItemRef SetPictButtonItem(ADMDialogRef dialog, const ASRect& rect, ASInt32 number,
                             ASInt32 picture, const std::string& tip);
ADMItemRef SetTextButtonItem(ADMDialogRef dialog, const ASRect& rect, ASInt32 number,
                             const char* text);
void SetPgTextItem(ADMItemRef item, const char* path);
ADMListRef ItemList(ADMDialogRef dialog, ASInt32 item);

// ---- menus and commands (palette_menu.cpp, palette_commands.cpp)
void FillFlyoutMenu(ADMDialogRef dialog);
void DoFlyoutChoice(ADMDialogRef dialog, ADMItemRef menu);
void PrevMenuSetup(ADMDialogRef dialog);
void DoFilePopupChoice(ADMDialogRef dialog, ADMItemRef popup);
ASErr DoOpen(const char* path);
void DoSaveFile();
void DoSaveAsFile();
void DoSort(ASInt16 column);
void SetColumnWidth(ASInt32 column);
void ShowFolderInfo();
varda::CCSVList* NewCSVList();

// ---- record list (record_list.cpp, record_track.cpp)
void PrevFixEntryChanged(ADMDialogRef dialog);
void SetTitles(ADMDialogRef dialog);
std::string trunc(ADMDrawerRef drawer, ASInt32 width, const std::string& text);
// Scrollbar 12 after the column widths changed: range W - V, value kept in proportion.
void UpdateColumnScroll(ADMDialogRef dialog, bool keepProportion);

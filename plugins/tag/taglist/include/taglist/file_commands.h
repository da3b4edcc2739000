// The tag palette's file commands (New, Open, Save, Save As, Import) and the
// search of the names, with the current list name (aidbfname) kept in step.
#pragma once

#include "varda_sdk/types.h"

enum { kFindDialogID = 16154, kFindDialogEnglish = 17154 };

// "Search Result" in English, "検索結果" otherwise.
const char* SearchResultName();
bool IsSearchResultName(const char* name);

ASErr AidbSetFileName(const char* name);
void DoNew(ADMDialogRef dialog);
void DoOpenFile();
void DoSaveFile();
void DoSaveAsFile();
void DoImportFile();
void DoFind();

// The search dialog; 1 after a search.
ASInt32 AidbFindDlg(SPPluginRef plugin);
ASErr AdrFindDlgInitProc(ADMDialogRef dialog);
void AdrFindDlgFindButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void AdrFindDlgMoreButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void AdrFindDlgCancelButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// The install script: its readers, its settings, the counting of a run, the
// start-up; and the engine that runs it (koral_engine.cpp).
#pragma once

#include <cstdint>

#include "appl_data.h"

constexpr int kScriptMax = 32000;  // bytes of the script ever read

// Loader.
void InitSetup();
void InitFileBuff();
void GeneralSetup();
int GetSentence(int* offset, char line[kTextLen]);
int GetOpecode(char separator, int* offset, const char* line, char token[kTextLen]);
int GetInstOption(const char* key, const char* name, int* number);
uint32_t GetCmdSwitch(const char* line, int* suffixLength);
int IsSkip(int16_t mode, int16_t option);
int GetCommandNum();
int GetNowDisk(int n);
void CommentSetup(int kind, int index);
int CStrIdxStr(const char* text, const char* part);
void DeleteFileBuff();
// The colon path of a POSIX folder, ending in ":" ("Disk:Folder:"); empty when
// no volume holds it. Stands for the walk up the catalog by folder ID.
void PathNameFromDirID(const char* posixFolder, char path[kTextLen]);

// True when the byte leads a double-byte character in the current language.
bool IsLeadByte(unsigned char c);
// True when the opcode is one of the script's commands.
bool IsKnownOpcode(const char* opcode);
// The line starts with ":": a disk line; label and comment are read from it.
void ReadDiskLine(const char* line, char label[kTextLen], char comment[kTextLen]);

// Engine.
void PageSetup(int page);
void SetupOption();
void ChangeDisk(int direction);
int CheckAppDir();
void CalcInstSize();
void CalcAvailSize();
int StartInstall();
int DoInstall();
int INInstallFin();
int IsCheckLsCntItem(int resid);
int32_t GetSizeLsCntItem(int resid);
void SetCheckLsCntItem(int resid, int value);
KoralCTRL* FindLsCntItem(int resid);
// The index, from 1, of the first volume whose name is a prefix of the path; 0 none.
int VolumeOfPath(const char* path);
// The step timer's work on one firing; returns true when the program must end.
bool WindowTimerStep(uint32_t nowTicks);
// Set when an operation ended the run (abort confirmed); the program quits.
extern bool gRunAborted;

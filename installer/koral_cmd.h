// The file operations behind the script's commands. Paths are colon paths;
// a name without ":" or one that begins with ":" is relative to the base folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Result codes shared with the engine.
enum : int { kCmdDone = 1, kCmdAbort = 3, kCmdRetried = 4, kCmdSkipped = 5 };

// A resolved item: its full colon path (the item need not exist).
struct FSSpec {
  std::string path;
};

// 0 when the item exists, -43 when it does not (the FSSpec is filled all the
// same), another File Manager code when the path cannot be resolved.
int INMakeFSSpec(const char* name, FSSpec* desc);
int KoralAccess(const char* path);
int KoralMkdir(const char* path);

int FNMatch(const char* pattern, const char* name);
// name: in, a bare item name; out, the destination path.
void FNFixed(const char* pattern, std::string* name);

int INFtimeComp(const char* destination, const char* source);
int INInstCheck(const char* destination, const char* source, bool abortAllowed);
int INFileCopy(const char* destination, const char* source, int expand, int subfolders);
int INDirCopy(const char* destination, const char* source, int expand);
int INFileMove(const char* destination, const char* source);
void INFileDelete(const char* pattern, int subfolders);
void INDirDelete(const char* folder);
int INMakeDir(const char* folder);
int INRemoveDir(const char* folder);
void INSetAttribute(const char* pattern, const char* words);
void INFileMerge(const char* destination, const char* source);
// MERGE: destination becomes the sources' bytes one after another. The old
// destination is replaced only once every source that can be read is copied
// beside it, and the sources are deleted only after that; a source that cannot
// be opened, or is the destination itself, is passed over. When no source can
// be read, nothing changes; when a write fails, nothing changes and the user
// is told. false in that last case.
bool INMergeFiles(const char* destination, const std::vector<std::string>& sources);
int INSetDefaultPermission(const FSSpec& desc);

// A colon path with the real folder beside it, "Apps:Design App:Plug-ins
// (/opt/design-app/Plug-ins)", in the installer's encoding; the colon path
// alone when it does not resolve.
std::string ShownPath(const std::string& colon);

// Finder flags of the attribute words of SETATTRIBUTE.
uint16_t AttributeFlags(const char* words);
// Asks message 1001 (abort?); true when the user confirmed.
bool ConfirmAbort();

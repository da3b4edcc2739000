// The installer's view of the file system: volumes by index, colon paths,
// catalog enumeration and the Mac catalog information (Finder flags, type and
// creator, creation dates, the 'vers' resource), mapped onto POSIX.
//
// Volumes: by default the mounted file systems on block devices, volume 1 the
// one holding "/" (named "Root"); or, when the environment variable
// VARDA_INSTALLER_VOLUMES names a file, that file's "name = directory" lines in
// order. A colon path "Vol:a:b" is the directory of Vol joined with a/b.
//
// Finder information and creation dates live in the extended attributes
// "user.com.apple.FinderInfo" (the 32-byte Mac layout) and
// "user.varda.creationDate"; on a file system without user extended
// attributes, in a side file ".<name>.varda-meta" beside the item. The 'vers'
// resource of a classic application comes from the side file ".<name>.rsrc"
// (the resource's bytes as on the Mac: major, minor-and-bug, stage and
// non-release bytes, then the 16-bit big-endian region code).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// File Manager result codes the installer's callers test.
enum : int {
  kNoErr = 0,
  kIoErr = -36,
  kFnfErr = -43,
  kWPrErr = -44,
  kFBsyErr = -47,
  kDupFNErr = -48,
  kPermErr = -54,
  kNsvErr = -35,
  kDirNFErr = -120,
};

struct Volume {
  std::string name;  // in the installer's encoding
  std::string root;  // POSIX directory
};

// Re-reads the volume table (after the environment changed).
void ReloadVolumes();
int VolumeCount();
bool GetVolume(int index, Volume* out);  // index from 1
uint64_t VolumeFreeBytes(int index);
bool VolumeLocked(int index);  // mounted read-only

// Names in colon paths are in the installer's encoding; POSIX names are UTF-8.
void SetNameEncoding(int language);

// A full colon path to a POSIX path; false when its volume is unknown or when
// one of its names is "." or "..": a colon path is a list of names, and a
// name never climbs out of the folder it stands in.
bool ColonToPosix(const std::string& colon, std::string* posix);
// True when one of the path's names is "." or "..".
bool HasDotName(const std::string& colon);
// One name of a colon path as a POSIX name, and back.
std::string ColonToPosixName(const std::string& name);
std::string ColonNameOf(const std::string& posixName);
// The colon path of a POSIX path (no trailing ':' except for a volume root,
// which is "Vol:"); false when no volume holds it.
bool PosixToColon(const std::string& posix, std::string* colon);

// A symbolic link is an item of its own (kFile), never the folder it points at.
enum class Kind { kNone, kFile, kFolder };
Kind ItemKind(const std::string& colon);
bool IsLink(const std::string& colon);

struct CatEntry {
  std::string name;
  bool isFolder = false;
};
// The items of a folder in a stable order (byte order of the names); side
// files are not listed. False when the folder cannot be read.
bool ListFolder(const std::string& colonFolder, std::vector<CatEntry>* out);

struct FinderInfo {
  uint32_t type = 0;
  uint32_t creator = 0;
  uint16_t flags = 0;
};
bool GetFinderInfo(const std::string& colon, FinderInfo* out);  // false: no item
bool SetFinderInfo(const std::string& colon, const FinderInfo& info);
// Seconds since 1970; 0 when the item cannot be read.
int64_t CreationDate(const std::string& colon);
bool SetCreationDate(const std::string& colon, int64_t seconds);
// Finder information and dates of one item onto another.
void CopyCatalogInfo(const std::string& fromColon, const std::string& toColon);
// version in the order of KoralPATH: non-release, stage, minor-and-bug, major.
bool ReadVersResource(const std::string& colon, uint8_t version[4], int16_t* country);

// Creates the last component only and marks the folder as made by the installer.
int MakeDir(const std::string& colon);
bool MarkMadeByInstaller(const std::string& colon);
bool MadeByInstaller(const std::string& colon);
int DeleteItem(const std::string& colon);  // a file, a link or an empty folder
// Copies a file or a whole folder tree, with its catalog information, into a
// folder under a new name. Links inside are copied as links.
int CopyObject(const std::string& colon, const std::string& destFolderColon,
               const std::string& newName);
// Removes an item and, for a folder, everything in it; onFile hears of each
// file before it goes. A link is removed as the link; no walk enters one.
using FileCallback = std::function<void(const std::string& colonFile)>;
int RemoveTree(const std::string& colon, const FileCallback& onFile);
// Moves an item to a new path (folder and name). What stands at the new path
// is replaced only once the item has been moved in; when the move fails, both
// stay as they were.
int MoveItemTo(const std::string& colon, const std::string& toColon);
// The standard install modes: 0755 for folders and executables, 0644 for
// other files; set-ID and sticky bits cleared; owner and group unchanged.
int SetDefaultPermission(const std::string& colon);

// Reading and writing whole contents (MERGE, Info.plist).
bool ReadFileBytes(const std::string& posix, size_t maxBytes, std::string* out);

// The POSIX folder a folder-variable letter stands for, created when asked;
// empty when there is none. Which letters mark a restart is the caller's.
std::string FolderForLetter(char letter, bool create);
// The folder that holds the installer program (VARDA_INSTALLER_BASE overrides).
std::string BaseFolderPosix();

// Test hook: behave as if the file system had no user extended attributes.
void ForceSideFiles(bool on);

}  // namespace plat

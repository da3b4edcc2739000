// The two folders in which the plug-ins keep their files: the application
// preferences folder ("Adobe/Illustrator" in the user's Documents folder, with
// "Prefs" in it) and the data folder of each plug-in.
#pragma once

#include <string>

#include "varda_sdk/types.h"

enum class PluginKind { kMerge, kTag };

// "VARDA" or "VARDATag": the data folder's name and the preferences file's stem.
const char* PluginFolderName(PluginKind kind);

// Returned when no Documents folder can be found (no home folder).
constexpr ASErr kFolderNotFoundErr = -43;

// Where the Documents folder is looked up. The configured domain is, in this
// order, $VARDA_DOCUMENTS_DIR (when set and not empty) and the XDG documents
// folder of user-dirs.dirs; the user domain is $HOME/Documents.
enum class FolderDomain { kConfigured, kUser };

// The Documents folder of domain, repeated in the user domain when that
// fails; created (with its parents) when create is set. The path is returned
// even when creating it fails.
ASErr SafeFindFolders(FolderDomain domain, bool create, std::string& folder);

// The application preferences folder; "Adobe", "Illustrator" and "Prefs" are
// created when missing (failures ignored). On error desc is empty.
ASErr GetAppFileSpecification(std::string& desc);

// The folder "Prefs" in the application preferences folder.
ASErr GetPrefsFolderSpecification(std::string& desc);

// The data folder: aidbfpath when it is not empty, else the plug-in's folder
// in the application preferences folder; created when missing. Returns the
// error of GetAppFileSpecification.
ASErr GetAidbFileSpecification(const char* aidbfpath, PluginKind kind, std::string& desc);
